// A template made of decoded pixels. No Windows types.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/image_search.h"

// No transparent colour: every pixel of alpha above 0 is compared.
constexpr int32_t kNoTransparentColor = -1;

// `height` rows of `width` pixels of four bytes (blue, green, red, alpha),
// the top row at `rows`, each `stride` bytes after the one before. Pixels of
// alpha 0, and those of the 0xBBGGRR colour `transparent` (bits 24 and up
// ignored; kNoTransparentColor or any negative value: none), are not
// compared. False, *image untouched, when memory runs out.
bool TemplateFromBgra(const uint8_t* rows, int32_t width, int32_t height, ptrdiff_t stride,
                      int32_t transparent, ImageTemplate* image);
