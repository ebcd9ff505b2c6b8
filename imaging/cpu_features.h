// What the processor offers beyond the baseline the module is built for
// (any 32-bit x86 without SSE2), asked of the processor once, and which
// wider registers the system saves across thread switches.
#pragma once

#include <cstdint>

struct CpuFeatures {
    bool sse2;
    bool ssse3;       // byte shuffles (PSHUFB)
    bool pclmul;      // carry-less multiplication of 128-bit registers
    bool avx2;        // with the system saving the 256-bit registers
    bool vpclmulqdq;  // carry-less multiplication of 256-bit registers, with AVX2
};

// The words the features are read from: CPUID leaf 1 (ECX, EDX), leaf 7
// sub-leaf 0 (EBX, ECX; zero where the processor has no leaf 7) and the
// register state the system saves (XCR0, zero where OSXSAVE is clear).
struct CpuidWords {
    uint32_t leaf1Ecx, leaf1Edx;
    uint32_t leaf7Ebx, leaf7Ecx;
    uint32_t xcr0;
};

// The features the words say, a 256-bit one only where the system saves
// both the 128-bit and the 256-bit registers.
CpuFeatures FeaturesOf(const CpuidWords& words);

// This processor's and system's words: all zero on a processor without
// CPUID or its leaf 1.
CpuidWords ReadCpuidWords();

// FeaturesOf(ReadCpuidWords()), asked anew at every call: the kernel choice
// asks once, as the module starts (imaging/kernel_choice.h).
CpuFeatures ThisCpu();
