// The fastest plain read of a buffer that SSE2 allows: a search for one byte
// value, 64 bytes at a time. Beside memchr it is the floor for the SSE2
// scans where the C runtime's memchr reads a byte at a time (Wine's msvcrt).
#pragma once

#include <cstddef>
#include <cstdint>

bool ContainsByteSse2(const uint8_t* bytes, size_t count, uint8_t value);
