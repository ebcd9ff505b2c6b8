#include "tools/host/script_line.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

ScriptLine ParseScriptLine(const std::string& line) {
    std::string text = line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    ScriptLine parsed;
    if (at == text.size() || text[at] == '#') return parsed;
    const size_t nameEnd = text.find_first_of(" \t", at);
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
