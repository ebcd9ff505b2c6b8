// One line of a script for `PixaloomConsole call`, `run` and `example`. No
// Windows types.
#pragma once

#include <string>

struct ScriptLine {
    bool isCall = false;    // false for blank lines, comments and malformed calls
    std::string name;       // the command
    std::string arguments;  // the argument text, exactly as written
    bool expects = false;   // the line ends in "= EXPECTED"
    std::string expected;   // EXPECTED, without the blanks around it
    std::string problem;    // what is wrong with a line that is no call, or empty
};

// A call written either way, each optionally followed by "= EXPECTED":
// - "NAME ARGS": blanks before the name and between name and arguments are
//   skipped, the rest of the line is the argument text as it stands, up to
//   the last '=' that follows a blank, which starts EXPECTED (answers hold
//   no '=');
// - "NAME(ARGS)", as the guides and the inspector write calls: the argument
//   text runs to the line's last ')', after which only blanks may follow, or
//   '=' and EXPECTED, so that a guide's line can be pasted as it is.
// A line of the console's own output, "... = X  match" or "... = Y  MISMATCH,
// expected X", expects X. A trailing carriage return goes. Blank lines, lines whose first
// non-blank character is '#', and Ctrl+Z (0x1A) alone, the end-of-file mark
// that older tools put after a text, are no calls. A '=' with nothing after
// it is a problem.
ScriptLine ParseScriptLine(const std::string& line);

// Whether an answer is the one a line expects: the same text but for the
// case of its letters (f01818 expects F01818, false expects False).
bool AnswerMatches(const std::string& answer, const std::string& expected);

// "<h>", which stands in a line for a window handle given elsewhere (in
// `example`, the example window's; in `run`, the one given with --handle).
constexpr char kHandleStandIn[] = "<h>";

// The text with every "<h>" replaced by `handle`.
std::string WithHandle(std::string text, const std::string& handle);
