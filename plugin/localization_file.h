// One text against the localisation file, through the profile functions'
// wide forms, and how a load may use the file. The key and value texts are
// in the ANSI code page, converted both ways as the profile functions'
// ANSI forms convert them, so that they read and write the same bytes.
#pragma once

#include <cstdint>

// A larger file is neither read nor written: the profile functions read the
// whole file at every call, under the loader lock.
constexpr uint32_t kMaxLocalizationFileBytes = 64 * 1024;

enum class FileUse {
    ReadAndAdd,  // none yet (it will be made), plain text, or UTF-16 with its mark
    ReadOnly,    // not text the profile writer reproduces, or not to be opened
    Neither,     // larger than kMaxLocalizationFileBytes
};
FileUse UseOfLocalizationFile(const wchar_t* path);

// The translation of `text` from section "language" of the file at `path`,
// unescaped, into `translation` (kLocalizationBufferBytes, cut to 4095 bytes
// and a NUL): true. A text without one (missing or empty value) gives false
// and, if `addMissing`, gets an entry with its key as both key and value, so
// that reading it back yields the text again. A text whose key would not fit
// its buffer gives false and touches nothing.
bool LocalizeText(const char* text, const wchar_t* path, bool addMissing, char* translation);
