/*
 * Compares a buffer with one byte value in blocks of four vectors, gathering matches by OR instead
 * of branching on each block.
 */
#include "bench/byte_search_sse2.h"

#include <emmintrin.h>

bool ContainsByteSse2(const uint8_t* bytes, size_t count, uint8_t value) {
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
    __m128i hits = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 64 <= count; i += 64) {
        const __m128i* v = reinterpret_cast<const __m128i*>(bytes + i);
        hits = _mm_or_si128(
            hits, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(_mm_loadu_si128(v), wanted),
                                            _mm_cmpeq_epi8(_mm_loadu_si128(v + 1), wanted)),
                               _mm_or_si128(_mm_cmpeq_epi8(_mm_loadu_si128(v + 2), wanted),
                                            _mm_cmpeq_epi8(_mm_loadu_si128(v + 3), wanted))));
    }
    bool found = _mm_movemask_epi8(hits) != 0;
    // Takes the up to 63 bytes left over: of 100, the blocks cover 0 to 63 and this loop 64 to 99.
    for (; i < count; ++i) found = found || bytes[i] == value;
    return found;
}
