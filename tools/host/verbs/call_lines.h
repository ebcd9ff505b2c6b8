// How PixaloomConsole's `call`, `run` and `example` call the plug-in, a line
// at a time: the call made as a host makes it, printed, its answer set
// beside the one the line expects, and the warnings after it. Each writes
// its results to `out` and its complaints to `err`, and returns its exit code.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "tools/host/plugin_host.h"
#include "tools/host/scripts/script_line.h"

// Calls one command as a host does and prints "NAME(ARGS) = RESULT".
// `where` goes before complaints, e.g. "script.txt:3: ".
int CallAndPrint(const PluginExports& plugin, const std::string& name, const std::string& arguments,
                 const std::string& where, std::ostream& out, std::ostream& err);

// How `call`, `run` and `example` make their calls: with warnings about
// arguments the plug-in reads otherwise than they look (ArgumentWarnings,
// WindowWarning) on `err`, unless `quiet`; "<h>" in the arguments replaced
// by `handle`, and a line with "<h>" not run when that is empty. Every line
// is counted.
struct CallRun {
    const PluginModules* plugins = nullptr;
    bool quiet = false;
    std::string handle;
    int passed = 0, failed = 0, notRun = 0;
    bool toldOfOtherProcess = false;  // the warning for a window of another process, under Wine
    // In `example`: runs a line that starts with a console command, counts
    // it, and gives its exit code in *code; false for any other line.
    std::function<bool(CallRun* run, const std::string& line, int* code, std::ostream& out,
                       std::ostream& err)>
        commandLine;
};

// Calls the line's command as a host does and prints "NAME(ARGS) = RESULT",
// then, when the line expects an answer, "  match" or "  MISMATCH, expected
// EXPECTED"; the warnings after it. kMismatch for a mismatch; kOutputFault,
// at once, when `out` takes no more; kUsage for a line with "<h>" and no
// handle, which is not run.
int RunCallLine(CallRun* run, const ScriptLine& line, const std::string& where, std::ostream& out,
                std::ostream& err);

// Calls the command of every line of `script` (see ParseScriptLine and
// DecodeScriptText), in order, past lines that fail, and ends with "N
// passed, N failed, N not run". The exit code is the first failure's other
// than a mismatch, else kMismatch when any answer was not the one expected;
// output that fails ends the run at once with kOutputFault. `source` names
// the script in complaints.
int RunScript(CallRun* run, const std::string& script, const std::string& source, std::ostream& out,
              std::ostream& err);
int RunScriptFile(CallRun* run, const std::string& path, std::ostream& out, std::ostream& err);

// Opens the scripting guide's example window in this process, prints its
// handle, then runs each line read from `in` until its end, "<h>" standing
// for the handle: a console command (run->commandLine), or a call, printed
// as typed with its result. Lines are counted and run past failures, as in
// RunScript, but for output that fails and input that is no text; input in
// UTF-16 is read whole first.
int RunExample(CallRun* run, std::istream& in, std::ostream& out, std::ostream& err);
