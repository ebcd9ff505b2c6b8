// What the CRC's folding kernels share (checksum_pclmul.cpp,
// checksum_vpclmul.cpp): a register of sixteen bytes multiplied (carry-less)
// by x to the power of the distance it moves forward, modulo the polynomial,
// and added to the bytes there; the reduction of the last register to the
// CRC's; and the byte shuffles that take the colour bytes of four-byte
// pixels, sixteen pixels into three registers, so that no pixel is repacked
// in memory first. The constants are those powers for the reflected
// polynomial, bit-reflected and shifted by one as reflection asks. Only for
// files built for SSSE3 and PCLMULQDQ: every function here is static, so
// that a file built for wider registers lends its code to no other.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "imaging/checksum_parts.h"

static inline __m128i FoldConstants(uint64_t low, uint64_t high) {
    return _mm_set_epi32(static_cast<int>(high >> 32), static_cast<int>(high),
                         static_cast<int>(low >> 32), static_cast<int>(low));
}

// x^(128 + 32) and x^(128 - 32): a register moved forward by sixteen bytes.
static inline __m128i By128() { return FoldConstants(0x1751997d0, 0x0ccaa009e); }
// Moved forward by sixty-four bytes, over three registers between.
static inline __m128i By512() { return FoldConstants(0x154442bd4, 0x1c6e41596); }

// x moved forward by the distance the constants are for, added to `onto`.
static inline __m128i Fold(__m128i x, __m128i constants, __m128i onto) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, constants, 0x00),
                                       _mm_clmulepi64_si128(x, constants, 0x11)),
                         onto);
}

static inline __m128i Load(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The register folded to 64 bits, to 32, then by Barrett's reduction to the
// CRC's register.
static inline uint32_t ReduceFolded(__m128i folded) {
    const __m128i to32 = FoldConstants(0x163cd6124, 0);
    const __m128i barrett = FoldConstants(0x1db710641, 0x1f7011641);  // P', then u
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    folded = _mm_xor_si128(_mm_clmulepi64_si128(folded, By128(), 0x10), _mm_srli_si128(folded, 8));
    folded = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(folded, low32), to32, 0x00),
                           _mm_srli_si128(folded, 4));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(folded, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(_mm_xor_si128(t, folded), 4)));
}

// The register of the bytes before p, in `folded`, carried over the
// `count` bytes after: sixteen at a time, then by table.
static inline uint32_t FinishBytes(__m128i folded, const uint8_t* p, size_t count) {
    for (; count >= 16; count -= 16, p += 16) folded = Fold(folded, By128(), Load(p));
    return CarryBySlicing(ReduceFolded(folded), p, count);
}

// The register carried over `count` bytes (at least 64), four lanes of
// sixteen bytes folded sixty-four bytes at a time; the last bytes short of
// sixteen by table.
static inline uint32_t CarryByFolding(uint32_t reg, const uint8_t* p, size_t count) {
    __m128i x[4] = {_mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(reg))), Load(p + 16),
                    Load(p + 32), Load(p + 48)};
    p += 64;
    count -= 64;
    for (; count >= 64; count -= 64, p += 64)
        for (int i = 0; i < 4; ++i) x[i] = Fold(x[i], By512(), Load(p + 16 * i));
    return FinishBytes(Fold(Fold(Fold(x[0], By128(), x[1]), By128(), x[2]), By128(), x[3]), p,
                       count);
}

// Colour byte k of sixteen four-byte pixels (k < 48, three for each pixel)
// is byte 4 * (k / 3) + k % 3 of their sixty-four. Register r of the colour
// bytes (bytes 16r to 16r + 15) takes its bytes from the pixels' vectors r
// and r + 1; kPixelShuffles[r][0] picks those of vector r, [r][1] those of
// vector r + 1, each other lane zero (a set top bit).
struct PixelShuffles {
    alignas(16) uint8_t lanes[3][2][16];
};

static constexpr PixelShuffles MakePixelShuffles() {
    PixelShuffles s = {};
    for (int r = 0; r < 3; ++r) {
        for (int lane = 0; lane < 16; ++lane) {
            const int k = 16 * r + lane;
            const int source = 4 * (k / 3) + k % 3;
            for (int from = 0; from < 2; ++from)
                s.lanes[r][from][lane] =
                    static_cast<uint8_t>(source / 16 == r + from ? source % 16 : 0x80);
        }
    }
    return s;
}

static constexpr PixelShuffles kPixelShuffles = MakePixelShuffles();

static inline __m128i ShuffleOf(int r, int from) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(kPixelShuffles.lanes[r][from]));
}

// Register r (0, 1 or 2) of the colour bytes of the sixteen pixels at p.
static inline __m128i ColorRegister(const uint8_t* p, int r) {
    return _mm_or_si128(_mm_shuffle_epi8(Load(p + 16 * r), ShuffleOf(r, 0)),
                        _mm_shuffle_epi8(Load(p + 16 * r + 16), ShuffleOf(r, 1)));
}

// As FinishBytes, over the colour bytes of `count` pixels.
static inline uint32_t FinishPixels(__m128i folded, const uint8_t* p, size_t count) {
    for (; count >= 16; count -= 16, p += 64)
        for (int r = 0; r < 3; ++r) folded = Fold(folded, By128(), ColorRegister(p, r));
    return CarryPixelsBySlicing(ReduceFolded(folded), p, count);
}

// The register carried over the colour bytes of `count` pixels (at least
// 64): four lanes folded as above, sixteen pixels giving three registers,
// the lane of the k-th register k % 4, so that sixty-four pixels fold each
// lane three times; the last pixels short of sixteen by table.
static inline uint32_t CarryPixelsByFolding(uint32_t reg, const uint8_t* p, size_t count) {
    const __m128i by512 = By512();
    __m128i x[4] = {_mm_xor_si128(ColorRegister(p, 0), _mm_cvtsi32_si128(static_cast<int>(reg))),
                    ColorRegister(p, 1), ColorRegister(p, 2), ColorRegister(p + 64, 0)};
    x[0] = Fold(x[0], by512, ColorRegister(p + 64, 1));
    x[1] = Fold(x[1], by512, ColorRegister(p + 64, 2));
    for (int k = 6; k < 12; ++k)
        x[k % 4] = Fold(x[k % 4], by512, ColorRegister(p + 64 * (k / 3), k % 3));
    p += 256;
    count -= 64;
    for (; count >= 64; count -= 64, p += 256)
        for (int k = 0; k < 12; ++k)
            x[k % 4] = Fold(x[k % 4], by512, ColorRegister(p + 64 * (k / 3), k % 3));
    return FinishPixels(Fold(Fold(Fold(x[0], By128(), x[1]), By128(), x[2]), By128(), x[3]), p,
                        count);
}
