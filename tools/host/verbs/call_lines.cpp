#include "tools/host/verbs/call_lines.h"

#include <cerrno>
#include <iterator>
#include <sstream>
#include <vector>

#include "tools/example/example_window.h"
#include "tools/host/scripts/argument_warnings.h"
#include "tools/host/scripts/script_lint.h"
#include "tools/host/scripts/script_text.h"
#include "tools/host/scripts/system_warnings.h"
#include "tools/host/scripts/text_file.h"
#include "tools/host/verbs/console_numbers.h"
#include "tools/host/verbs/console_options.h"
#include "tools/host/verbs/exit_codes.h"
#include "tools/host/windows/window_list.h"

namespace {

// Calls with `arguments` and prints the call with `shown` as its arguments;
// the result text into *answer.
int CallAndShow(const PluginModules& modules, const std::string& name, const std::string& arguments,
                const std::string& shown, const std::string& where, std::string* answer,
                std::ostream& out, std::ostream& err) {
    const HostCommand* command = FindCommand(modules, name.c_str());
    if (command == nullptr) {
        err << where << UnknownCommandText(name, CommandNames(modules)) << "\n";
        return kUnknownCommand;
    }
    const CallOutcome outcome = CallHandler(command->handler, arguments.c_str());
    *answer = outcome.text;
    out << name << "(" << shown << ") = " << outcome.text;
    if (!outcome.terminated || !outcome.guardIntact || outcome.stackDelta != -8) {
        out << "\n";
        err << where << "the handler broke the calling rules\n";
        return kCallFault;
    }
    return kOk;
}

// The warnings about a call made, after the answer they explain.
void Warn(CallRun* run, const ScriptLine& line, const std::string& arguments,
          const std::string& answer, const std::string& where, std::ostream& err) {
    const HostCommand* command = FindCommand(*run->plugins, line.name.c_str());
    if (command == nullptr || run->quiet) return;
    const CalledCommand called = KnownCommand(line.name, command->argumentCount);
    std::vector<std::string> warnings = ArgumentWarnings(called, arguments);
    warnings.push_back(WindowWarning(called, arguments, answer, &run->toldOfOtherProcess));
    warnings.push_back(ImageFileWarning(called, arguments, answer));
    for (const std::string& warning : warnings) {
        if (!warning.empty()) err << where << "warning: " << warning << "\n";
    }
}

// One line of a script: a console command where the run takes them, a
// call, or skipped when it is neither.
int RunTextLine(CallRun* run, const std::string& text, const std::string& where, std::ostream& out,
                std::ostream& err) {
    int code = kOk;
    if (run->commandLine) {
        // Its complaints said as the calls' are, after the line's number.
        std::ostringstream said;
        const bool ran = run->commandLine(run, text, &code, out, said);
        std::istringstream lines(said.str());
        for (std::string line; std::getline(lines, line);) err << where << line << "\n";
        if (ran) return code;
    }
    const ScriptLine line = ParseScriptLine(text);
    if (!line.problem.empty()) {
        err << where << line.problem << "\n";
        ++run->failed;
        return kUsage;
    }
    return line.isCall ? RunCallLine(run, line, where, out, err) : kOk;
}

// The run's code so far, after a line's: output that fails before all, then
// the first failure's, a mismatch giving way to any other.
int RunCode(int sofar, int line) {
    if (line == kOutputFault) return line;
    return (sofar == kOk || sofar == kMismatch) && line != kOk ? line : sofar;
}

// Each line of `text` in turn, numbered on from *number, past lines that
// fail, but never past output that fails.
int RunTextLines(CallRun* run, const std::string& text, int* number, const std::string& label,
                 std::ostream& out, std::ostream& err) {
    int first = kOk;
    for (size_t at = 0; at < text.size(); ++*number) {
        const std::string line = NextScriptLine(text, &at);
        const int code = RunTextLine(run, line, label + std::to_string(*number) + ": ", out, err);
        first = RunCode(first, code);
        if (code == kOutputFault) return code;
    }
    return first;
}

// The tally after the lines, and the run's code.
int EndOfLines(const CallRun& run, int code, std::ostream& out) {
    if (code == kOutputFault) return code;
    out << run.passed << " passed, " << run.failed << " failed, " << run.notRun << " not run\n";
    out.flush();
    if (!out) return kOutputFault;
    return code;
}

}  // namespace

