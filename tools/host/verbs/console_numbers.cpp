#include "tools/host/verbs/console_numbers.h"

namespace {

// Optional '-', then 1 to 10 digits; the magnitude into *value.
bool ParseSignedDigits(const std::string& text, bool* negative, uint64_t* value) {
    *negative = !text.empty() && text[0] == '-';
    const size_t first = *negative ? 1 : 0;
    if (text.size() == first || text.size() - first > 10) return false;
    *value = 0;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        *value = *value * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    return true;
}

}  // namespace

std::string DecimalHandleText(uint32_t handle) { return std::to_string(handle); }

bool ParseHandleText(const std::string& text, uint32_t* handle) {
    bool negative = false;
    uint64_t value = 0;
    if (!ParseSignedDigits(text, &negative, &value)) return false;
    if (value > (negative ? uint64_t{1} << 31 : UINT32_MAX)) return false;
    *handle = static_cast<uint32_t>(negative ? (uint64_t{1} << 32) - value : value);
    return true;
}

bool ParseIntegers(const std::string& text, size_t count, int32_t* values) {
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        const size_t comma = i + 1 < count ? text.find(',', at) : text.size();
        if (comma == std::string::npos) return false;
        bool negative = false;
        uint64_t value = 0;
        if (!ParseSignedDigits(text.substr(at, comma - at), &negative, &value) ||
            value > (negative ? uint64_t{1} << 31 : uint64_t{INT32_MAX}))
            return false;
        values[i] = static_cast<int32_t>(negative ? -static_cast<int64_t>(value) : value);
        at = comma + 1;
    }
    return true;
}
