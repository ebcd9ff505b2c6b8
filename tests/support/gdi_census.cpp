/*
 * Measures GDI handles by using them up until creation fails, and memory by walking the address
 * space.
 */
#include "tests/support/gdi_census.h"

std::vector<OwnedRegion> FillGdiTable(int free) {
    std::vector<OwnedRegion> regions;
    regions.reserve(70000);
    // The cap ends the loop where the system refuses no region before it; a count of 200000
    // therefore means at least that many.
    while (regions.size() < 200000) {
        OwnedRegion region(CreateRectRgn(0, 0, 1, 1));
        if (!region) break;
        regions.push_back(std::move(region));
    }
    for (int i = 0; i < free && !regions.empty(); ++i) regions.pop_back();
    return regions;
}

int CountFreeGdiSlots() { return static_cast<int>(FillGdiTable(0).size()); }

// Walked region by region: Wine's GetProcessMemoryInfo reports no private
// usage at all.
size_t PrivateCommitBytes() {
    size_t committed = 0;
    MEMORY_BASIC_INFORMATION region;
    // From address 0, each step goes to the end of the region just described, until the query
    // fails.
    for (const char* address = nullptr;
         VirtualQuery(address, &region, sizeof(region)) == sizeof(region);
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            committed += region.RegionSize;
    }
    return committed;
}
