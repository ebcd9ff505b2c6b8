// PixaloomConsole selftest as a user runs it: its windows in its own
// process, each read through the plug-in and set beside the screen. Here,
// under Wine, the rows of windows that paint into their pictures match, and
// the parent's rows over a child show Wine's known gap as such, at 96 and
// at 144 dots per inch (the case labelled dpi144, run in a test bed of its own).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/console_process.h"
#include "tests/support/dpi_awareness.h"

namespace {

// Each table's rows, by the kind's line above them.
std::map<std::string, std::vector<std::string>> Tables(const std::string& out) {
    std::map<std::string, std::vector<std::string>> tables;
    std::istringstream lines(out);
    std::string line, kind;
    while (std::getline(lines, line)) {
        if (line.empty()) {
            kind.clear();
        } else if (kind.empty()) {
            kind = line;
            tables[kind];
        } else {
            tables[kind].push_back(line);
        }
    }
    return tables;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string TempFolder() {
    char temp[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof(temp), temp);
    return std::string(temp, length < sizeof(temp) ? length : 0);
}

// The files in the temporary folder whose names start with the selftest's.
int SelftestFiles() {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((TempFolder() + "PixaloomSelftest-*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do ++count;
    while (FindNextFileA(find, &found));
    FindClose(find);
    return count;
}

// Runs the selftest and checks the rows that must match here. Its template
// goes to a file of its own, gone afterwards: a user's file of the name it
// once used stays as it was.
void ExpectPlainRowsMatch() {
    const std::string users = TempFolder() + "PixaloomSelftest.bmp";
    const std::string kept = "a user's own picture";
    FILE* file = std::fopen(users.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs(kept.c_str(), file);
    std::fclose(file);
    const int filesBefore = SelftestFiles();

    const ProcessOutcome outcome = RunConsoleProgram("selftest");
    EXPECT_EQ(0u, outcome.code) << outcome.out << outcome.err;
    EXPECT_EQ("", outcome.err);
    char read[64] = {};
    file = std::fopen(users.c_str(), "rb");
    ASSERT_NE(nullptr, file);
    std::fread(read, 1, sizeof(read) - 1, file);
    std::fclose(file);
    DeleteFileA(users.c_str());
    EXPECT_EQ(kept, read);
    EXPECT_EQ(filesBefore, SelftestFiles());
    EXPECT_NE(std::string::npos,
              outcome.out.find("written to " + TempFolder() + "PixaloomSelftest-"))
        << outcome.out;
    const auto tables = Tables(outcome.out);

    // Every row of these kinds matches: the bands, a row a quarter, and in
    // the first two FindImage of the screen's pixels across a band's edge,
    // found where the screen shows them.
    const struct {
        const char* kind;
        size_t rows;
    } matching[] = {
        {"plain window, drawn in WM_PAINT and WM_PRINTCLIENT", 5},
        {"layered window, opaque", 5},
        {"plain window, DPI-unaware", 4},
        {"plain window, system DPI-aware", 4},
        {"plain window, per-monitor DPI-aware", 4},
    };
    for (const auto& m : matching) {
        ASSERT_EQ(1u, tables.count(m.kind)) << m.kind << "\n" << outcome.out;
        const std::vector<std::string>& rows = tables.at(m.kind);
        EXPECT_EQ(m.rows, rows.size()) << m.kind;
        for (const std::string& row : rows) EXPECT_TRUE(EndsWith(row, " match")) << row;
        if (m.rows == 5) {
            EXPECT_NE(std::string::npos, rows[4].find(",30,84,90,96,PixaloomSelftest-")) << rows[4];
            EXPECT_NE(std::string::npos, rows[4].find(".bmp) = 54|84 ")) << rows[4];
        }
    }
    // The children's own rows, and the plain window beside them, match; the
    // plain window over a child reads its own bands, which Wine paints
    // without the child.
    const char kChildGap[] =
        "differs, as Wine does: child windows are left out of a parent's picture";
    for (const char* kind :
         {"plain window holding a bordered EDIT", "plain window holding a LISTBOX"}) {
        ASSERT_EQ(1u, tables.count(kind)) << kind << "\n" << outcome.out;
        const std::vector<std::string>& rows = tables.at(kind);
        ASSERT_EQ(3u, rows.size()) << kind;
        EXPECT_TRUE(EndsWith(rows[0], " match")) << rows[0];
        EXPECT_TRUE(EndsWith(rows[1], kChildGap)) << rows[1];
        EXPECT_TRUE(EndsWith(rows[2], " match")) << rows[2];
    }
    // Whatever differs, differs as Wine is known to.
    for (const auto& table : tables) {
        for (const std::string& row : table.second)
            EXPECT_FALSE(EndsWith(row, " differs")) << table.first << ": " << row;
    }
    // One sentence, the Wine rows named as such.
    const std::string last = outcome.out.substr(outcome.out.rfind("\nverdict: ") + 1);
    EXPECT_EQ(0u, last.find("verdict: the plug-in read what the screen shows at ")) << last;
    EXPECT_NE(std::string::npos,
              last.find(" differ where Wine is known to draw pictures otherwise"))
        << last;
    EXPECT_EQ(last.size() - 2, last.find(".\n")) << last;
}

TEST(SelftestTest, PlainWindowRowsMatchAndWinesGapsAreNamed) { ExpectPlainRowsMatch(); }

// On a desktop of 144 dots per inch, the windows of every awareness too.
TEST(SelftestTest, DpiPlainWindowRowsMatch) {
    ASSERT_EQ(144, SystemDpi()) << "runs in a test bed of 144 dots per inch";
    ExpectPlainRowsMatch();
}

}  // namespace
