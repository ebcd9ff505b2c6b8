// How `PixaloomConsole run` reads a line of a script.
#include <gtest/gtest.h>

#include "tools/host/script_line.h"

namespace {

TEST(ScriptLineTest, NameThenArgumentTextAsWritten) {
    const struct {
        const char* line;
        const char* name;
        const char* arguments;
    } calls[] = {
        {"GetPixelColor 123,10,20", "GetPixelColor", "123,10,20"},
        {"  FindColor \t 1,0,0,10,10,FF0000", "FindColor", "1,0,0,10,10,FF0000"},
        // Quotes, inner and trailing blanks and '#' belong to the argument text.
        {"FindColorEx 1,0,0,9,9,\"\", 0.9 ", "FindColorEx", "1,0,0,9,9,\"\", 0.9 "},
        {"FindColor 1,0,0,9,9,#FF0000", "FindColor", "1,0,0,9,9,#FF0000"},
        {"GetPixelColor 1,2,3\r", "GetPixelColor", "1,2,3"},
        {"GetPixelColor", "GetPixelColor", ""},
        {"GetPixelColor   \r", "GetPixelColor", ""},
        // As the guides write calls, with or without the result shown.
        {"GetPixelColor(<h>,125,75)", "GetPixelColor", "<h>,125,75"},
        {"  FindColor(<h>,0,0,240,160,FF0000) = 200|20\r", "FindColor", "<h>,0,0,240,160,FF0000"},
        {"FindColorEx(1,0,0,9,9,\"(\",\")\") ", "FindColorEx", "1,0,0,9,9,\"(\",\")\""},
        {"GetPixelColor()", "GetPixelColor", ""},
        // A parenthesis after a blank belongs to the argument text.
        {"GetPixelColor (1,2)", "GetPixelColor", "(1,2)"},
    };
    for (const auto& c : calls) {
        const ScriptLine parsed = ParseScriptLine(c.line);
        EXPECT_TRUE(parsed.isCall) << c.line;
        EXPECT_EQ(c.name, parsed.name) << c.line;
        EXPECT_EQ(c.arguments, parsed.arguments) << c.line;
    }
}

TEST(ScriptLineTest, BlankLinesAndCommentsAreNoCalls) {
    for (const char* line : {"", "   ", "\t", "\r", "# a comment", "   # indented comment", "#"}) {
        EXPECT_FALSE(ParseScriptLine(line).isCall) << "[" << line << "]";
        EXPECT_EQ("", ParseScriptLine(line).problem) << "[" << line << "]";
    }
}

TEST(ScriptLineTest, ParenthesisedCallWithoutItsEndIsAProblem) {
    for (const char* line : {"GetPixelColor(1,2", "GetPixelColor(1,2) 3", "GetPixelColor(1,2) == x)x"}) {
        const ScriptLine parsed = ParseScriptLine(line);
        EXPECT_FALSE(parsed.isCall) << line;
        EXPECT_NE(std::string::npos, parsed.problem.find("closing ')'")) << line;
    }
}

TEST(ScriptLineTest, ByteOrderMarkGoesOnlyAtTheStart) {
    EXPECT_EQ("GetPixelColor 1,2,3\n", WithoutByteOrderMark("\xEF\xBB\xBFGetPixelColor 1,2,3\n"));
    EXPECT_EQ("a\xEF\xBB\xBF", WithoutByteOrderMark("a\xEF\xBB\xBF"));
    EXPECT_EQ("\xEF\xBB", WithoutByteOrderMark("\xEF\xBB"));
}

}  // namespace
