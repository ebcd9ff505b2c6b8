// One line of a script for `PixaloomConsole run`. No Windows types.
#pragma once

#include <string>

struct ScriptLine {
    bool isCall = false;    // false for blank lines and comments
    std::string name;       // the command
    std::string arguments;  // the argument text, exactly as written
};

// "NAME ARGS": blanks before the name and between name and arguments are
// skipped, the rest of the line is the argument text as it stands (a
// trailing carriage return goes). Blank lines and lines whose first
// non-blank character is '#' are no calls.
ScriptLine ParseScriptLine(const std::string& line);
