// The scans, each beside the reference it must agree with, in one form for
// both orders: the centre order measures from the centre given, the top-left
// order ignores it.
#pragma once

#include <string>
#include <vector>

#include "imaging/color_scan.h"
#include "tests/support/kernel_levels.h"

typedef ScanResult (*AnyScan)(const PixelSpan& span, const ChannelWindow& window,
                              CenterPoint center);

template <TopLeftKernel kKernel>
ScanResult WithoutCenter(const PixelSpan& span, const ChannelWindow& window, CenterPoint) {
    return kKernel(span, window);
}

struct KernelPair {
    const char* name;
    AnyScan scan;
    AnyScan reference;
};

// What the commands run: the dispatch to the fastest kernel.
inline const KernelPair kDispatchedScans[] = {
    {"TopLeft", WithoutCenter<ScanTopLeft>, WithoutCenter<ScanTopLeftReference>},
    {"Center", ScanCenter, ScanCenterReference},
};

// A scan of one order from the kernel choice of one step of features.
struct LevelScan {
    std::string name;
    TopLeftKernel topLeft;  // the top-left order's, or null for the centre's
    CenterKernel center;
    ScanResult Run(const PixelSpan& span, const ChannelWindow& window, CenterPoint c) const {
        return topLeft != nullptr ? topLeft(span, window) : center(span, window, c);
    }
    ScanResult Reference(const PixelSpan& span, const ChannelWindow& window, CenterPoint c) const {
        return topLeft != nullptr ? ScanTopLeftReference(span, window)
                                  : ScanCenterReference(span, window, c);
    }
};

// Both orders' scans at each step of features this processor runs, for the
// span's pixels.
inline std::vector<LevelScan> ScanKernelsHere(const PixelSpan& span) {
    std::vector<LevelScan> scans;
    for (const KernelLevel& level : KernelLevelsHere()) {
        const LayoutKernels& k = LayoutOf(level, span);
        scans.push_back({level.name + " TopLeft", k.scanTopLeft, nullptr});
        scans.push_back({level.name + " Center", nullptr, k.scanCenter});
    }
    return scans;
}
