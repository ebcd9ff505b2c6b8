// A place's rows against the template's, sixteen bytes at a time: the
// distance of two bytes is the larger of the two saturated differences, and
// it passes where it saturates to zero once more after the slack is taken
// off. The last vector of a row lies flush with the row's end, overlapping
// bytes already compared; rows narrower than a vector are compared a byte
// at a time.
#include <emmintrin.h>

#include "imaging/image_search_parts.h"

namespace {

constexpr int32_t kVectorBytes = 16;

inline __m128i Beyond(const uint8_t* picture, const uint8_t* expected, const uint8_t* slack) {
    const __m128i have = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture));
    const __m128i want = _mm_loadu_si128(reinterpret_cast<const __m128i*>(expected));
    const __m128i give = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slack));
    const __m128i distance = _mm_or_si128(_mm_subs_epu8(have, want), _mm_subs_epu8(want, have));
    return _mm_subs_epu8(distance, give);
}

bool NarrowRowWithin(const uint8_t* picture, const uint8_t* expected, const uint8_t* slack,
                     int32_t rowBytes) {
    for (int32_t i = 0; i < rowBytes; ++i) {
        const int32_t distance =
            picture[i] > expected[i] ? picture[i] - expected[i] : expected[i] - picture[i];
        if (distance > slack[i]) return false;
    }
    return true;
}

bool RowWithin(const uint8_t* picture, const uint8_t* expected, const uint8_t* slack,
               int32_t rowBytes) {
    __m128i beyond = _mm_setzero_si128();
    int32_t i = 0;
    for (; i + kVectorBytes <= rowBytes; i += kVectorBytes)
        beyond = _mm_or_si128(beyond, Beyond(picture + i, expected + i, slack + i));
    if (i < rowBytes) {
        const int32_t last = rowBytes - kVectorBytes;
        beyond = _mm_or_si128(beyond, Beyond(picture + last, expected + last, slack + last));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(beyond, _mm_setzero_si128())) == 0xFFFF;
}

}  // namespace

bool RowsWithinSse2(const uint8_t* picture, ptrdiff_t stride, const uint8_t* expected,
                    const uint8_t* slack, int32_t rowBytes, int32_t rows) {
    const bool narrow = rowBytes < kVectorBytes;
    for (int32_t r = 0; r < rows; ++r, picture += stride, expected += rowBytes, slack += rowBytes) {
        const bool within = narrow ? NarrowRowWithin(picture, expected, slack, rowBytes)
                                   : RowWithin(picture, expected, slack, rowBytes);
        if (!within) return false;
    }
    return true;
}
