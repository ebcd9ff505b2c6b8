// What the CRC kernels share. Compiled once, for the baseline processor.
#pragma once

#include <cstddef>
#include <cstdint>

// The CRC's register (the CRC with every bit inverted) carried over the
// bytes, eight at a time by table.
uint32_t CarryBySlicing(uint32_t reg, const uint8_t* bytes, size_t count);

// The same over the blue, green and red bytes of `count` four-byte pixels.
uint32_t CarryPixelsBySlicing(uint32_t reg, const uint8_t* pixels, size_t count);