int RunCallLine(CallRun* run, const ScriptLine& line, const std::string& where, std::ostream& out,
                std::ostream& err) {
    if (run->handle.empty() && line.arguments.find(kHandleStandIn) != std::string::npos) {
        err << where << "not run: <h> stands for a window handle, and none was given"
            << (run->notRun > 0 ? ""
                                : " (run FILE --handle HANDLE gives one; in PixaloomConsole "
                                  "example <h> is the example window)")
            << "\n";
        ++run->notRun;
        return kUsage;
    }
    const std::string arguments = WithHandle(line.arguments, run->handle);
    std::string answer;
    int code =
        CallAndShow(*run->plugins, line.name, arguments, line.arguments, where, &answer, out, err);
    if (code == kOk) {
        if (line.expects && !AnswerMatches(answer, line.expected)) {
            out << "  MISMATCH, expected " << line.expected;
            code = kMismatch;
        } else if (line.expects) {
            out << "  match";
        }
        out << "\n";
    }
    out.flush();
    if (!out) return kOutputFault;
    ++(code == kOk ? run->passed : run->failed);
    if (code != kUnknownCommand) Warn(run, line, arguments, answer, where, err);
    return code;
}

int CallAndPrint(const PluginExports& plugin, const std::string& name, const std::string& arguments,
                 const std::string& where, std::ostream& out, std::ostream& err) {
    std::string answer;
    const int code =
        CallAndShow({{"", plugin}}, name, arguments, arguments, where, &answer, out, err);
    if (code == kOk) out << "\n";
    return code;
}

int RunScript(CallRun* run, const std::string& script, const std::string& source, std::ostream& out,
              std::ostream& err) {
    std::string text;
    const std::string problem = DecodeScriptText(script, &text);
    if (!problem.empty()) {
        err << "cannot read " << source << ": " << problem << "\n";
        return kFileFault;
    }
    int number = 1;
    return EndOfLines(*run, RunTextLines(run, text, &number, source + ":", out, err), out);
}

int RunScriptFile(CallRun* run, const std::string& path, std::ostream& out, std::ostream& err) {
    std::string script;
    errno = 0;
    if (!ReadWholeFile(path, &script)) {
        err << "cannot read " << path << FileErrorText() << "\n";
        return kFileFault;
    }
    return RunScript(run, script, path, out, err);
}

int RunExample(CallRun* run, std::istream& in, std::ostream& out, std::ostream& err) {
    UiThread ui;
    const ExampleScene scene = CreateExampleScene(ui);
    // Its client size as the commands read it, in the window's own pixels.
    WindowRow row;
    if (scene.window == nullptr || !ReadWindowRow(scene.window, &row)) {
        err << "cannot open the example window\n";
        return kCaptureFailed;
    }
    run->handle =
        DecimalHandleText(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(scene.window)));
    out << "Example window " << run->handle << ", client area " << row.clientSize.cx << " x "
        << row.clientSize.cy << "; <h> in a line stands for its handle.\n"
        << "One call or console command a line, as check <h>; exit or Ctrl+Z ends it.\n";
    out.flush();
    if (!out) return kOutputFault;
    int first = kOk;
    std::string bytes;
    for (int number = 1; first != kOutputFault && std::getline(in, bytes);) {
        // UTF-16 is no text of lines: read it whole, with the line break
        // that getline took, if it found one.
        if (number == 1 && StartsAsUtf16(bytes))
            bytes += std::string(in.eof() ? "" : "\n") +
                     std::string(std::istreambuf_iterator<char>(in), {});
        std::string text;
        const std::string problem = DecodeScriptText(bytes, &text);
        if (!problem.empty()) {
            err << "line " << number << ": cannot read the input: " << problem << "\n";
            first = RunCode(first, kFileFault);
            break;
        }
        // A word to end with where no end of input can be typed: Wine's
        // console in a terminal takes neither Ctrl+Z nor Ctrl+D for one.
        if (SplitWords(text) == Operands{"exit"}) break;
        // The line end that getline took, so that a blank line counts too.
        first = RunCode(first, RunTextLines(run, text + "\n", &number, "line ", out, err));
    }
    return EndOfLines(*run, first, out);
}
