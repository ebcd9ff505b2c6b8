// The inspector's window: the readout of the point under the mouse
// (ReadAtPointer), made on a thread of its own (spy_reader.h) as the mouse
// moves, frozen and followed again with Ctrl+Alt+F from any program, a
// button that copies the call texts that have answers, and one that saves
// the pixels around the point as a template (template_save.h). Each field
// wraps its text and grows to show all of it; the window grows with them.
#pragma once

#include <string>

#include "platform/windows_api.h"
#include "tools/host/plugin_host.h"

// The fields, by control ID, each a read-only text a user can select. Over
// the bare desktop the handle says "no window" and the others are empty.
enum SpyField : int {
    kFieldHandle = 100,
    kFieldClass,
    kFieldTitle,
    kFieldProgram,      // "NAME.exe, process ID"
    kFieldWindowRect,   // L,T,R,B on the screen
    kFieldClientSize,   // W x H
    kFieldScreenPoint,  // x,y: the pointer on the screen
    kFieldWindowPoint,  // x,y from the window rectangle's corner
    kFieldClientPoint,  // x,y
    kFieldPicture,      // BBGGRR from the window's picture, or why it gave none
    kFieldScreen,       // BBGGRR from the screen
    kFieldDiffers,      // "differs", "same" or "not compared"
    kFieldGetPixelCall,
    kFieldFindColorCall,
    kFieldChild,       // "HANDLE, class NAME" of the child window, or "none"
    kFieldChildPoint,  // x,y in the child's client coordinates
    kFieldChildGetPixelCall,
    kFieldChildFindColorCall,
    kFieldState,     // following the pointer or frozen, and the key
    kFieldTemplate,  // the saved template's FindImage call, or why none was saved
    kFieldEnd,
};
enum SpyButton : int { kButtonFreeze = 200, kButtonCopy, kButtonSaveTemplate };
// The fields' labels, by kFieldLabel + the field's ID.
constexpr int kFieldLabel = 1000;

// The freeze key, registered for the whole desktop while the window lives.
constexpr UINT kFreezeModifiers = MOD_CONTROL | MOD_ALT;
constexpr UINT kFreezeKey = 'F';

// Sent to the inspector's window: answers how many readouts it has shown.
constexpr UINT kSpyReadoutsShown = WM_APP + 2;

// Creates and shows the inspector at the screen point (left, top), on the
// calling thread, whose message loop then runs it. It reads through
// `plugin`, which must outlive it, and saves templates in `templateFolder`
// (empty: the current folder). Null when it can't be made.
HWND CreateSpyWindow(const PluginExports& plugin, int left, int top,
                     const std::string& templateFolder = "");
