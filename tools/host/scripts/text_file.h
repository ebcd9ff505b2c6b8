// Whole files in and out, byte for byte.
#pragma once

#include <cstddef>
#include <string>

// false when the file can't be read; `text` is then unspecified.
bool ReadWholeFile(const std::string& path, std::string* text);

// false when the file can't be written completely.
bool WriteWholeFile(const std::string& path, const void* bytes, size_t size);

// What the C library says about the last failed file operation (errno), as
// ": TEXT"; empty when it says nothing.
std::string FileErrorText();
