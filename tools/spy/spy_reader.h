// The inspector's reading, on a thread of its own: the window under the
// pointer is read there, never on the thread that draws the inspector, so a
// window that hangs or paints slowly holds up only the next readout, never
// the inspector's own window. It reads when the pointer moved, once more
// with the whole-client search when the pointer has rested kRestMs, and again
// every kQuietMs while it rests; meanwhile it only looks where the pointer is.
// A window that gave no picture is asked for one again only after
// kLookAgainMs or longer (picture_looks.h); the readouts between say why it
// gave none, and while the pointer moves over it come at most every
// kUnpicturedReadMs: each still costs a few milliseconds, and without a
// picture shows only the points and the screen's colour changing. A
// template the inspector's window asks for is saved there too, frozen or not.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "imaging/win32_owners.h"
#include "platform/windows_api.h"
#include "tools/host/plugin_host.h"
#include "tools/spy/point_readout.h"
#include "tools/spy/template_save.h"

constexpr DWORD kPointerPollMs = 20;
constexpr DWORD kRestMs = 300;
constexpr DWORD kQuietMs = 2000;
constexpr DWORD kUnpicturedReadMs = 80;

// What the pointer was over at a readout.
struct SpyUpdate {
    bool overWindow;  // false: over the bare desktop, or the window went
    PointReadout readout;
    DWORD lookAgainMs;  // without a picture: until the window is asked for one again
};

// A template to save (SaveTemplate's arguments).
struct TemplateRequest {
    HWND window;
    std::string handleText;
    SIZE clientSize;
    PixelRect rect;
    std::string path;
};

// The wParam of the message posted once a template asked for is saved.
constexpr WPARAM kTemplateSaved = 1;

struct SpyReader {
    const PluginExports* plugin;
    HWND spy;  // the inspector's window, posted `message` after each readout
    UINT message;
    std::atomic<bool> frozen{false};  // set: no readouts, the last one stays
    std::mutex lock;
    SpyUpdate latest;  // under `lock`
    std::atomic<bool> saveAsked{false};
    TemplateRequest request;  // under `lock`
    SavedTemplate saved;      // under `lock`
    OwnedHandle stop;         // an event; set: the thread ends
    std::thread thread;
};

// Starts the thread, in the DPI awareness of the window `spy`. false, with
// nothing started, when it can't be.
bool StartSpyReader(SpyReader* reader, const PluginExports& plugin, HWND spy, UINT message);
// Ends the thread, once its readout under way is done.
void StopSpyReader(SpyReader* reader);

// The latest readout.
SpyUpdate TakeSpyUpdate(SpyReader* reader);

// Has the thread save a template at its next round, then post `message`
// with kTemplateSaved.
void AskToSaveTemplate(SpyReader* reader, const TemplateRequest& request);
// The template saved last.
SavedTemplate TakeSavedTemplate(SpyReader* reader);
