// 32-bit wrap-around addition and subtraction, as window coordinates and
// their offsets are defined, without the undefined behaviour of signed
// overflow.
#pragma once

#include <cstdint>

inline int32_t AddWrapping(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t SubtractWrapping(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
