/*
 * Takes the fenced blocks out of a guide's Markdown, puts the run's values in for the
 * placeholders, runs each example inside the test process and compares what it prints with what
 * the guide shows. Call lines must match exactly, while console transcripts are compared through
 * LinesMatch, which is more lenient. Blocks are handled in the guide's order, so a script must
 * stand before the transcript that reads it. Mismatches are non-fatal failures: the remaining
 * examples still run.
 */
#include "tests/support/guide_examples.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tests/support/code_page.h"
#include "tests/support/plugin_under_test.h"
#include "tools/host/scripts/text_file.h"
#include "tools/host/verbs/call_lines.h"
#include "tools/host/verbs/console.h"

namespace {

constexpr char kPrompt[] = "> PixaloomConsole";

std::string Where(const GuideRun& run, const FencedBlock& block, size_t line) {
    return run.guide + ":" + std::to_string(block.firstLine + 1 + static_cast<int>(line));
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

void RunTranscriptStep(const GuideRun& run, const std::string& command,
                       const std::vector<std::string>& expected, const std::string& where) {
    // sizeof counts the terminating zero, so one less is the prompt's length. The rest is split at
    // blanks alone: quotes do not hold an argument together.
    std::istringstream words(command.substr(sizeof(kPrompt) - 1));
    std::vector<std::string> arguments;
    std::string input;  // what "< FILE" redirects into the console
    for (std::string word; words >> word;) {
        if (word == "<" && words >> word) {
            EXPECT_TRUE(ReadWholeFile(word, &input)) << where << ": cannot read " << word;
        } else {
            arguments.push_back(word);
        }
    }
    std::istringstream in(input);
    std::ostringstream out, err;
    RunConsole(arguments, run.plugin, in, out, err);
    // The error text is put after all of the standard output, whatever order the console wrote
    // them in, so a transcript has to show it last.
    const std::string actual = out.str() + err.str();
    EXPECT_TRUE(LinesMatch(expected, actual)) << where << ": " << command << "\nthe guide shows:\n"
                                              << JoinLines(expected) << "the console prints:\n"
                                              << actual;
}

void CheckTranscript(const GuideRun& run, const FencedBlock& block) {
    const std::vector<std::string> lines = SplitLines(BlockText(run, block));
    std::string command, where;
    std::vector<std::string> expected;
    // Goes one step past the last line: a command runs only when the next prompt or the end shows
    // that its expected output is complete, and without that step the block's last command would
    // never run.
    for (size_t i = 0; i <= lines.size(); ++i) {
        const bool end = i == lines.size();
        const std::string line = end ? "" : lines[i];
        if (end || line.compare(0, sizeof(kPrompt) - 1, kPrompt) == 0) {
            if (!command.empty()) RunTranscriptStep(run, command, expected, where);
            command = line;
            where = Where(run, block, i);
            expected.clear();
        } else {
            EXPECT_FALSE(command.empty()) << Where(run, block, i) << ": output before any command";
            expected.push_back(line);
        }
    }
}

}  // namespace

std::string ReadGuide(const std::string& name) {
    std::string text;
    EXPECT_TRUE(ReadWholeFile(ProgramFolder() + name, &text)) << "cannot read " << name;
    return text;
}

std::map<std::string, int> CheckCallExamples(const GuideRun& run, const PluginExports& plugin) {
    std::map<std::string, int> called;
    for (const FencedBlock& block : BlocksOfKind(run.markdown, "calls")) {
        for (size_t i = 0; i < block.lines.size(); ++i) {
            const std::string line = Substitute(block.lines[i], run.substitutions);
            // The first "(" and the last ") = " bound the arguments, so these may hold parentheses
            // themselves: "F(a(b)) = 3" gives the name "F" and the arguments "a(b)".
            const size_t open = line.find('('), close = line.rfind(") = ");
            if (open == std::string::npos || close == std::string::npos || close < open) {
                ADD_FAILURE() << Where(run, block, i) << ": not NAME(ARGS) = RESULT: " << line;
                continue;
            }
            const std::string name = line.substr(0, open);
            std::ostringstream out, err;
            CallAndPrint(plugin, name, line.substr(open + 1, close - open - 1), "", out, err);
            // CallAndPrint's output is held against the whole line, call included, and anything
            // written to `err` makes the comparison fail too.
            EXPECT_EQ(line + "\n", out.str() + err.str()) << Where(run, block, i);
            // Counted whether or not the result matched; a malformed line is not counted.
            ++called[name];
        }
    }
    return called;
}

int CheckConsoleExamples(const GuideRun& run) {
    int transcripts = 0;
    for (const FencedBlock& block : FencedBlocks(run.markdown)) {
        if (block.info.size() < 2) continue;
        if (block.info[1] == "script" && block.info.size() == 3) {
            const std::string script = BlockText(run, block);
            EXPECT_TRUE(WriteWholeFile(block.info[2], script.data(), script.size()))
                << Where(run, block, 0);
        } else if (block.info[1] == "console" &&
                   (block.info.size() > 2 ? block.info[2] : "") == run.setting) {
            // A block without a third word has the setting "", so a run with an empty setting
            // takes just the untagged blocks.
            CheckTranscript(run, block);
            ++transcripts;
        }
    }
    return transcripts;
}

std::string BlockText(const GuideRun& run, const FencedBlock& block) {
    std::string text;
    // Substitution comes before the conversion, so the substitutions' values have to be UTF-8 like
    // the guide.
    EXPECT_TRUE(
        FromUtf8(Substitute(JoinLines(block.lines), run.substitutions), run.codePage, &text))
        << run.guide << ":" << block.firstLine << ": not all of it fits code page " << run.codePage;
    return text;
}
