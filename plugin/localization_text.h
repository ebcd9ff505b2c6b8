// The texts of the localisation file: its path, the keys and the values, and
// the name of the lock taken while the file is read and added to. Fixed
// buffers, no allocation. No Windows types.
#pragma once

#include <cstddef>
#include <cstdint>

// A key or a value with its NUL: the buffer every text handed to the
// profile functions fits, and every value read is cut to.
constexpr size_t kLocalizationBufferBytes = 4096;
// The file's path with its NUL, in UTF-16 code units.
constexpr size_t kLocalizationPathChars = 4096;

// Stands for '=' in keys, and may in values: the profile reader ends a key at
// its first '='. In code page 936 these two bytes are the one character U+3013.
constexpr char kEscapePair[] = "\xA1\xFE";

// The module's path (`length` units, no NUL needed) up to the last '.' of
// its file name (the whole path when the name has none), then ".ini", into
// `path` with a NUL. False, `path` unspecified, when that would not fit.
bool LocalizationPath(const wchar_t* modulePath, size_t length,
                      wchar_t (&path)[kLocalizationPathChars]);

// The key of a text: the text in double quotes, each '=' as the escape pair,
// with a NUL. False, `key` unspecified, when that would not fit.
bool LocalizationKey(const char* text, char (&key)[kLocalizationBufferBytes]);

// Turns each escape pair of the NUL-terminated `value` into '=', in place.
// Pairs cannot overlap and '=' is part of none, so one pass from the left
// replaces what repeated leftmost replacement would.
void UnescapeValue(char* value);

// Whether bytes read from a profile file are text that the profile writer
// can rewrite without damage: no NUL and no control byte but tab, line feed,
// vertical tab, form feed and carriage return. The writer rewrites the whole
// file whenever it adds an entry, and it does not reproduce a binary one.
bool IsPlainText(const char* bytes, size_t count);

// A UTF-16 byte-order mark, with which the profile functions read and write
// the file as UTF-16.
bool StartsWithUtf16Mark(const char* bytes, size_t count);

// The name of the lock that every load of a module beside the same file
// takes, in the session's namespace: "Local\Pixaloom.ini." and the 64-bit
// FNV-1a hash of the file's full path as the caller folded it to one case
// (`length` units), in 16 hexadecimal digits, and a NUL.
constexpr size_t kLockNameChars = 36;
void LocalizationLockName(const wchar_t* foldedPath, size_t length,
                          wchar_t (&name)[kLockNameChars]);
