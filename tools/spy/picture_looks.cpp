/*
 * Keeps a short list of windows that gave no picture, with the wait each one has earned. NoteLook
 * adds and drops entries, and the other functions only read them.
 */
#include "tools/spy/picture_looks.h"

#include <algorithm>

namespace {

// Tick counts wrap after 49.7 days; their difference does not.
bool Waiting(const NoPictureLook& look, DWORD now) { return now - look.at < look.againMs; }

}  // namespace

// The factor takes over above 50 ms: a look of 30 ms waits 2000 ms, one of 100 ms waits 4000.
DWORD LookInterval(DWORD cpuMs) { return std::max(kLookAgainMs, cpuMs * kLookCostFactor); }

// The result points into `looks` and holds only until NoteLook next changes the list.
const NoPictureLook* RecentNoPicture(const NoPictureLooks& looks, HWND window, DWORD now) {
    for (const NoPictureLook& look : looks) {
        if (look.window == window && Waiting(look, now)) return &look;
    }
    return nullptr;
}

void NoteLook(NoPictureLooks* looks, HWND window, DWORD at, DWORD cpuMs,
              const std::string& reason) {
    looks->erase(std::remove_if(looks->begin(), looks->end(),
                                [&](const NoPictureLook& look) {
                                    return look.window == window || !Waiting(look, at);
                                }),
                 looks->end());
    if (!reason.empty()) looks->push_back({window, at, LookInterval(cpuMs), reason});
}

DWORD LookAgainIn(const NoPictureLook& look, DWORD now) {
    return Waiting(look, now) ? look.againMs - (now - look.at) : 0;
}

std::string NoPictureText(const std::string& reason, DWORD lookAgainMs) {
    // 1200 ms reads as 2 s, 2000 ms as 2 s.
    const DWORD seconds = (lookAgainMs + 999) / 1000;
    return reason + "; looks again in " + std::to_string(seconds) + " s";
}
