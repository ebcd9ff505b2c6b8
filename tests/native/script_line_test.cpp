// How `PixaloomConsole run` reads a line of a script.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/host/scripts/script_line.h"
#include "tools/host/scripts/script_text.h"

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
        // As the guides write calls (with the result shown: ExpectedAnswers).
        {"GetPixelColor(<h>,125,75)", "GetPixelColor", "<h>,125,75"},
        {"FindColorEx(1,0,0,9,9,\"(\",\")\") ", "FindColorEx", "1,0,0,9,9,\"(\",\")\""},
        {"GetPixelColor()", "GetPixelColor", ""},
        // A parenthesis after a blank belongs to the argument text.
        {"GetPixelColor (1,2)", "GetPixelColor", "(1,2)"},
        // A '=' in the arguments that no blank precedes starts no expectation.
        {"Cmd a=b,\"c=\"", "Cmd", "a=b,\"c=\""},
    };
    for (const auto& c : calls) {
        const ScriptLine parsed = ParseScriptLine(c.line);
        EXPECT_TRUE(parsed.isCall) << c.line;
        EXPECT_EQ(c.name, parsed.name) << c.line;
        EXPECT_EQ(c.arguments, parsed.arguments) << c.line;
        EXPECT_FALSE(parsed.expects) << c.line;
    }
}

// "= EXPECTED" after either form, as the inspector copies calls and the
// guides show them.
TEST(ScriptLineTest, ExpectedAnswers) {
    const struct {
        const char* line;
        const char* name;
        const char* arguments;
        const char* expected;
    } calls[] = {
        {"GetPixelColor(131348,45,45) = 404430", "GetPixelColor", "131348,45,45", "404430"},
        {"  FindColor(<h>,0,0,240,160,FF0000) = 200|20\r", "FindColor", "<h>,0,0,240,160,FF0000",
         "200|20"},
        {"GetPixelColor(1,2,3)=False", "GetPixelColor", "1,2,3", "False"},
        {"GetPixelColor 0,125,75 = 000000", "GetPixelColor", "0,125,75", "000000"},
        {"GetPixelColor\t0, 125, 75 \t=\t000000 ", "GetPixelColor", "0, 125, 75", "000000"},
        {"FindColorEx 1,0,0,9,9,\"a=b\",1 = -1|-1", "FindColorEx", "1,0,0,9,9,\"a=b\",1", "-1|-1"},
        {"GetPixelColor = False", "GetPixelColor", "", "False"},
        // The console's own output pasted back: what was expected.
        {"FindColor(<h>,0,0,240,160,FF0000) = 120|70  match", "FindColor", "<h>,0,0,240,160,FF0000",
         "120|70"},
        {"GetPixelColor(1,2,3) = 100201  MISMATCH, expected 000000\r", "GetPixelColor", "1,2,3",
         "000000"},
        {"GetPixelColor 1,2,3 = 100201 \t MISMATCH, expected  000000 ", "GetPixelColor", "1,2,3",
         "000000"},
        // Other words after the answer are the answer expected, as written.
        {"GetPixelColor(1,2,3) = 100201 matched", "GetPixelColor", "1,2,3", "100201 matched"},
        {"GetPixelColor(1,2,3) = 100201  MISMATCH, expected", "GetPixelColor", "1,2,3",
         "100201  MISMATCH, expected"},
    };
    for (const auto& c : calls) {
        const ScriptLine parsed = ParseScriptLine(c.line);
        EXPECT_TRUE(parsed.isCall) << c.line;
        EXPECT_TRUE(parsed.expects) << c.line;
        EXPECT_EQ(c.name, parsed.name) << c.line;
        EXPECT_EQ(c.arguments, parsed.arguments) << c.line;
        EXPECT_EQ(c.expected, parsed.expected) << c.line;
    }
    for (const char* line : {"GetPixelColor(1,2,3) =", "GetPixelColor 1,2,3 =  \r"}) {
        const ScriptLine parsed = ParseScriptLine(line);
        EXPECT_FALSE(parsed.isCall) << line;
        EXPECT_NE(std::string::npos, parsed.problem.find("nothing after '='")) << line;
    }
}

