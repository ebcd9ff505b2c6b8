/*
 * Splits one script line into a command name, its argument text and an optional expected answer,
 * and provides the comparison and the handle replacement used with such lines. ParseScriptLine
 * strips the line, sorts out lines that hold no call, and picks one of two parsers by whether a
 * '(' directly follows the name. Both parsers pass the text after the '=' to TakeExpected, and set
 * isCall last, so a line that fails on the way is returned with a problem and isCall still false.
 */
#include "tools/host/scripts/script_line.h"

#include <cctype>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string WithoutBlanksAround(const std::string& text, size_t from, size_t to) {
    while (from < to && IsBlank(text[from])) ++from;
    while (to > from && IsBlank(text[to - 1])) --to;
    return text.substr(from, to - from);
}

// What the console printed after an answer, pasted back with it: "X  match"
// expects X, and so does "Y  MISMATCH, expected X". Answers hold no blank.
std::string WithoutVerdict(const std::string& expected) {
    // "F01818  match" has its first blank at 6, the verdict is "match", and F01818 is left. Text
    // after the blank that is neither verdict stays part of the expectation.
    const size_t blank = expected.find_first_of(" \t");
    if (blank == std::string::npos) return expected;
    const std::string verdict = WithoutBlanksAround(expected, blank, expected.size());
    if (verdict == "match") return expected.substr(0, blank);
    const std::string mismatch = "MISMATCH, expected ";
    if (verdict.compare(0, mismatch.size(), mismatch) == 0 && verdict.size() > mismatch.size())
        return WithoutBlanksAround(verdict, mismatch.size(), verdict.size());
    return expected;
}

// The expectation that starts at the '=' at `equals`, to the line's end.
bool TakeExpected(const std::string& text, size_t equals, ScriptLine* parsed) {
    // Set before the text is checked, so `expects` is also true on a line that fails here. Callers
    // should look at isCall first.
    parsed->expects = true;
    parsed->expected = WithoutVerdict(WithoutBlanksAround(text, equals + 1, text.size()));
    if (!parsed->expected.empty()) return true;
    parsed->problem = "nothing after '=': write the answer expected, or leave the '=' out";
    return false;
}

// "NAME(ARGS)" with `open` at the '('.
ScriptLine ParseParenthesised(const std::string& text, size_t nameAt, size_t open) {
    ScriptLine parsed;
    // The last ')' is taken, so the arguments may contain parentheses themselves. A ')' in the
    // expected answer would be taken for the closing one.
    const size_t close = text.rfind(')');
    size_t after = close == std::string::npos ? text.size() : close + 1;
    while (after < text.size() && IsBlank(text[after])) ++after;
    if (close == std::string::npos || close < open || (after < text.size() && text[after] != '=')) {
        parsed.problem = "a call written NAME(ARGS) needs its closing ')' at the end";
        return parsed;
    }
    if (after < text.size() && !TakeExpected(text, after, &parsed)) return parsed;
    parsed.name = text.substr(nameAt, open - nameAt);
    // Nothing is trimmed: NAME( 1, 2 ) has the arguments " 1, 2 ", blanks included.
    parsed.arguments = text.substr(open + 1, close - open - 1);
    parsed.isCall = true;
    return parsed;
}

// "NAME ARGS [= EXPECTED]" with the name from `nameAt` to `nameEnd`.
ScriptLine ParseSpaced(const std::string& text, size_t nameAt, size_t nameEnd) {
    ScriptLine parsed;
    size_t end = text.size();
    // Searches from the right, so earlier '=' signs stay in the arguments: "NAME a=b = 5" gives
    // "a=b" and expects 5. The index at - 2 cannot wrap, because the name has at least one
    // character and `at` is greater than nameEnd.
    for (size_t at = text.size(); at > nameEnd; --at) {
        if (text[at - 1] == '=' && IsBlank(text[at - 2])) {
            if (!TakeExpected(text, at - 1, &parsed)) return parsed;
            // The blanks before the '=' separate it from the arguments and are dropped. Without an
            // '=', trailing blanks remain part of the argument text.
            end = at - 1;
            while (end > nameEnd && IsBlank(text[end - 1])) --end;
            break;
        }
    }
    parsed.name = text.substr(nameAt, nameEnd - nameAt);
    size_t argumentsAt = nameEnd;
    while (argumentsAt < end && IsBlank(text[argumentsAt])) ++argumentsAt;
    parsed.arguments = text.substr(argumentsAt, end - argumentsAt);
    parsed.isCall = true;
    return parsed;
}

}  // namespace

ScriptLine ParseScriptLine(const std::string& line) {
    std::string text = line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at == text.size() || text[at] == '#' || text.compare(at, std::string::npos, "\x1A") == 0)
        return ScriptLine();
    size_t nameEnd = at;
    while (nameEnd < text.size() && IsNameCharacter(text[nameEnd])) ++nameEnd;
    // The '(' must touch the name. "NAME (1)" is parsed as the spaced form, with "(1)" as its
    // arguments.
    if (nameEnd > at && nameEnd < text.size() && text[nameEnd] == '(')
        return ParseParenthesised(text, at, nameEnd);
    nameEnd = text.find_first_of(" \t", at);
    return ParseSpaced(text, at, nameEnd == std::string::npos ? text.size() : nameEnd);
}

bool AnswerMatches(const std::string& answer, const std::string& expected) {
    if (answer.size() != expected.size()) return false;
    for (size_t i = 0; i < answer.size(); ++i) {
        // The cast is needed because toupper is undefined for negative values other than EOF,
        // which a char above 0x7F can be.
        if (std::toupper(static_cast<unsigned char>(answer[i])) !=
            std::toupper(static_cast<unsigned char>(expected[i])))
            return false;
    }
    return true;
}

std::string WithHandle(std::string text, const std::string& handle) {
    // The search resumes behind the inserted handle, so the loop ends even if `handle` itself
    // contained "<h>". The - 1 leaves the array's NUL out of the length replaced.
    for (size_t at = text.find(kHandleStandIn); at != std::string::npos;
         at = text.find(kHandleStandIn, at + handle.size()))
        text.replace(at, sizeof(kHandleStandIn) - 1, handle);
    return text;
}
