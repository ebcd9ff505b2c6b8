// The image module's command handlers, in the form of command_handler.h:
// cdecl, argument text in, one result text of at most 23 characters out,
// "False" for every failure, always 0.
#pragma once

#include <cstdint>

// window handle, left, top, right, bottom, image file: "x|y" of the
// template's first place in reading order, "-1|-1", or "False".
int32_t __cdecl FindImage(const char* arguments, char* result);
// FindImage's fields, then start from (0 reading order, 1 nearest the
// centre), similarity and the transparent colour (BBGGRR; empty: none).
int32_t __cdecl FindImageEx(const char* arguments, char* result);
// window handle, left, top, right, bottom, colour, similarity: the number
// of pixels of the rectangle near the colour, in decimal.
int32_t __cdecl CountColor(const char* arguments, char* result);
// window handle, left, top, right, bottom: the CRC-32 of the rectangle's
// blue, green, red bytes as eight capital hexadecimal digits.
int32_t __cdecl GetAreaChecksum(const char* arguments, char* result);
