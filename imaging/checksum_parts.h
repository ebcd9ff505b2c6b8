// What the CRC kernels share. Compiled once, for the baseline processor.
#pragma once

#include <cstddef>
#include <cstdint>

// The CRC's register (the CRC with every bit inverted) carried over the
// bytes, eight at a time by table.
uint32_t CarryBySlicing(uint32_t reg, const uint8_t* bytes, size_t count);

// The first three bytes of each of `count` four-byte pixels, one pixel after
// another: 3 * count bytes. Only for a processor with SSE2.
void GatherTriplesSse2(const uint8_t* quads, int32_t count, uint8_t* triples);
