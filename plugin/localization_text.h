// The texts of the localisation file: its path, the keys and the values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Every text buffer handed to the platform: the path and a value read.
constexpr std::size_t kLocalizationBufferBytes = 4096;

// Stands for '=' in keys, and may in values: the profile reader ends a key at
// its first '='. In code page 936 these two bytes are the one character U+3013.
constexpr char kEscapePair[] = "\xA1\xFE";

// The module's path up to the last '.' of its file name (the whole path when
// the name has none), then ".ini". Nothing when that, with its NUL, would not
// fit the buffer.
std::optional<std::string> LocalizationPath(const std::string& modulePath);

// The key of a text: the text in double quotes, each '=' as the escape pair.
std::string LocalizationKey(const std::string& text);

// Turns each escape pair of a value into '='. Pairs cannot overlap and '='
// is part of none, so one pass from the left replaces what repeated
// leftmost replacement would.
void UnescapeValue(std::string& value);

// Whether bytes read from a profile file are text that the profile writer
// can rewrite without damage: no NUL and no control byte but tab, line feed,
// vertical tab, form feed and carriage return. The writer rewrites the whole
// file whenever it adds an entry, and it does not reproduce a binary one.
bool IsPlainText(const char* bytes, std::size_t count);

// A UTF-16 byte-order mark, with which the profile functions read and write
// the file as UTF-16.
bool StartsWithUtf16Mark(const char* bytes, std::size_t count);
