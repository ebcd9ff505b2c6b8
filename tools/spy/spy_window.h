// The inspector's window: the readout of the point under the mouse
// (ReadAtPointer), refreshed as the mouse moves, frozen and followed again with
// Ctrl+Alt+F from any program, and a button that copies the call texts.
#pragma once

#include "platform/windows_api.h"
#include "tools/host/plugin_host.h"

// The fields, by control ID, each a read-only text a user can select.
enum SpyField : int {
    kFieldHandle = 100,
    kFieldClass,
    kFieldTitle,
    kFieldWindowRect,   // L,T,R,B on the screen
    kFieldClientSize,   // W x H
    kFieldClientPoint,  // x,y
    kFieldPicture,      // BBGGRR from the window's picture, or False
    kFieldScreen,       // BBGGRR from the screen
    kFieldDiffers,      // "differs" or "same"
    kFieldGetPixelCall,
    kFieldFindColorCall,
    kFieldState,        // following the pointer or frozen, and the key
    kFieldEnd,
};
enum SpyButton : int { kButtonFreeze = 200, kButtonCopy };

// The freeze key, registered for the whole desktop while the window lives.
constexpr UINT kFreezeModifiers = MOD_CONTROL | MOD_ALT;
constexpr UINT kFreezeKey = 'F';

// Creates and shows the inspector at the screen point (left, top), on the
// calling thread, whose message loop then runs it. It reads through
// `plugin`, which must outlive it. Null when it can't be made.
HWND CreateSpyWindow(const PluginExports& plugin, int left, int top);
