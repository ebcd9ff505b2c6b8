// An image file's bytes decoded by the system's own decoders alone: the
// Windows Imaging Component's BMP and PNG codecs, the one the bytes' first
// ones name. No other format, and no codec another program installed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/image/image_file.h"
#include "imaging/heap_array.h"

// width x height pixels of four bytes (blue, green, red, straight alpha),
// rows top-down, 4 * width bytes apart.
struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    HeapArray<uint8_t> pixels;
};

// The first frame of the BMP or PNG file whose `size` bytes lie at `bytes`;
// any other bytes are NotAnImage. A BMP in which every pixel's alpha is 0
// (a fourth byte no program filled) comes out opaque. COM is entered for
// the call only where the thread has none, and the thread left as it was.
// None with *image written; else the fault, *image untouched.
ImageFileFault DecodeImageFile(const uint8_t* bytes, size_t size, DecodedImage* image);
