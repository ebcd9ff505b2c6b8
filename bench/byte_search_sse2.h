// The fastest plain read of a buffer that SSE2 allows: whether it holds one
// byte value, 64 bytes at a time, every byte read whatever it finds, so that
// the floor holds for pictures that hold every byte value too. Beside memchr
// it is the floor for the SIMD scans where the C runtime's memchr reads a
// byte at a time (Wine's msvcrt).
#pragma once

#include <cstddef>
#include <cstdint>

bool ContainsByteSse2(const uint8_t* bytes, size_t count, uint8_t value);
