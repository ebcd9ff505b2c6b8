#include "plugin/localization_text.h"

#include <initializer_list>

bool LocalizationPath(const wchar_t* modulePath, size_t length,
                      wchar_t (&path)[kLocalizationPathChars]) {
    // Only a '.' in the file's own name starts an extension: one in a folder's
    // name would put the file beside that folder, into some other program's
    // INI file.
    size_t stem = length;
    for (size_t i = length; i > 0; --i) {
        const wchar_t c = modulePath[i - 1];
        if (c == L'\\' || c == L'/') break;
        if (c == L'.') {
            stem = i - 1;
            break;
        }
    }
    static const wchar_t kExtension[] = L".ini";
    const size_t extension = sizeof(kExtension) / sizeof(kExtension[0]);  // with its NUL
    if (stem + extension > kLocalizationPathChars) return false;
    for (size_t i = 0; i < stem; ++i) path[i] = modulePath[i];
    for (size_t i = 0; i < extension; ++i) path[stem + i] = kExtension[i];
    return true;
}

bool LocalizationKey(const char* text, char (&key)[kLocalizationBufferBytes]) {
    size_t at = 0;
    // Room for the closing quote and the NUL is kept at every step.
    auto put = [&](char c) {
        if (at + 2 >= kLocalizationBufferBytes) return false;
        key[at++] = c;
        return true;
    };
    if (!put('"')) return false;
    for (const char* c = text; *c != '\0'; ++c) {
        const bool fits = *c == '=' ? put(kEscapePair[0]) && put(kEscapePair[1]) : put(*c);
        if (!fits) return false;
    }
    key[at++] = '"';
    key[at] = '\0';
    return true;
}

void UnescapeValue(char* value) {
    char* kept = value;
    for (const char* read = value; *read != '\0'; ++kept) {
        if (read[0] == kEscapePair[0] && read[1] == kEscapePair[1]) {
            *kept = '=';
            read += 2;
        } else {
            *kept = *read++;
        }
    }
    *kept = '\0';
}

bool IsPlainText(const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 && (c < '\t' || c > '\r')) return false;
    }
    return true;
}

bool StartsWithUtf16Mark(const char* bytes, size_t count) {
    if (count < 2) return false;
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    const unsigned char second = static_cast<unsigned char>(bytes[1]);
    return (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
}

void LocalizationLockName(const wchar_t* foldedPath, size_t length,
                          wchar_t (&name)[kLockNameChars]) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < length; ++i) {
        // Each UTF-16 unit as two bytes, low first, whatever wchar_t's width.
        const auto unit = static_cast<uint16_t>(foldedPath[i]);
        for (const uint8_t byte : {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8)}) {
            hash ^= byte;
            hash *= 0x100000001B3ull;
        }
    }
    static const wchar_t kPrefix[] = L"Local\\Pixaloom.ini.";
    const size_t prefix = sizeof(kPrefix) / sizeof(kPrefix[0]) - 1;
    static_assert(sizeof(kPrefix) / sizeof(kPrefix[0]) - 1 + 16 + 1 == kLockNameChars,
                  "the prefix, 16 digits and a NUL");
    for (size_t i = 0; i < prefix; ++i) name[i] = kPrefix[i];
    for (int digit = 0; digit < 16; ++digit)
        name[prefix + digit] = L"0123456789ABCDEF"[(hash >> (60 - 4 * digit)) & 0xF];
    name[prefix + 16] = L'\0';
}
