#include "imaging/cpu_features.h"

#include <cpuid.h>

CpuFeatures DetectCpuFeatures() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // False on a processor without the CPUID instruction or without leaf 1.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return {false, false};
    return {(edx & bit_SSE2) != 0, (ecx & bit_PCLMUL) != 0};
}
