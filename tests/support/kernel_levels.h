// The kernel choice at each step of processor features, from none to the
// widest, of those this processor runs: the tests compare every kernel of
// every step with the plain reference on the same pixels.
#pragma once

#include <string>
#include <vector>

#include "imaging/kernel_choice.h"

struct KernelLevel {
    std::string name;
    CpuFeatures features;
    KernelChoice kernels;
};

inline bool Has(const CpuFeatures& have, const CpuFeatures& need) {
    return (have.sse2 || !need.sse2) && (have.ssse3 || !need.ssse3) &&
           (have.pclmul || !need.pclmul) && (have.avx2 || !need.avx2) &&
           (have.vpclmulqdq || !need.vpclmulqdq);
}

// Each step adds to the one before.
inline const CpuFeatures kFeatureSteps[] = {
    {false, false, false, false, false},  // the baseline
    {true, false, false, false, false},   // SSE2
    {true, true, true, false, false},     // SSSE3 and PCLMULQDQ
    {true, true, true, true, false},      // AVX2
    {true, true, true, true, true},       // VPCLMULQDQ
};
inline const char* const kFeatureStepNames[] = {"baseline", "SSE2", "PCLMULQDQ", "AVX2",
                                                "VPCLMULQDQ"};

inline std::vector<KernelLevel> KernelLevelsHere() {
    std::vector<KernelLevel> levels;
    for (size_t i = 0; i < std::size(kFeatureSteps); ++i) {
        if (Has(ThisCpu(), kFeatureSteps[i]))
            levels.push_back(
                {kFeatureStepNames[i], kFeatureSteps[i], ChooseKernels(kFeatureSteps[i])});
    }
    return levels;
}

// The level's kernels for the span's pixels.
inline const LayoutKernels& LayoutOf(const KernelLevel& level, const PixelSpan& span) {
    return span.pixelBytes == 4 ? level.kernels.quads : level.kernels.triples;
}
