/*
 * Turns Markdown into lines, then picks out fenced blocks and marked tables, and compares shown
 * output with real output. SplitLines comes first in these paths and drops the "\r" of CR LF ends,
 * so a guide reads the same with either line end.
 */
#include "tests/support/guide_text.h"

#include <sstream>

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// `drop` is a set of characters, not a string to match; a text made of nothing else gives "".
std::string Trim(const std::string& text, const char* drop) {
    const size_t first = text.find_first_not_of(drop);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(drop) - first + 1);
}

// Blanks at either end vanish altogether, so indentation does not count in a comparison.
std::string CollapseBlanks(const std::string& line) {
    std::string collapsed;
    for (const std::string& word : Words(line)) collapsed += (collapsed.empty() ? "" : " ") + word;
    return collapsed;
}

// Matches the tails from `e` and `a`. A "..." tries each length from no line up to the whole rest
// and backtracks: "a", "...", "c" matches "a", "b", "c" once one line is skipped. Without a
// closing "...", leftover actual lines make the match fail.
bool MatchFrom(const std::vector<std::string>& expected, size_t e,
               const std::vector<std::string>& actual, size_t a) {
    if (e == expected.size()) return a == actual.size();
    if (expected[e] == "...") {
        for (size_t skip = a; skip <= actual.size(); ++skip)
            if (MatchFrom(expected, e + 1, actual, skip)) return true;
        return false;
    }
    return a < actual.size() && CollapseBlanks(expected[e]) == CollapseBlanks(actual[a]) &&
           MatchFrom(expected, e + 1, actual, a + 1);
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Any line that begins with three backticks closes an open block, whatever follows them. The inner
// loop stops on that line and the outer step passes it, so it does not open a new block. A block
// left open runs to the end of the text.
std::vector<FencedBlock> FencedBlocks(const std::string& markdown) {
    std::vector<FencedBlock> blocks;
    const std::vector<std::string> lines = SplitLines(markdown);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(0, 3, "```") != 0) continue;
        FencedBlock block = {Words(lines[i].substr(3)), {}, static_cast<int>(i + 1)};
        for (++i; i < lines.size() && lines[i].compare(0, 3, "```") != 0; ++i)
            block.lines.push_back(lines[i]);
        blocks.push_back(block);
    }
    return blocks;
}

std::vector<FencedBlock> BlocksOfKind(const std::string& markdown, const std::string& kind) {
    std::vector<FencedBlock> found;
    for (const FencedBlock& block : FencedBlocks(markdown))
        if (block.info.size() >= 2 && block.info[1] == kind) found.push_back(block);
    return found;
}

std::vector<std::vector<std::string>> CheckedTable(const std::string& markdown,
                                                   const std::string& name) {
    const std::vector<std::string> lines = SplitLines(markdown);
    const std::string marker = "<!-- checked: " + name + " -->";
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The marker must be the whole line, with the table's header directly below: marker at i,
        // header at i + 1, separator at i + 2.
        if (lines[i] != marker) continue;
        // Header and separator rows first, then the body.
        for (size_t row = i + 3; row < lines.size() && lines[row].compare(0, 1, "|") == 0; ++row) {
            std::vector<std::string> cells;
            // The outer bars go first, or the row would begin with an empty cell: "| `a` | 1 |"
            // becomes "`a` | 1", then the cells "a" and "1".
            std::istringstream in(Trim(lines[row], " |"));
            for (std::string cell; std::getline(in, cell, '|');) cells.push_back(Trim(cell, " `"));
            rows.push_back(cells);
        }
        break;
    }
    return rows;
}

std::string Substitute(std::string text, const std::map<std::string, std::string>& substitutions) {
    // The search goes on behind the inserted value, so a value that contains its own key is not
    // replaced again without end. Keys are taken in sorted order, and a later key is also replaced
    // inside values inserted earlier.
    for (const auto& [from, to] : substitutions) {
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

bool LinesMatch(const std::vector<std::string>& expected, const std::string& actual) {
    return MatchFrom(expected, 0, SplitLines(actual), 0);
}
