// PNG files: 8-bit RGB, deflate-compressed by stb_image_write, which any PNG
// reader opens.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/host/pictures/rgb_image.h"

// The whole file; empty when the image has no pixels or can't be encoded.
std::vector<uint8_t> EncodePng(const RgbImage& image);
