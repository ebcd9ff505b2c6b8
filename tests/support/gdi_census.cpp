/*
 * Counts free GDI slots by filling the table until no region can be created, and private memory by
 * walking the address space. While a fill's regions live, other GDI calls in the process may find
 * no slot.
 */
#include "tests/support/gdi_census.h"

std::vector<HRGN> FillGdiTable(int free) {
    std::vector<HRGN> regions;
    regions.reserve(70000);
    // The cap ends the loop where creation does not fail.
    while (regions.size() < 200000) {
        HRGN region = CreateRectRgn(0, 0, 1, 1);
        if (region == nullptr) break;
        regions.push_back(region);
    }
    for (int i = 0; i < free && !regions.empty(); ++i) {
        DeleteObject(regions.back());
        regions.pop_back();
    }
    return regions;
}

void DeleteRegions(const std::vector<HRGN>& regions) {
    for (HRGN region : regions) DeleteObject(region);
}

int CountFreeGdiSlots() {
    const std::vector<HRGN> regions = FillGdiTable(0);
    DeleteRegions(regions);
    return static_cast<int>(regions.size());
}

// Walked region by region: Wine's GetProcessMemoryInfo reports no private
// usage at all.
size_t PrivateCommitBytes() {
    size_t committed = 0;
    MEMORY_BASIC_INFORMATION region;
    // A walk starts at null and goes on at the end of the region just told; past the last user
    // address the query returns 0.
    for (const char* address = nullptr;
         VirtualQuery(address, &region, sizeof(region)) == sizeof(region);
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            committed += region.RegionSize;
    }
    return committed;
}
