// What the processor offers beyond the baseline the module is built for
// (any 32-bit x86 without SSE2), asked of the processor itself.
#pragma once

struct CpuFeatures {
    bool sse2;
    bool pclmul;  // carry-less multiplication (PCLMULQDQ)
};

CpuFeatures DetectCpuFeatures();
