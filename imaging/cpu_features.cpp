#include "imaging/cpu_features.h"

#include <cpuid.h>

namespace {

constexpr uint32_t kSse2 = 1u << 26;        // leaf 1 EDX
constexpr uint32_t kPclmul = 1u << 1;       // leaf 1 ECX
constexpr uint32_t kSsse3 = 1u << 9;        // leaf 1 ECX
constexpr uint32_t kOsXsave = 1u << 27;     // leaf 1 ECX: XGETBV may be asked
constexpr uint32_t kAvx = 1u << 28;         // leaf 1 ECX
constexpr uint32_t kAvx2 = 1u << 5;         // leaf 7 EBX
constexpr uint32_t kVpclmulqdq = 1u << 10;  // leaf 7 ECX
constexpr uint32_t kSavesXmmAndYmm = 0x6;   // XCR0 bits 1 and 2

// XGETBV with ECX 0, written as its bytes: no compiler flag for XSAVE
// needed, and it runs only where OSXSAVE says it may.
uint32_t ReadXcr0() {
    uint32_t low = 0, high = 0;
    __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(low), "=d"(high) : "c"(0));
    return low;
}

}  // namespace

CpuFeatures FeaturesOf(const CpuidWords& w) {
    const bool wide = (w.leaf1Ecx & kOsXsave) != 0 && (w.leaf1Ecx & kAvx) != 0 &&
                      (w.xcr0 & kSavesXmmAndYmm) == kSavesXmmAndYmm;
    const bool avx2 = wide && (w.leaf7Ebx & kAvx2) != 0;
    return {(w.leaf1Edx & kSse2) != 0, (w.leaf1Ecx & kSsse3) != 0, (w.leaf1Ecx & kPclmul) != 0,
            avx2, avx2 && (w.leaf7Ecx & kVpclmulqdq) != 0};
}

CpuidWords ReadCpuidWords() {
    CpuidWords w = {};
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // False on a processor without the CPUID instruction or without leaf 1.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return w;
    w.leaf1Ecx = ecx;
    w.leaf1Edx = edx;
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) {
        w.leaf7Ebx = ebx;
        w.leaf7Ecx = ecx;
    }
    if (w.leaf1Ecx & kOsXsave) w.xcr0 = ReadXcr0();
    return w;
}

CpuFeatures ThisCpu() { return FeaturesOf(ReadCpuidWords()); }
