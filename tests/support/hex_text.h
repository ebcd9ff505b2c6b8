// Expected result texts, spelled the way the commands spell them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string ColorText(int32_t color) {
    char text[16];
    std::snprintf(text, sizeof(text), "%06X", static_cast<unsigned>(color));
    return text;
}

inline std::string PointText(int32_t x, int32_t y) {
    return std::to_string(x) + "|" + std::to_string(y);
}
