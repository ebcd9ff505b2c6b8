// The scans, each beside the reference it must agree with.
#pragma once

#include "imaging/color_scan.h"

struct KernelPair {
    const char* name;
    ScanKernel scan;
    ScanKernel reference;
};

// What the commands run: the dispatch to the fastest kernel.
inline const KernelPair kDispatchedScans[] = {
    {"TopLeft", ScanTopLeft, ScanTopLeftReference},
    {"Center", ScanCenter, ScanCenterReference},
};

// Each SIMD kernel by itself, whatever the dispatch would choose.
inline const KernelPair kSimdScans[] = {
    {"TopLeftSse2", ScanTopLeftSse2, ScanTopLeftReference},
    {"CenterSse2", ScanCenterSse2, ScanCenterReference},
};
