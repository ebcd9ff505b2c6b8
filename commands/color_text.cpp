#include "commands/conversions.h"

std::string ColorText(int32_t color) {
    char text[kColorTextBytes];
    FormatColor(color, text);
    return text;
}
