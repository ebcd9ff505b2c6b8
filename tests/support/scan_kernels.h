// The scans, each beside the reference it must agree with, in one form for
// both orders: the centre order measures from the centre given, the top-left
// order ignores it.
#pragma once

#include "imaging/color_scan.h"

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

// Each SIMD kernel by itself, whatever the dispatch would choose.
inline const KernelPair kSimdScans[] = {
    {"TopLeftSse2", WithoutCenter<ScanTopLeftSse2>, WithoutCenter<ScanTopLeftReference>},
    {"CenterSse2", ScanCenterSse2, ScanCenterReference},
};
