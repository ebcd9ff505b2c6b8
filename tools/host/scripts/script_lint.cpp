/*
 * Checks a script's text line by line and collects what would go wrong, without making a call.
 * LintScript cuts out the lines and numbers them, and LintLine parses each one, looks its command
 * up and adds the findings to the shared report. An expected answer is judged by its form alone,
 * since the real answer is not known here. The checks on a call depend on the lookup, so an
 * unknown command ends the work on its line.
 */
#include "tools/host/scripts/script_lint.h"

#include <algorithm>

#include "tools/host/scripts/argument_warnings.h"
#include "tools/host/scripts/field_findings.h"
#include "tools/host/scripts/script_line.h"
#include "tools/host/scripts/script_text.h"

namespace {

// For an expected answer that no call of `command` can give (one not of
// its answer's kind: six hex digits, x|y, a count, eight hex digits; or, for
// any command, longer than the result buffer holds), what is said; empty
// otherwise.
std::string ExpectedAnswerFinding(const CalledCommand& called, const std::string& expected) {
    // `expected` is not empty here: ParseScriptLine makes a line with nothing after its '=' a
    // problem and no call. The longest point just fits the limit, as -2147483648|-2147483648 has
    // 11 + 1 + 11 = 23 characters.
    const std::string& command = called.name;
    // The result buffer's 24 bytes end in a NUL.
    constexpr size_t kLongestAnswer = 23;
    const std::string quoted = Quoted(expected);
    if (expected.size() > kLongestAnswer)
        return command + ": the answer expected, " + quoted + ", is " +
               std::to_string(expected.size()) + " characters long, and an answer holds at most " +
               std::to_string(kLongestAnswer) + ": the line can never match";
    // Without a spec the kind of answer is unknown, so the length checked above is all that can be
    // said.
    if (called.spec == nullptr) return "";
    std::string lower = expected;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    // False is accepted for all kinds of answer and in any case, as AnswerMatches ignores case
    // too.
    if (lower == "false") return "";
    auto integer = [](const std::string& text) {
        // One minus sign is skipped, then one to ten digits must follow. "-" alone, "+5" and an
        // empty text all fail.
        const size_t at = text.compare(0, 1, "-") == 0 ? 1 : 0;
        return text.size() > at && text.size() <= at + 10 &&
               text.find_first_not_of("0123456789", at) == std::string::npos;
    };
    // Small letters pass as well as capitals, again because AnswerMatches does not tell them
    // apart.
    const auto hexDigits = [&expected](size_t count) {
        return expected.size() == count &&
               std::all_of(expected.begin(), expected.end(), [](char c) {
                   return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                          (c >= 'A' && c <= 'F');
               });
    };
    const size_t bar = expected.find('|');
    bool fits = false;
    const char* gives = "";
    switch (called.spec->answer) {
        case AnswerKind::Color:
            fits = hexDigits(6);
            gives = "six hex digits, BBGGRR";
            break;
        case AnswerKind::Point:
            // Splits at the first bar. With "1|2|3" the second part is "2|3", which is no integer,
            // so the text does not fit.
            fits = bar != std::string::npos && integer(expected.substr(0, bar)) &&
                   integer(expected.substr(bar + 1));
            gives = "x|y, -1|-1";
            break;
        case AnswerKind::Count:
            // `integer` allows a minus sign for the sake of points, so a count has to rule it out
            // separately.
            fits = expected[0] != '-' && integer(expected);
            gives = "a count of pixels";
            break;
        case AnswerKind::Checksum:
            fits = hexDigits(8);
            gives = "eight hex digits";
            break;
    }
    if (fits) return "";
    return command + ": the answer expected, " + quoted + ", is none " + command + " gives (" +
           gives + ", or False): the line can never match";
}

// The widest handle: a field that the real one would make too long shows.
constexpr char kWidestHandle[] = "4294967295";

void LintLine(const std::string& text, const std::string& where, const CommandLookup& lookup,
              const std::string& commandNames, LintReport* report) {
    const ScriptLine line = ParseScriptLine(text);
    std::vector<std::string>& findings = report->findings;
    // A line with a problem is never a call, so it leaves at the next test with this one finding.
    // Blank lines and comments leave there without any.
    if (!line.problem.empty()) findings.push_back(where + line.problem);
    if (!line.isCall) return;
    // Counted before the lookup, so calls of unknown commands are included in the total.
    ++report->calls;
    CalledCommand command;
    if (!lookup(line.name, &command)) {
        findings.push_back(where + UnknownCommandText(line.name, commandNames));
        return;
    }
    const std::string arguments = WithHandle(line.arguments, kWidestHandle);
    std::vector<std::string> warnings = ArgumentWarnings(command, arguments);
    // Gets the arguments as written, not the replaced ones, so that only a handle typed into the
    // script is judged as a placeholder.
    warnings.push_back(PlaceholderWarning(command, line.arguments));
    if (line.expects) warnings.push_back(ExpectedAnswerFinding(command, line.expected));
    for (const std::string& warning : warnings) {
        // PlaceholderWarning and ExpectedAnswerFinding return an empty text when there is nothing
        // to report, and it was added all the same.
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
    // The loop ends only because NextScriptLine moves `at` forward. The number goes up for every
    // line, blank ones and comments too, so it matches the line in the script. An empty text gives
    // an empty report.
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
