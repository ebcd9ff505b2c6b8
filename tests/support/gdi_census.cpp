#include "tests/support/gdi_census.h"

#include <vector>

#include "imaging/win32.h"
#include <psapi.h>

int CountFreeGdiSlots() {
    std::vector<HRGN> regions;
    regions.reserve(70000);
    while (regions.size() < 200000) {
        HRGN region = CreateRectRgn(0, 0, 1, 1);
        if (region == nullptr) break;
        regions.push_back(region);
    }
    for (HRGN region : regions) DeleteObject(region);
    return static_cast<int>(regions.size());
}

size_t PrivateCommitBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof(counters));
    return counters.PrivateUsage;
}
