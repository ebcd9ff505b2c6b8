// One line of a script for `PixaloomConsole run` and `example`. No Windows types.
#pragma once

#include <string>

struct ScriptLine {
    bool isCall = false;    // false for blank lines, comments and malformed calls
    std::string name;       // the command
    std::string arguments;  // the argument text, exactly as written
    std::string problem;    // what is wrong with a line that is no call, or empty
};

// A call written either way:
// - "NAME ARGS": blanks before the name and between name and arguments are
//   skipped, the rest of the line is the argument text as it stands;
// - "NAME(ARGS)", as the guides write calls: the argument text runs to the
//   line's last ')', after which only blanks may follow, or " = " and a
//   result shown (ignored), so that a guide's line can be pasted as it is.
// A trailing carriage return goes. Blank lines and lines whose first
// non-blank character is '#' are no calls.
ScriptLine ParseScriptLine(const std::string& line);

// The text without a UTF-8 byte-order mark at its start, as editors on
// Windows save files and some shells pipe text.
std::string WithoutByteOrderMark(const std::string& text);
