// The form every command handler has, as hosts call it, and Pixaloom.dll's
// four (the image module's: commands/image/image_commands.h).
#pragma once

#include <cstdint>

// Argument text in, one result text out into the host's buffer (at most 23
// characters and a NUL). Always returns 0: the outcome is in the text.
typedef int32_t(__cdecl* CommandHandler)(const char* arguments, char* result);

// The longest result text and its NUL.
constexpr int kResultCapacity = 24;

int32_t __cdecl GetPixelColor(const char* arguments, char* result);
int32_t __cdecl FindColor(const char* arguments, char* result);
int32_t __cdecl FindCenterColor(const char* arguments, char* result);
int32_t __cdecl FindColorEx(const char* arguments, char* result);
