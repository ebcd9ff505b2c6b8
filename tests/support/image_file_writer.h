// BMP and PNG files of known pixels, written byte by byte for the image file
// tests: every BMP depth and row order, every PNG colour type and depth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels top row first, each a 0xBBGGRR colour and an alpha.
struct TestPicture {
    int32_t width;
    int32_t height;
    std::vector<int32_t> colors;
    std::vector<uint8_t> alpha;
};

// 1, 4 or 8 bits a pixel through a palette of the picture's colours (at
// most 2, 16 or 256 of them); 16 (blue, green, red of 5 bits, or with
// `bitfields565` 5, 6, 5 bits: the picture's channels must be 0 or 255),
// 24 or 32 (the fourth byte 0). Alpha is not written.
std::string BmpFile(const TestPicture& picture, int32_t bits, bool topDown,
                    bool bitfields565 = false);

// 32 bits a pixel, rows bottom-up, the picture's alpha in each fourth byte:
// under a BITMAPINFOHEADER (BI_RGB, as programs that leave alpha unset write
// it) or a BITMAPV5HEADER whose masks name that byte alpha.
enum class BmpHeader { Info, V5 };
std::string Bmp32File(const TestPicture& picture, BmpHeader header);

// PNG colour types: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA.
// Grey pixels must have blue = green = red, of a level the depth holds
// (0 and 255 at 1 bit, multiples of 85 at 2, of 17 at 4). 16-bit samples are
// the 8-bit value in both bytes. A palette takes its alpha in a tRNS chunk
// when any is below 255. The image data in stored deflate blocks.
std::string PngFile(const TestPicture& picture, int32_t colorType, int32_t bitDepth);
