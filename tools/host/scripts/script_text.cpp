#include "tools/host/scripts/script_text.h"

#include <algorithm>
#include <cstdint>

namespace {

const char kSaveAs[] = "; save it as UTF-8, ANSI or UTF-16 with a byte-order mark";

bool StartsWith(const std::string& bytes, const char* prefix, size_t length) {
    return bytes.compare(0, length, prefix, length) == 0;
}

void AppendUtf8(uint32_t code, std::string* text) {
    if (code < 0x80) {
        *text += static_cast<char>(code);
        return;
    }
    const int continuations = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    static const uint8_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
    *text += static_cast<char>(kLead[continuations] | (code >> (6 * continuations)));
    for (int i = continuations - 1; i >= 0; --i)
        *text += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F));
}

std::string DecodeUtf16(const std::string& bytes, bool bigEndian, std::string* text) {
    if (bytes.size() % 2 != 0) return "UTF-16 cut short: an odd number of bytes";
    auto unit = [&](size_t at) -> uint32_t {
        const uint32_t first = static_cast<uint8_t>(bytes[at]),
                       second = static_cast<uint8_t>(bytes[at + 1]);
        return bigEndian ? first << 8 | second : second << 8 | first;
    };
    text->clear();
    for (size_t at = 2; at < bytes.size(); at += 2) {
        uint32_t code = unit(at);
        if (code >= 0xD800 && code < 0xE000) {
            const uint32_t low = at + 3 < bytes.size() ? unit(at + 2) : 0;
            if (code >= 0xDC00 || low < 0xDC00 || low >= 0xE000)
                return "not UTF-16: an unpaired surrogate at byte " + std::to_string(at);
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        }
        if (code == 0) return "holds a NUL character at byte " + std::to_string(at) + ": no text";
        AppendUtf8(code, text);
    }
    return "";
}

}  // namespace

std::string NextScriptLine(const std::string& text, size_t* at) {
    const size_t start = *at;
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    *at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return text.substr(start, end - start);
}

bool StartsAsUtf16(const std::string& bytes) {
    return StartsWith(bytes, "\xFF\xFE", 2) || StartsWith(bytes, "\xFE\xFF", 2);
}

std::string DecodeScriptText(const std::string& bytes, std::string* text) {
    if (StartsWith(bytes, "\xFF\xFE\0\0", 4) || StartsWith(bytes, "\0\0\xFE\xFF", 4))
        return std::string("saved as UTF-32") + kSaveAs;
    if (StartsAsUtf16(bytes)) return DecodeUtf16(bytes, bytes[0] == '\xFE', text);
    const size_t nul = bytes.find('\0');
    if (nul != std::string::npos)
        return "holds NUL bytes (from byte " + std::to_string(nul) +
               "): UTF-16 without a byte-order mark, or no text" + kSaveAs;
    *text = StartsWith(bytes, "\xEF\xBB\xBF", 3) ? bytes.substr(3) : bytes;
    return "";
}
