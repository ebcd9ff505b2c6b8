// What the image search's files share: the choice of the pixels a place is
// tried on first, and the check of its rows, compiled for SSE2 on its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/image_search.h"

// Indices into the template's pixels: the anchor, which the colour scans
// look for, and the probe, which a candidate is tried on next.
struct TelltalePixels {
    size_t anchor;  // pixels.size() when no pixel is compared
    size_t probe;
};

// The anchor: of the compared pixels of the template's rarest colours, the
// one the span holds least often on a few rows spread over it. The probe:
// the compared pixel least like it. The template has a place in the span.
// Only for a processor with SSE2. False, *pixels untouched, when memory
// runs out.
bool ChooseTelltalePixels(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                          TelltalePixels* pixels);

// Whether each of `rows` rows of `rowBytes` bytes, the first at `picture`
// and each `stride` bytes after the one before, lies byte for byte within
// `slack` of `expected`: |picture - expected| <= slack, both of them rows of
// `rowBytes` bytes one after another. Reads nothing beyond the rows' bytes.
bool RowsWithinSse2(const uint8_t* picture, ptrdiff_t stride, const uint8_t* expected,
                    const uint8_t* slack, int32_t rowBytes, int32_t rows);
