#include "tools/host/script_line.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Spelled out as ASCII ranges, so the result does not depend on the locale.
bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// "NAME(ARGS)" with `open` at the '('.
ScriptLine ParseParenthesised(const std::string& text, size_t nameAt, size_t open) {
    ScriptLine parsed;
    const size_t close = text.rfind(')');
    size_t after = close == std::string::npos ? text.size() : close + 1;
    while (after < text.size() && IsBlank(text[after])) ++after;
    if (close == std::string::npos || close < open || (after < text.size() && text[after] != '=')) {
        parsed.problem = "a call written NAME(ARGS) needs its closing ')' at the end";
        return parsed;
    }
    parsed.name = text.substr(nameAt, open - nameAt);
    parsed.arguments = text.substr(open + 1, close - open - 1);
    parsed.isCall = true;
    return parsed;
}

}  // namespace

ScriptLine ParseScriptLine(const std::string& line) {
    std::string text = line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    ScriptLine parsed;
    if (at == text.size() || text[at] == '#') return parsed;
    size_t nameEnd = at;
    while (nameEnd < text.size() && IsNameCharacter(text[nameEnd])) ++nameEnd;
    if (nameEnd > at && nameEnd < text.size() && text[nameEnd] == '(')
        return ParseParenthesised(text, at, nameEnd);
    nameEnd = text.find_first_of(" \t", at);
    if (nameEnd == std::string::npos) {
        parsed.name = text.substr(at);
    } else {
        parsed.name = text.substr(at, nameEnd - at);
        size_t argumentsAt = nameEnd;
        while (argumentsAt < text.size() && IsBlank(text[argumentsAt])) ++argumentsAt;
        parsed.arguments = text.substr(argumentsAt);
    }
    parsed.isCall = true;
    return parsed;
}

std::string WithoutByteOrderMark(const std::string& text) {
    return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
}
