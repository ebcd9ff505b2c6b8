// The console's warnings about arguments that the plug-in reads otherwise
// than they look: each plausible mistake named with how it is read, and no
// warning for a text that reads as it looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/host/scripts/argument_warnings.h"

namespace {

// Joins the warnings into one string, a newline after each, so a single comparison checks their
// number, order and exact wording, and a mismatch prints whole messages. An empty list gives the
// empty string, which the second test relies on to mean no warning.
std::string AllOf(const std::vector<std::string>& warnings) {
    std::string text;
    for (const std::string& warning : warnings) text += warning + "\n";
    return text;
}

// Each row pairs an argument text with the full wording it must give, including the value it is
// read as. Some of those values follow from arithmetic: 99999999999 less 23 times 2^32 leaves
// 1215752191, and 2147483648 less 2^32 leaves -2147483648. FF0000FF is a color instead, so it is
// held at 7FFFFFFF, whose low six digits are FFFFFF. FF00GG stops after four digits, and FF00
// written with six is 00FF00.
TEST(ArgumentWarningsTest, MistakesAreNamedWithHowTheyAreRead) {
    const struct {
        const char* command;
        // Handed to KnownCommand with the name. Too few or too many arguments are judged against
        // this number, and for a name without known arguments, such as Other, it also sets which
        // missing ones are listed by position.
        int count;
        // The raw text, before any splitting, so commas and quotes inside it count: rgb(255,0,0)
        // after five other arguments makes eight, and the color is only its first piece, rgb(255.
        const char* arguments;
        // Where the count is wrong, that warning comes first and those about single arguments
        // follow. A row must list each warning its text gives, since an extra one fails the
        // comparison as surely as a missing one.
        std::vector<std::string> warnings;  // all of them, in order
    } cases[] = {
        {"GetPixelColor",
         3,
         "131348 125 75",
         {"GetPixelColor: takes 3 arguments, the text has 1: x-coordinate missing, read as 0; "
          "y-coordinate missing, read as 0",
          "GetPixelColor: window handle \"131348 125 75\" is read as 131348: the reading stops at "
          "\" \""}},
        {"FindColorEx",
         8,
         "1,0,0,9,9,FF0000,0,0,9",
         {"FindColorEx: takes 8 arguments, the text has 9: the 9th on are ignored",
          "FindColorEx: similarity 0 and the argument after it, 9, look like 0,9 with a decimal "
          "comma: the similarity is read as 0 (every color matches); write 0.9"}},
        {"FindColor",
         6,
         "1,0,0,9,9,#ff0000",
         {"FindColor: color \"#ff0000\" is read as 000000: the reading stops at \"#\""}},
        {"FindColor",
         6,
         "1,0,0,9,9,0x0000FF",
         {"FindColor: color \"0x0000FF\" is read as 0000FF: the 0x is skipped, and the digits are "
          "BBGGRR (FF0000 is blue), not RRGGBB"}},
        {"FindColor",
         6,
         "1,0,0,9,9,rgb(255,0,0)",
         {"FindColor: takes 6 arguments, the text has 8: the 7th on are ignored",
          "FindColor: color \"rgb(255\" is read as 000000: the reading stops at \"r\""}},
        {"FindColor",
         6,
         "1,0,0,9,9,0000 FF",
         {"FindColor: color \"0000 FF\" is read as 000000: the reading stops at \" \""}},
        {"FindColor",
         6,
         "1,0,0,9,9",
         {"FindColor: takes 6 arguments, the text has 5: color missing, read as 000000"}},
        {"FindColor",
         6,
         "1,0,0,9,9,\"\"",
         {"FindColor: color \"\" is empty: read as 000000 (black)"}},
        {"FindColor",
         6,
         "1,0,0,9,9,FF00GG",
         {"FindColor: color \"FF00GG\" is read as 00FF00: the reading stops at \"G\""}},
        {"FindColor",
         6,
         "1,0,0,9,9,FF0000FF",
         {"FindColor: color \"FF0000FF\" is read as FFFFFF: a value beyond 7FFFFFFF is held at "
          "7FFFFFFF, and only the low six digits count"}},
        {"FindColor",
         6,
         "1,0,0,9,9,-1",
         {"FindColor: color \"-1\" is read as -1: a negative color is refused, the answer is "
          "False"}},
        {"FindColorEx",
         8,
         "1,0,0,9,9,FF0000,center,0.9",
         {"FindColorEx: start from \"center\" is read as 0: the reading stops at \"c\" (from the "
          "top-left)"}},
        {"FindColorEx",
         8,
         "1,0,0,9,9,FF0000,2,0.9",
         {"FindColorEx: start from \"2\" is read as 2: only 0 (from the top-left) and 1 (from the "
          "centre) search, the answer is False"}},
        {"FindColorEx",
         8,
         "1,0,0,9,9,FF0000,0,\"0,9\"",
         {"FindColorEx: similarity \"0,9\" is read as 0 (every color matches): the reading stops "
          "at \",\""}},
        {"FindColorEx",
         8,
         "1,0,0,9,9,FF0000,0,\"\"",
         {"FindColorEx: similarity \"\" is empty: read as 0 (every color matches)"}},
        {"FindColorEx",
         8,
         "1,0,0,9,9,FF0000,0,1.5x",
         {"FindColorEx: similarity \"1.5x\" is read as 1.5 (the answer is False): the reading "
          "stops at \"x\"; a similarity runs from 0 to 1"}},
        // A handle beyond 32 bits names another window.
        {"GetPixelColor",
         3,
         "99999999999,1,1",
         {"GetPixelColor: window handle \"99999999999\" is read as 1215752191: beyond 32 bits the "
          "value wraps around, to another window"}},
        {"GetPixelColor",
         3,
         "0x1A2B,1,1",
         {"GetPixelColor: window handle \"0x1A2B\" is read as 0: the reading stops at \"x\" (the "
          "numbers are decimal)"}},
        {"GetPixelColor",
         3,
         "1,2.5,3",
         {"GetPixelColor: x-coordinate \"2.5\" is read as 2: the reading stops at \".\""}},
        {"GetPixelColor",
         3,
         "1,2147483648,3",
         {"GetPixelColor: x-coordinate \"2147483648\" is read as -2147483648: beyond 32 bits the "
          "value wraps around"}},
        {"GetPixelColor",
         3,
         "1,-,3",
         {"GetPixelColor: x-coordinate \"-\" is read as 0: no digits"}},
        {"GetPixelColor",
         3,
         "1,,75",
         {"GetPixelColor: takes 3 arguments, the text has 2: y-coordinate missing, read as 0",
          "GetPixelColor: an empty argument between commas vanishes: the arguments after it move "
          "up one place (\"\" is an empty argument that stays)"}},
        // Commands the console does not know: only the count.
        {"Other", 2, "1,2,3", {"Other: takes 2 arguments, the text has 3: the 3rd on are ignored"}},
        {"Other",
         3,
         "1",
         {"Other: takes 3 arguments, the text has 1: argument 2 missing; argument 3 missing"}},
    };
    // A failing row does not stop the loop, as EXPECT_EQ lets the test go on, so one run shows
    // every row whose wording differs.
    for (const auto& c : cases) {
        // Built in the same form as AllOf gives, a newline after each warning; the two must stay
        // alike or every row fails.
        std::string expected;
        for (const std::string& warning : c.warnings) expected += warning + "\n";
        // The argument text is printed on failure because many rows share a command and count and
        // differ only in it.
        EXPECT_EQ(expected, AllOf(ArgumentWarnings(KnownCommand(c.command, c.count), c.arguments)))
            << c.arguments;
    }
}

// The other side of the test above: forms that are unusual but read in full, so a warning here
// would be a false alarm. They include blanks and tabs around numbers, explicit signs, lower-case
// color digits, quoted numbers, a similarity without its leading zero or with an exponent, and the
// lowest 32-bit value, -2147483648. The two large handles are one value, as 2173894738 less 2^32
// is -2121072558.
TEST(ArgumentWarningsTest, TextsThatReadAsTheyLookGiveNone) {
    const struct {
        const char* command;
        // Matches the number of arguments in the row's text, since a different count would itself
        // give a warning.
        int count;
        const char* arguments;
    } cases[] = {
        {"GetPixelColor", 3, "131348,125,75"},
        {"GetPixelColor", 3, "131348, 125, 75"},
        {"GetPixelColor", 3, "131348 ,\t125 ,75 "},
        {"GetPixelColor", 3, "-5,+3,-2147483648"},
        // Handles above 0x7FFFFFFF, unsigned or signed: the same 32 bits.
        {"GetPixelColor", 3, "2173894738,1,1"},
        {"GetPixelColor", 3, "-2121072558,1,1"},
        {"FindColor", 6, "1,0,0,240,160,FF0000"},
        {"FindCenterColor", 6, "1,-3,-3,240,160, ff0000 "},
        {"FindColor", 6, "1,0,0,240,160,0"},
        {"FindColorEx", 8, "1,0,0,9,9,FF0000,1,0.9"},
        {"FindColorEx", 8, "1,0,0,9,9,FF0000,0,1.0"},
        {"FindColorEx", 8, "1,0,0,9,9,FF0000,0,.5"},
        {"FindColorEx", 8, "1,0,0,9,9,FF0000,0,9e-1"},
        {"FindColorEx", 8, "\"1\",\"0\",0,9,9,FF0000,0,1"},
        {"Other", 2, "a,b"},
    };
    // The expected side is the empty string, so when a warning does appear the failure shows its
    // full text.
    for (const auto& c : cases) {
        EXPECT_EQ("", AllOf(ArgumentWarnings(KnownCommand(c.command, c.count), c.arguments)))
            << c.arguments;
    }
}

}  // namespace
