/*
 * Pure string and byte work for the localisation file, which is never opened here. LocalizationKey
 * escapes a text on its way into the file and UnescapeValue undoes that on a value read back; the
 * two byte tests serve the decision whether the file may be written.
 */
#include "plugin/localization_text.h"

std::optional<std::string> LocalizationPath(const std::string& modulePath) {
    // Only a '.' in the file's own name starts an extension: one in a folder's
    // name would put the file beside that folder, into some other program's
    // INI file.
    const std::size_t nameStart = modulePath.find_last_of("\\/") + 1;  // 0 without a folder
    std::size_t dot = modulePath.rfind('.');
    if (dot != std::string::npos && dot < nameStart) dot = std::string::npos;
    // For "C:\my.app\tool" the only dot lies before the name, so the whole path is kept and
    // "C:\my.app\tool.ini" results.
    std::string path = modulePath.substr(0, dot);
    path += ".ini";
    if (path.size() >= kLocalizationBufferBytes) return std::nullopt;
    return path;
}

std::string LocalizationKey(const std::string& text) {
    std::string key = "\"";
    for (char c : text) {
        if (c == '=') {
            key += kEscapePair;
        } else {
            key += c;
        }
    }
    key += '"';
    return key;
}

void UnescapeValue(std::string& value) {
    std::size_t kept = 0;
    for (std::size_t read = 0; read < value.size(); ++kept) {
        // Working in place is possible because `kept` never passes `read`. A lone first byte at
        // the end matches no pair and is copied.
        if (value.compare(read, 2, kEscapePair) == 0) {
            value[kept] = '=';
            read += 2;
        } else {
            value[kept] = value[read++];
        }
    }
    value.resize(kept);
}

bool IsPlainText(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Where char is signed, bytes from 0x80 up would otherwise be negative and fail the test
        // below.
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 && (c < '\t' || c > '\r')) return false;
    }
    return true;
}

bool StartsWithUtf16Mark(const char* bytes, std::size_t count) {
    if (count < 2) return false;
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    const unsigned char second = static_cast<unsigned char>(bytes[1]);
    return (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
}
