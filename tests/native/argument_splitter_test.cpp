#include "commands/argument_splitter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kNotWritten = "<not written>";

// Splits into `count` fields pre-filled with a marker, so that a field the
// splitter never reached can be told from an empty one.
std::vector<std::string> Split(const char* text, int count) {
    std::vector<ArgumentField> fields(count);
    for (ArgumentField& f : fields) std::strcpy(f.text, kNotWritten);
    SplitArguments(text, fields.data(), count);
    std::vector<std::string> out;
    for (const ArgumentField& f : fields) out.emplace_back(f.text);
    return out;
}

struct SplitCase {
    const char* text;
    std::vector<std::string> fields;
};

TEST(SplitArguments, FormatRules) {
    const std::string n = kNotWritten;
    const SplitCase cases[] = {
        {"10,20,30", {"10", "20", "30"}},
        {"10,20,30,40", {"10", "20", "30"}},
        {"10,20", {"10", "20", n}},
        {"10,,30", {"10", "30", n}},
        {"10,,,40", {"10", "", "40"}},
        {",20,30", {"20", "30", n}},
        {"\"a,b\",20,30", {"a,b", "20", "30"}},
        {"\"a\"b,c", {"a", "b", "c"}},
        {"\"a\",,b", {"a", "b", n}},
        {"\"a,b", {"a,b", n, n}},
        {"10,\"\",30", {"10", "", "30"}},
        {"10,", {"10", "", n}},
        {"", {"", n, n}},
        {" 10 ,20,30", {" 10 ", "20", "30"}},
        {"a\"b,c,d", {"a\"b", "c", "d"}},
        {"\"\"", {"", "", n}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(Split(c.text, 3), c.fields) << "text: " << c.text;
    }
}

TEST(SplitArguments, EightFieldsOrThree) {
    const char* text = "1,2,3,4,5,FF0000,1,0.9";
    EXPECT_EQ(Split(text, 8),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "FF0000", "1", "0.9"}));
    EXPECT_EQ(Split(text, 3), (std::vector<std::string>{"1", "2", "3"}));
}

// A field's text is cut to 15 characters; no byte beyond its 16 is written.
TEST(SplitArguments, LongFieldsStayInsideTheirSixteenBytes) {
    struct Guarded {
        ArgumentField fields[2];
        unsigned char guard[16];
    } g;
    std::memset(&g, 0x5A, sizeof(g));
    const std::string longText = std::string(100, 'x') + ",\"" + std::string(40, 'y');
    SplitArguments(longText.c_str(), g.fields, 2);
    EXPECT_STREQ(g.fields[0].text, std::string(15, 'x').c_str());
    EXPECT_STREQ(g.fields[1].text, std::string(15, 'y').c_str());
    for (unsigned char b : g.guard) ASSERT_EQ(b, 0x5A);
}

// Slots of their own sizes follow the same rules: a quoted path of 259
// bytes with commas and spaces arrives whole between 16-byte fields, and a
// longer one is cut to its slot, no byte beyond it written.
TEST(SplitArguments, SlotsOfTheirOwnSizes) {
    struct Guarded {
        char handle[16];
        char path[261];
        char similarity[16];
        unsigned char guard[16];
    } g;
    const FieldSlot slots[] = {{g.handle, sizeof(g.handle)},
                               {g.path, sizeof(g.path)},
                               {g.similarity, sizeof(g.similarity)}};
    const std::string folder = "C:\\my pictures, old\\";
    const std::string path = folder + std::string(259 - folder.size(), 'p');
    for (const auto& [text, expected] :
         {std::pair{path, path}, std::pair{path + "qq", path + "q"}}) {
        std::memset(&g, 0x5A, sizeof(g));
        SplitArgumentsInto(("123,\"" + text + "\",0.9").c_str(), slots, 3);
        EXPECT_STREQ("123", g.handle);
        EXPECT_EQ(expected, std::string(g.path));
        EXPECT_STREQ("0.9", g.similarity);
        for (unsigned char b : g.guard) ASSERT_EQ(b, 0x5A);
    }
}

}  // namespace
