// BMP files: 24 bits a pixel, rows bottom-up and padded to 4 bytes, as
// every Windows program reads them.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/host/pictures/rgb_image.h"

// The whole file; empty when the image has no pixels or is too large for
// the format's 32-bit sizes.
std::vector<uint8_t> EncodeBmp(const RgbImage& image);
