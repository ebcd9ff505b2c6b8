// Which kernel of each family (colour scans, colour count, image search,
// CRC) runs on this processor: chosen in one place, from one reading of the
// processor's features (ThisCpu). The scans, the count, the searches and the
// checksum the commands call (ScanTopLeft, CountSpanColor, FindImageTopLeft,
// PixelChecksum, ...) are defined here and run the chosen kernels. A SIMD
// kernel calls only its own family's plain code, never these.
#pragma once

#include "imaging/checksum.h"
#include "imaging/color_count.h"
#include "imaging/color_scan.h"
#include "imaging/cpu_features.h"
#include "imaging/image_search.h"

// The kernels for pixels of one size.
struct LayoutKernels {
    TopLeftKernel scanTopLeft;
    CenterKernel scanCenter;
    CountKernel count;
    ImageSearchKernels imageSearch;
};

struct KernelChoice {
    LayoutKernels triples;    // pixels of three bytes
    LayoutKernels quads;      // pixels of four bytes
    CrcKernel crc;            // of bytes
    QuadsCrcKernel quadsCrc;  // of four-byte pixels' colour bytes
};

// The widest kernels of each family that a processor with `features` runs.
KernelChoice ChooseKernels(const CpuFeatures& features);

// ChooseKernels(ThisCpu()), chosen once.
const KernelChoice& ChosenKernels();