// Only the whole answer matches, letters in either case.
TEST(ScriptLineTest, AnswerMatchesOnlyAsAWhole) {
    const struct {
        const char* answer;
        const char* expected;
        bool matches;
    } cases[] = {
        {"F01818", "f01818", true},  {"False", "false", true},   {"12|34", "12|34", true},
        {"F01818", "F0181", false},  {"12|34", "12|3", false},   {"12|3", "12|34", false},
        {"200|20", "200|21", false}, {"False", "False ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.matches, AnswerMatches(c.answer, c.expected))
            << c.answer << " = " << c.expected;
}

TEST(ScriptLineTest, BlankLinesAndCommentsAreNoCalls) {
    for (const char* line :
         {"", "   ", "\t", "\r", "# a comment", "   # indented comment", "#", "\x1A", "\x1A\r"}) {
        EXPECT_FALSE(ParseScriptLine(line).isCall) << "[" << line << "]";
        EXPECT_EQ("", ParseScriptLine(line).problem) << "[" << line << "]";
    }
}

TEST(ScriptLineTest, ParenthesisedCallWithoutItsEndIsAProblem) {
    for (const char* line :
         {"GetPixelColor(1,2", "GetPixelColor(1,2) 3", "GetPixelColor(1,2) == x)x"}) {
        const ScriptLine parsed = ParseScriptLine(line);
        EXPECT_FALSE(parsed.isCall) << line;
        EXPECT_NE(std::string::npos, parsed.problem.find("closing ')'")) << line;
    }
}

// CR LF, LF and CR alone each end a line, mixed too; the last line needs none.
TEST(ScriptTextTest, LinesEndInCrLfLfOrCr) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n\r\na", {"", "", "a"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a", {"a"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        std::vector<std::string> lines;
        for (size_t at = 0; at < text.size();) lines.push_back(NextScriptLine(text, &at));
        EXPECT_EQ(c.lines, lines) << testing::PrintToString(text);
    }
}

// The text with a byte-order mark, as Windows saves "Unicode" files.
std::string Utf16le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Text as editors on Windows save it: UTF-8 with or without its mark, ANSI,
// UTF-16 with its mark either way round; the rest refused with the reason.
TEST(ScriptTextTest, EncodingsReadOrRefused) {
    const std::string line = "GetPixelColor 1,2,3\r\n# gr\xC3\xBCn \xF0\x9F\x98\x80\n";
    const std::string utf16le = Utf16le(u"GetPixelColor 1,2,3\r\n# gr\u00FCn \U0001F600\n");
    std::string utf16be = utf16le;
    for (size_t i = 0; i + 1 < utf16be.size(); i += 2) std::swap(utf16be[i], utf16be[i + 1]);
    const struct {
        const char* name;
        std::string bytes;
        std::string text;     // when read
        std::string problem;  // the start of the reason, when refused
    } cases[] = {
        {"UTF-8", line, line, ""},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + line, line, ""},
        {"a mark only at the start", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF", ""},
        {"ANSI", "# gr\xFCn\n", "# gr\xFCn\n", ""},
        {"UTF-16 little endian", utf16le, line, ""},
        {"UTF-16 big endian", utf16be, line, ""},
        {"UTF-16 mark only", "\xFF\xFE", "", ""},
        {"UTF-16 cut short", utf16le.substr(0, 5), "", "UTF-16 cut short"},
        {"UTF-16 lone high surrogate", std::string("\xFF\xFE\x3D\xD8G\0", 6), "",
         "not UTF-16: an unpaired surrogate at byte 2"},
        {"UTF-16 lone low surrogate", std::string("\xFF\xFE\x00\xDE", 4), "",
         "not UTF-16: an unpaired surrogate"},
        {"UTF-16 NUL", std::string("\xFF\xFEG\0\0\0", 6), "", "holds a NUL character at byte 4"},
        {"UTF-32", std::string("\xFF\xFE\0\0G\0\0\0", 8), "", "saved as UTF-32; save it as"},
        {"UTF-32 big endian", std::string("\0\0\xFE\xFF\0\0\0G", 8), "", "saved as UTF-32"},
        {"UTF-16 without its mark", std::string("G\0e\0", 4), "",
         "holds NUL bytes (from byte 1): UTF-16 without a byte-order mark"},
    };
    for (const auto& c : cases) {
        std::string text = "unchanged";
        const std::string problem = DecodeScriptText(c.bytes, &text);
        if (c.problem.empty()) {
            EXPECT_EQ("", problem) << c.name;
            EXPECT_EQ(c.text, text) << c.name;
        } else {
            EXPECT_EQ(0u, problem.find(c.problem)) << c.name << ": " << problem;
        }
    }
    EXPECT_TRUE(StartsAsUtf16(utf16le));
    EXPECT_TRUE(StartsAsUtf16(utf16be));
    EXPECT_FALSE(StartsAsUtf16(line));
}

}  // namespace
