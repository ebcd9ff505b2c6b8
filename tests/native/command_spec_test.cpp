// The commands' specs: each description names its fields, the argument text
// read into the record a handler receives, and a spec added here reaching
// the console's warnings and lint with no other code of theirs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_arguments.h"
#include "commands/command_spec.h"
#include "commands/image/pixaloom_image_commands.h"
#include "commands/pixaloom_commands.h"
#include "imaging/image_template.h"
#include "tools/host/scripts/argument_warnings.h"
#include "tools/host/scripts/script_lint.h"

namespace {

std::vector<const CommandSpec*> ProductCommands() {
    std::vector<const CommandSpec*> specs;
    for (const ModuleSpec* module : kProductModules)
        specs.insert(specs.end(), module->commands, module->commands + module->commandCount);
    return specs;
}

// "...(window handle, left, ...) [return ...]": the fields by name, in
// order, and the answer, as hosts show the description.
TEST(CommandSpecTest, EachDescriptionNamesItsFieldsAndItsAnswer) {
    const struct {
        AnswerKind answer;
        const char* tail;
    } answers[] = {{AnswerKind::Color, "[return the color]"},
                   {AnswerKind::Point, "[return the coordinates separated by | ]"},
                   {AnswerKind::Count, "[return the number of pixels]"},
                   {AnswerKind::Checksum, "[return the checksum]"}};
    const std::vector<const CommandSpec*> specs = ProductCommands();
    ASSERT_EQ(8u, specs.size());
    for (const CommandSpec* spec : specs) {
        std::string fields;
        for (int32_t i = 0; i < spec->fieldCount; ++i)
            fields += (i == 0 ? "(" : ", ") + std::string(spec->fields[i].name);
        std::string tail;
        for (const auto& a : answers) {
            if (a.answer == spec->answer) tail = a.tail;
        }
        const std::string description = spec->description;
        EXPECT_NE(std::string::npos, description.find(fields + ") " + tail)) << spec->name;
        EXPECT_EQ(description.size(), description.find(tail) + tail.size()) << spec->name;
        EXPECT_EQ(spec, FindProductCommand(spec->name));
    }
    EXPECT_EQ(nullptr, FindProductCommand("findcolor"));
}

TEST(CommandSpecTest, ArgumentsReadAsTheirKindsIntoTheirMembers) {
    const std::string path = "C:\\my pictures, old\\" + std::string(230, 'p') + ".png";
    CommandArguments a;
    a.x = 5;  // written whole: nothing of an earlier call stays
    ReadArguments(kFindImageExSpec,
                  ("4294967295,-3,\"7\",2147483648,9x,\"" + path + "\",1,0.9,FF").c_str(), &a);
    EXPECT_EQ(0xFFFFFFFFu, a.window);
    EXPECT_EQ(-3, a.rect.left);
    EXPECT_EQ(7, a.rect.top);
    EXPECT_EQ(INT32_MIN, a.rect.right);
    EXPECT_EQ(9, a.rect.bottom);
    EXPECT_EQ(path, a.imagePath) << "a path of more than 15 characters arrives whole";
    EXPECT_EQ(1, a.startFrom);
    EXPECT_EQ(0.9f, a.similarity);
    EXPECT_EQ(0xFF, a.transparentColor);
    EXPECT_EQ(0, a.x);

    // Fields the text does not reach read as empty ones; an empty
    // transparent colour names none.
    ReadArguments(kFindImageExSpec, "1,0,0,9,9,x.png,0,0.5,\"\"", &a);
    EXPECT_EQ(kNoTransparentColor, a.transparentColor);
    ReadArguments(kFindColorExSpec, "1,0,0,9,9,FF0000", &a);
    EXPECT_EQ(0xFF0000, a.color);
    EXPECT_EQ(0.0f, a.similarity);
    ReadArguments(kGetPixelColorSpec, "1,2", &a);
    EXPECT_EQ(2, a.x);
    EXPECT_EQ(0, a.y);
}

// A command only a test build has: a checksum and milliseconds among its
// fields. Its spec alone gives it the warnings and the lint of its kinds.
const FieldSpec kWaitFields[] = {
    {"window handle", FieldKind::Window},
    {"left", FieldKind::Left},
    {"top", FieldKind::Top},
    {"right", FieldKind::Right},
    {"bottom", FieldKind::Bottom},
    {"checksum", FieldKind::Checksum},
    {"timeout", FieldKind::Milliseconds},
};
const CommandSpec kWaitSpec = {
    "WaitForChecksum",
    "Wait for the checksum of area in background window(window handle, left, top, right, "
    "bottom, checksum, timeout) [return the coordinates separated by | ]",
    kWaitFields, 7, AnswerKind::Point};

TEST(CommandSpecTest, AnAddedSpecReachesTheWarningsAndLint) {
    CommandArguments a;
    ReadArguments(kWaitSpec, "1,0,0,9,9,F0000001,2500", &a);
    EXPECT_EQ(0xF0000001u, a.checksum) << "eight digits read back as GetAreaChecksum wrote them";
    EXPECT_EQ(2500, a.milliseconds);

    const CalledCommand wait = {kWaitSpec.name, kWaitSpec.fieldCount, &kWaitSpec};
    std::string said;
    for (const std::string& warning : ArgumentWarnings(wait, "1,9,0,9,9,1A2B3C4G,2.5s"))
        said += warning + "\n";
    EXPECT_EQ(
        "WaitForChecksum: checksum \"1A2B3C4G\" is read as 01A2B3C4: the reading stops at \"G\"\n"
        "WaitForChecksum: timeout \"2.5s\" is read as 2: the reading stops at \".\"\n"
        "WaitForChecksum: right 9 is left 9: the rectangle is empty, the answer is False (right "
        "is exclusive: right 10 takes in column 9)\n",
        said);

    const CommandLookup lookup = [](const std::string& name, CalledCommand* command) {
        if (name == kWaitSpec.name) *command = {name, kWaitSpec.fieldCount, &kWaitSpec};
        return name == kWaitSpec.name;
    };
    const LintReport report = LintScript(
        "WaitForChecksum(1234,0,0,9,9,1A2B3C4D,100) = 12|34\n"
        "WaitForChecksum(<h>,0,0,9,9,100,x) = 00FF00\n",
        "wait.txt", lookup, "WaitForChecksum");
    ASSERT_EQ(3u, report.findings.size());
    EXPECT_EQ(
        "wait.txt:1: warning: WaitForChecksum: window handle \"1234\" looks like a placeholder: "
        "write a handle that PixaloomConsole windows lists, or <h> and give the handle with run "
        "--handle",
        report.findings[0]);
    EXPECT_EQ(
        "wait.txt:2: warning: WaitForChecksum: timeout \"x\" is read as 0: the reading "
        "stops at \"x\"",
        report.findings[1]);
    EXPECT_EQ(
        "wait.txt:2: warning: WaitForChecksum: the answer expected, \"00FF00\", is none "
        "WaitForChecksum gives (x|y, -1|-1, or False): the line can never match",
        report.findings[2]);
}

}  // namespace
