// Reads the examples out of the guides' Markdown, so that tests run them.
// Examples are fenced blocks whose info string names a language and then
// what the block is, e.g. "```text calls"; checked tables follow a line
// "<!-- checked: NAME -->".
#pragma once

#include <map>
#include <string>
#include <vector>

struct FencedBlock {
    std::vector<std::string> info;   // the info string's words: language, kind, more
    std::vector<std::string> lines;  // without the fences
    int firstLine;                   // 1-based line of the opening fence
};

std::vector<FencedBlock> FencedBlocks(const std::string& markdown);

// The blocks whose info string's second word is `kind`.
std::vector<FencedBlock> BlocksOfKind(const std::string& markdown, const std::string& kind);

// The body rows of the table after "<!-- checked: NAME -->", each a list of
// cells without surrounding blanks and backticks. Empty when there is none.
std::vector<std::vector<std::string>> CheckedTable(const std::string& markdown,
                                                   const std::string& name);

// `text` with every key of `substitutions` replaced by its value.
std::string Substitute(std::string text, const std::map<std::string, std::string>& substitutions);

// Whether `actual` (text of lines) matches `expected`, line by line, with
// runs of blanks counting as one and an expected line "..." standing for
// any number of lines.
bool LinesMatch(const std::vector<std::string>& expected, const std::string& actual);

// The lines of a text; a last line without a line break counts.
std::vector<std::string> SplitLines(const std::string& text);
