// The windows that lately gave the inspector no picture. Asked again at
// every readout, such a window would cost the plug-in its whole round of
// paintings, up to the whole window's, many times a second while the pointer
// moves. So a window that gave none is asked again only after kLookAgainMs,
// or after kLookCostFactor times what the look took on the processor when
// that is longer, so that the looks take at most a fortieth of a core
// whatever they cost; meanwhile the rest of the readout follows the pointer.
// A window new under the pointer is asked at once.
#pragma once

#include <string>
#include <vector>

#include "platform/windows_api.h"

constexpr DWORD kLookAgainMs = 2000;
constexpr DWORD kLookCostFactor = 40;

// A look at a window's picture that found none.
struct NoPictureLook {
    HWND window;
    DWORD at;            // GetTickCount when the look ended
    DWORD againMs;       // from `at` until the window is asked again
    std::string reason;  // why there was no picture, as the readout says it
};

// The looks that found no picture and whose windows are not to be asked
// again yet, one a window.
typedef std::vector<NoPictureLook> NoPictureLooks;

// How long after a look that found no picture, having taken `cpuMs` on the
// processor, its window is asked again.
DWORD LookInterval(DWORD cpuMs);

// The look at `window` that found no picture, at `now` not to be asked
// again yet; null when there is none, and the window is to be asked now.
const NoPictureLook* RecentNoPicture(const NoPictureLooks& looks, HWND window, DWORD now);

// Notes a look at `window` that ended at `at` and took `cpuMs` on the
// processor: why it found no picture, or, with `reason` empty, that it found
// one. Looks whose windows are to be asked again by `at` go.
void NoteLook(NoPictureLooks* looks, HWND window, DWORD at, DWORD cpuMs, const std::string& reason);

// How long, at `now`, until the window of `look` is asked again.
DWORD LookAgainIn(const NoPictureLook& look, DWORD now);

// "REASON; looks again in N s", N being `lookAgainMs` in whole seconds,
// rounded up.
std::string NoPictureText(const std::string& reason, DWORD lookAgainMs);
