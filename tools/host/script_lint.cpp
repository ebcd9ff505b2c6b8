/*
 * Checks a script line by line and gathers the findings in one report, without calling a command.
 * LintScript cuts and numbers the lines; LintLine parses each, looks its command up and collects
 * the warnings about its arguments and expected answer. The caller supplies the lookup, so nothing
 * here needs a loaded plug-in.
 */
#include "tools/host/script_lint.h"

#include "tools/host/argument_warnings.h"
#include "tools/host/script_line.h"
#include "tools/host/script_text.h"

namespace {

// The widest handle: a field that the real one would make too long shows.
constexpr char kWidestHandle[] = "4294967295";

void LintLine(const std::string& text, const std::string& where, const CommandLookup& lookup,
              const std::string& commandNames, LintReport* report) {
    const ScriptLine line = ParseScriptLine(text);
    std::vector<std::string>& findings = report->findings;
    // A malformed line leaves its problem and stops below, while blank lines and comments stop
    // there without a finding.
    if (!line.problem.empty()) findings.push_back(where + line.problem);
    if (!line.isCall) return;
    // Counted before the lookup, so calls of unknown commands are included.
    ++report->calls;
    int32_t count = 0;
    if (!lookup(line.name, &count)) {
        findings.push_back(where + UnknownCommandText(line.name, commandNames));
        return;
    }
    const std::string arguments = WithHandle(line.arguments, kWidestHandle);
    std::vector<std::string> warnings = ArgumentWarnings(line.name, count, arguments);
    // Gets the arguments as written, with any "<h>" still in them, not the text holding the widest
    // handle.
    warnings.push_back(PlaceholderWarning(line.name, line.arguments));
    if (line.expects) warnings.push_back(ExpectedAnswerFinding(line.name, line.expected));
    for (const std::string& warning : warnings) {
        // An empty string means that the check found nothing.
        if (warning.empty()) continue;
        findings.push_back(where);
        findings.back().append("warning: ").append(warning);
    }
}

}  // namespace

LintReport LintScript(const std::string& text, const std::string& source,
                      const CommandLookup& lookup, const std::string& commandNames) {
    LintReport report;
    int number = 1;
    for (size_t at = 0; at < text.size(); ++number) {
        const std::string line = NextScriptLine(text, &at);
        LintLine(line, source + ":" + std::to_string(number) + ": ", lookup, commandNames, &report);
    }
    return report;
}

std::string UnknownCommandText(const std::string& name, const std::string& commandNames) {
    return "unknown command: " + name + " (names are case-sensitive; the plug-in has " +
           commandNames + ")";
}
