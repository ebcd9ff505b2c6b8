// The SIMD part of the image search, compiled for SSE2 on its own.
#pragma once

#include <cstddef>
#include <cstdint>

// Whether each of `rows` rows of `rowBytes` bytes, the first at `picture`
// and each `stride` bytes after the one before, lies byte for byte within
// `slack` of `expected`: |picture - expected| <= slack, both of them rows of
// `rowBytes` bytes one after another. Reads nothing beyond the rows' bytes.
bool RowsWithinSse2(const uint8_t* picture, ptrdiff_t stride, const uint8_t* expected,
                    const uint8_t* slack, int32_t rowBytes, int32_t rows);
