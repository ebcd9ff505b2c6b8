// PixaloomConsole lint: what the lines of a script would meet in `run`,
// found without calling anything. No Windows types.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/host/scripts/argument_warnings.h"

// The plug-in's command `name` (its argument count, and its spec when the
// product has one); false when it has no command of that name.
typedef std::function<bool(const std::string& name, CalledCommand* command)> CommandLookup;

struct LintReport {
    int calls = 0;                      // lines that are calls
    std::vector<std::string> findings;  // "SOURCE:LINE: message", in the lines' order
};

// The lines of a script's text (DecodeScriptText), numbered as `run`
// numbers them: lines that are no call, unknown commands, the argument
// warnings, placeholder handles, and expected answers no call can give.
// `commandNames` lists the plug-in's commands, for an unknown one. "<h>"
// stands for a handle that reads as it looks.
LintReport LintScript(const std::string& text, const std::string& source,
                      const CommandLookup& lookup, const std::string& commandNames);

// What `run` and `lint` say of a command the plug-in does not have.
std::string UnknownCommandText(const std::string& name, const std::string& commandNames);
