/*
 * Decides whether a call's outcome is one a host may see, without knowing the right answer. The
 * calling rules are checked first and the text last, against the form that belongs to the command;
 * the first broken rule becomes the failure message.
 */
#include "tests/support/result_grammar.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// A decimal 32-bit integer with no sign but '-', no leading zero and no
// space: spelled the way "%d" spells it.
bool IsInt32Text(const std::string& text) {
    // Eleven characters is the length of "-2147483648", the longest value allowed.
    if (text.empty() || text.size() > 11) return false;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Printing the value again rejects other spellings that parse: "+5", "007", " 5" and "-0" all
    // come back different.
    return *end == '\0' && value >= INT32_MIN && value <= INT32_MAX &&
           std::to_string(value) == text;
}

}  // namespace

bool IsColorText(const std::string& text) {
    if (text.size() != 6) return false;
    for (char c : text) {
        if (!IsHexDigit(c)) return false;
    }
    return true;
}

bool IsPointText(const std::string& text) {
    const size_t bar = text.find('|');
    // Splits at the first bar. In "1|2|3" the right part is "2|3", where parsing stops at the bar
    // and the text is refused.
    return bar != std::string::npos && IsInt32Text(text.substr(0, bar)) &&
           IsInt32Text(text.substr(bar + 1));
}

testing::AssertionResult KeptTheCallingRules(const char* command, const CallOutcome& outcome) {
    if (outcome.returned != 0)
        return testing::AssertionFailure() << "returned " << outcome.returned;
    if (!outcome.terminated) return testing::AssertionFailure() << "no NUL within 24 bytes";
    if (!outcome.guardIntact) return testing::AssertionFailure() << "wrote past the 24 bytes";
    if (outcome.stackDelta != -8) {
        return testing::AssertionFailure() << "stack moved by " << outcome.stackDelta;
    }
    // Every command name other than GetPixelColor is held to the position form.
    const bool valueText = std::strcmp(command, "GetPixelColor") == 0 ? IsColorText(outcome.text)
                                                                      : IsPointText(outcome.text);
    if (outcome.text != "False" && !valueText) {
        return testing::AssertionFailure() << "wrote \"" << outcome.text << "\"";
    }
    return testing::AssertionSuccess();
}
