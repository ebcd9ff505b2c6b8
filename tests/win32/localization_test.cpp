// The descriptions localised at load from the INI file beside the module:
// the real DLL, copied into a folder of its own for each test.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/win32_owners.h"
#include "plugin/localization_file.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/scratch_folder.h"

namespace {

// The plug-in description, then the command descriptions: the order in which
// the module looks them up and adds them.
const std::vector<std::string> kBuiltInTexts = {
    "Get/Find color in background window",
    "Get pixel color in background window(window handle, x-coordinate, y-coordinate) [return "
    "the color]",
    "Find color in background window(window handle, left, top, right, bottom, color) [return "
    "the coordinates separated by | ]",
    "Find color in background window from center point(window handle, left, top, right, "
    "bottom, color) [return the coordinates separated by | ]",
    "Find fuzzy color in background window(window handle, left, top, right, bottom, color, "
    "start from, similarity) [return the coordinates separated by | ]",
};
const char* const kCommandNames[] = {"GetPixelColor", "FindColor", "FindCenterColor",
                                     "FindColorEx"};
constexpr int kFindColor = 2;  // its description's index in kBuiltInTexts

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The line the module adds for a text without '='.
std::string AddedLine(const std::string& text) {
    return Quoted(text) + "=" + Quoted(text) + "\r\n";
}

// The entry of built-in text `index` with that value.
std::string Entry(size_t index, const std::string& value) {
    return Quoted(kBuiltInTexts[index]) + "=" + value + "\r\n";
}

// Section "language" with one entry for each built-in text, in their order.
std::string LanguageSection(const std::vector<std::string>& values) {
    std::string file = "[language]\r\n";
    for (size_t i = 0; i < values.size(); ++i) file += Entry(i, values[i]);
    return file;
}

std::vector<std::string> AddedValues() {
    std::vector<std::string> values;
    for (const std::string& text : kBuiltInTexts) values.push_back(Quoted(text));
    return values;
}

// The file as the first load writes it.
std::string FileOfBuiltInTexts() { return LanguageSection(AddedValues()); }

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Wine's profile functions keep a file's contents in the process and read the
// file again only when its last-write time has changed, so a file rewritten
// within one tick of the clock would look unchanged. Each file written here
// gets a last-write time of its own, long past.
void WriteTranslatorsFile(const std::string& path, const std::string& bytes) {
    static ULONGLONG seconds = 0;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    HANDLE opened = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, opened);
    const OwnedHandle file(opened);
    const ULONGLONG ticks = 125911584000000000ULL + ++seconds * 10000000ULL;  // from 2000-01-01
    const FILETIME time = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    EXPECT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &time));
}

std::vector<std::string> NonBlankLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Loads the plug-in from `path`, gives its five descriptions in the order of
// kBuiltInTexts, and unloads it. The command names never change.
std::vector<std::string> LoadDescriptions(const std::string& path) {
    PluginUnderTest plugin(path);
    if (!plugin.loaded()) {
        ADD_FAILURE() << plugin.error();
        return {};
    }
    std::vector<std::string> texts = {plugin.exports().getPluginDescription()};
    for (int32_t i = 0; i < 4; ++i) {
        const HostCommand* command = plugin.exports().getCommand(i);
        EXPECT_STREQ(kCommandNames[i], command->name);
        texts.push_back(command->description);
    }
    return texts;
}

std::vector<std::string> BuiltInWith(int index, const std::string& text) {
    std::vector<std::string> texts = kBuiltInTexts;
    texts[index] = text;
    return texts;
}

class LocalizationTest : public testing::Test {
protected:
    // Puts a copy of the built DLL at `path`.
    static void CopyPlugin(const std::string& path) {
        ASSERT_TRUE(CopyFileA((ProgramFolder() + "Pixaloom.dll").c_str(), path.c_str(), TRUE))
            << path;
    }
    void SetUp() override { CopyPlugin(dll_); }

    ScratchFolder folder_{L"pixaloom-localization"};
    const std::string dll_ = folder_.path() + "\\Pixaloom.dll";
    const std::string ini_ = folder_.path() + "\\Pixaloom.ini";
};

TEST_F(LocalizationTest, FirstLoadAddsEveryTextAndTheSecondChangesNothing) {
    EXPECT_EQ(LoadDescriptions(dll_), kBuiltInTexts);
    const std::string written = ReadBytes(ini_);
    EXPECT_EQ(written, FileOfBuiltInTexts());

    EXPECT_EQ(LoadDescriptions(dll_), kBuiltInTexts);
    EXPECT_EQ(ReadBytes(ini_), written);
}

TEST_F(LocalizationTest, TranslationBecomesTheDescriptionAtTheNextLoad) {
    EXPECT_EQ(LoadDescriptions(dll_), kBuiltInTexts);
    const std::string long5000 = [] {
        std::string text;
        for (int i = 0; i < 5000; ++i) text += static_cast<char>('a' + i % 26);
        return text;
    }();
    const struct {
        std::string value;
        std::string description;
    } cases[] = {
        {"Farbe im Hintergrundfenster suchen", "Farbe im Hintergrundfenster suchen"},
        {"a\xA1\xFE"
         "b\xA1\xFE\xA1\xFE"
         "c\xA1\xFE",
         "a=b==c="},
        {"x=y", "x=y"},
        {"\"in quotes\"", "in quotes"},
        {"\xA1\xA1\xFE\xFE", "\xA1=\xFE"},
        {long5000, long5000.substr(0, 4095)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.substr(0, 40));
        std::vector<std::string> values = AddedValues();
        values[kFindColor] = c.value;
        const std::string file = LanguageSection(values);
        WriteTranslatorsFile(ini_, file);
        EXPECT_EQ(LoadDescriptions(dll_), BuiltInWith(kFindColor, c.description));
        EXPECT_EQ(ReadBytes(ini_), file);  // nothing was missing
    }
}

TEST_F(LocalizationTest, EmptiedValueCountsAsMissing) {
    for (const char* emptied : {"", "   ", "\"\""}) {
        SCOPED_TRACE(emptied);
        std::vector<std::string> values = AddedValues();
        values[kFindColor] = emptied;
        WriteTranslatorsFile(ini_, LanguageSection(values));
        EXPECT_EQ(LoadDescriptions(dll_), kBuiltInTexts);
        EXPECT_EQ(ReadBytes(ini_), FileOfBuiltInTexts());
    }
}

TEST_F(LocalizationTest, TranslatorsFileKeepsEverythingElse) {
    const std::string translation = "Farbe im Hintergrundfenster suchen";
    const std::string before =
        "; Pixaloom, deutsch\r\n\r\n[other]\r\nsetting=1\r\n\r\n[language]\r\n; Befehle\r\n";
    const std::string middle = Entry(1, Quoted(kBuiltInTexts[1])) + Entry(kFindColor, translation) +
                               Entry(3, Quoted(kBuiltInTexts[3]));
    const std::string after = "; end of texts\r\n\r\n[tail]\r\nlast=2\r\n";

    // Complete: nothing is written, every byte stays.
    const std::string complete = before + Entry(0, Quoted(kBuiltInTexts[0])) + middle +
                                 Entry(4, Quoted(kBuiltInTexts[4])) + after;
    WriteTranslatorsFile(ini_, complete);
    EXPECT_EQ(LoadDescriptions(dll_), BuiltInWith(kFindColor, translation));
    EXPECT_EQ(ReadBytes(ini_), complete);

    // Two entries missing: they are added at the end of the section and
    // nothing else changes (but blank lines: Wine drops them whenever it
    // rewrites a profile file).
    WriteTranslatorsFile(ini_, before + middle + after);
    EXPECT_EQ(LoadDescriptions(dll_), BuiltInWith(kFindColor, translation));
    const std::string added = AddedLine(kBuiltInTexts[0]) + AddedLine(kBuiltInTexts[4]);
    const std::string end = "; end of texts\r\n";
    EXPECT_EQ(NonBlankLines(ReadBytes(ini_)),
              NonBlankLines(before + middle + end + added + after.substr(end.size())));
}

// Wine grants root any write to a file or folder whose read-only attribute is
// set, so the file is held open without write sharing instead, as an editor
// might hold it.
TEST_F(LocalizationTest, FileThatCannotBeWrittenIsReadAndTriedAgainNextLoad) {
    const std::string translation = "Farbe im Hintergrundfenster suchen";
    const std::string file = "[language]\r\n" + Entry(kFindColor, translation);
    WriteTranslatorsFile(ini_, file);
    HANDLE opened = CreateFileA(ini_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, opened);
    OwnedHandle held(opened);
    EXPECT_EQ(LoadDescriptions(dll_), BuiltInWith(kFindColor, translation));
    held = OwnedHandle();
    EXPECT_EQ(ReadBytes(ini_), file);

    EXPECT_EQ(LoadDescriptions(dll_), BuiltInWith(kFindColor, translation));
    EXPECT_EQ(ReadBytes(ini_), file + AddedLine(kBuiltInTexts[0]) + AddedLine(kBuiltInTexts[1]) +
                                   AddedLine(kBuiltInTexts[3]) + AddedLine(kBuiltInTexts[4]));
}

TEST_F(LocalizationTest, FileThatCannotBeMadeLeavesTheBuiltInTexts) {
    ASSERT_TRUE(CreateDirectoryA(ini_.c_str(), nullptr));
    EXPECT_EQ(LoadDescriptions(dll_), kBuiltInTexts);
    ASSERT_TRUE(RemoveDirectoryA(ini_.c_str()));
    EXPECT_EQ(LoadDescriptions(dll_), kBuiltInTexts);
    EXPECT_EQ(ReadBytes(ini_), FileOfBuiltInTexts());
}

// A module without an extension gets ".ini" appended to its whole name, even
// in a folder with a '.' in its name; nothing is written beside that folder.
TEST_F(LocalizationTest, ModulePathWithoutExtension) {
    const std::string plain = folder_.path() + "\\Pixaloom";
    CopyPlugin(plain);
    // A trailing '.' keeps the loader from adding ".dll".
    EXPECT_EQ(LoadDescriptions(plain + "."), kBuiltInTexts);
    EXPECT_EQ(ReadBytes(plain + ".ini"), FileOfBuiltInTexts());

    const std::string dotted = folder_.path() + "\\Host.v2\\";
    ASSERT_TRUE(CreateDirectoryA(dotted.c_str(), nullptr));
    CopyPlugin(dotted + "Pixaloom");
    EXPECT_EQ(LoadDescriptions(dotted + "Pixaloom."), kBuiltInTexts);
    EXPECT_EQ(ReadBytes(dotted + "Pixaloom.ini"), FileOfBuiltInTexts());
    EXPECT_FALSE(Exists(folder_.path() + "\\Host.ini"));
}

// Files a translator's editor or a crash may leave behind. Whatever they
// hold, the load succeeds and the file loses nothing: a file that is not
// text is only read, and a text file only gains the missing entries.
std::string Noise(size_t size) {
    std::string bytes;
    uint32_t state = 20261223;
    while (bytes.size() < size) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 16);
    }
    return bytes;
}

TEST_F(LocalizationTest, BinaryFileIsReadButNeverRewritten) {
    const std::string translated = "[language]\r\n" + Entry(kFindColor, "Translated") + "\r\n";
    const struct {
        std::string bytes;
        std::vector<std::string> descriptions;
    } cases[] = {
        {Noise(3000), kBuiltInTexts},
        {translated + Noise(3000), BuiltInWith(kFindColor, "Translated")},
        {Noise(3000) + "\r\n" + translated, BuiltInWith(kFindColor, "Translated")},
        {translated + std::string("\0\0\0", 3), BuiltInWith(kFindColor, "Translated")},
    };
    for (const auto& c : cases) {
        WriteTranslatorsFile(ini_, c.bytes);
        EXPECT_EQ(LoadDescriptions(dll_), c.descriptions);
        EXPECT_EQ(ReadBytes(ini_), c.bytes);
    }
}

TEST_F(LocalizationTest, TruncatedFileKeepsItsBytesAndGainsTheMissingEntries) {
    const std::string whole = FileOfBuiltInTexts();
    for (size_t cut : {size_t{5}, size_t{30}, whole.size() / 2}) {
        SCOPED_TRACE(cut);
        const std::string truncated = whole.substr(0, cut);
        WriteTranslatorsFile(ini_, truncated);
        EXPECT_EQ(LoadDescriptions(dll_), kBuiltInTexts);
        const std::string after = ReadBytes(ini_);
        EXPECT_EQ(after.substr(0, truncated.size()), truncated);
        for (const std::string& text : kBuiltInTexts) {
            EXPECT_NE(after.find(AddedLine(text)), std::string::npos) << text;
        }
    }
    // Cut before the last value's closing quote: that value is read as it
    // stands, its opening quote with it, and nothing is missing to be added.
    const std::string cutValue = whole.substr(0, whole.size() - 3);
    WriteTranslatorsFile(ini_, cutValue);
    EXPECT_EQ(LoadDescriptions(dll_), BuiltInWith(4, "\"" + kBuiltInTexts[4]));
    EXPECT_EQ(ReadBytes(ini_), cutValue);
}

TEST_F(LocalizationTest, TenMebibyteFileKeepsEveryLine) {
    std::string before = "[notes]\r\n";
    for (int line = 0; before.size() < 10 * 1024 * 1024; ++line) {
        before += "note" + std::to_string(line) + "=" + std::string(90, 'n') + "\r\n";
    }
    before += "[language]\r\n" + Entry(kFindColor, "Translated");
    WriteTranslatorsFile(ini_, before);
    EXPECT_EQ(LoadDescriptions(dll_), BuiltInWith(kFindColor, "Translated"));
    const std::string after = ReadBytes(ini_);
    ASSERT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.substr(before.size()),
              AddedLine(kBuiltInTexts[0]) + AddedLine(kBuiltInTexts[1]) +
                  AddedLine(kBuiltInTexts[3]) + AddedLine(kBuiltInTexts[4]));
}

// Held open with no sharing at all: nothing can be read or written. The load
// still succeeds; once the file is free again its translation is used.
TEST_F(LocalizationTest, FileHeldExclusivelyIsLeftAlone) {
    const std::string file = "[language]\r\n" + Entry(kFindColor, "Translated");
    WriteTranslatorsFile(ini_, file);
    HANDLE opened = CreateFileA(ini_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, opened);
    OwnedHandle held(opened);
    EXPECT_EQ(LoadDescriptions(dll_), kBuiltInTexts);
    held = OwnedHandle();
    EXPECT_EQ(ReadBytes(ini_), file);
    EXPECT_EQ(LoadDescriptions(dll_)[kFindColor], "Translated");
}

// LocalizeText on its own, for texts that none of the built-in ones is like.
TEST_F(LocalizationTest, EqualsSignsAreLookedUpAndAddedAsEscapePairs) {
    const std::string texts[] = {"a=b", "x==y", "=", ""};
    for (std::string text : texts) LocalizeText(text, ini_.c_str(), false);
    EXPECT_FALSE(Exists(ini_));

    for (const std::string& original : texts) {
        std::string text = original;
        LocalizeText(text, ini_.c_str(), true);
        EXPECT_EQ(text, original);
    }
    EXPECT_EQ(ReadBytes(ini_),
              "[language]\r\n"
              "\"a\xA1\xFE"
              "b\"=\"a\xA1\xFE"
              "b\"\r\n"
              "\"x\xA1\xFE\xA1\xFEy\"=\"x\xA1\xFE\xA1\xFEy\"\r\n"
              "\"\xA1\xFE\"=\"\xA1\xFE\"\r\n"
              "\"\"=\"\"\r\n");

    WriteTranslatorsFile(ini_,
                         "[language]\r\n"
                         "\"a\xA1\xFE"
                         "b\"=one\r\n"
                         "\"x\xA1\xFE\xA1\xFEy\"=two\r\n"
                         "\"\xA1\xFE\"=three\r\n"
                         "\"\"=four\r\n");
    const char* const translations[] = {"one", "two", "three", "four"};
    for (int i = 0; i < 4; ++i) {
        std::string text = texts[i];
        LocalizeText(text, ini_.c_str(), false);
        EXPECT_EQ(text, translations[i]);
    }
}

// Runs as its own test with LC_ALL=zh_CN.UTF-8, which makes Wine use the
// Simplified Chinese ANSI code page, where the escape pair is one character.
class ChineseCodePage : public LocalizationTest {};

TEST_F(ChineseCodePage, FileRoundTripsByteForByte) {
    ASSERT_EQ(936u, GetACP()) << "needs LC_ALL=zh_CN.UTF-8 for Wine";
    EXPECT_EQ(LoadDescriptions(dll_), kBuiltInTexts);
    EXPECT_EQ(ReadBytes(ini_), FileOfBuiltInTexts());
    EXPECT_EQ(LoadDescriptions(dll_), kBuiltInTexts);
    EXPECT_EQ(ReadBytes(ini_), FileOfBuiltInTexts());

    const std::string findColor = "\xB2\xE9\xD5\xD2\xD1\xD5\xC9\xAB";  // 查找颜色 in GBK
    std::vector<std::string> values = AddedValues();
    values[kFindColor] = findColor +
                         "\xA1\xFE"
                         "1";
    const std::string translated = LanguageSection(values);
    WriteTranslatorsFile(ini_, translated);
    EXPECT_EQ(LoadDescriptions(dll_), BuiltInWith(kFindColor, findColor + "=1"));
    EXPECT_EQ(ReadBytes(ini_), translated);

    const std::string scratch = folder_.path() + "\\scratch.ini";
    std::string text = "a=b";
    LocalizeText(text, scratch.c_str(), true);
    EXPECT_EQ(ReadBytes(scratch),
              "[language]\r\n\"a\xA1\xFE"
              "b\"=\"a\xA1\xFE"
              "b\"\r\n");
    LocalizeText(text, scratch.c_str(), true);
    EXPECT_EQ(text, "a=b");
    EXPECT_EQ(ReadBytes(scratch),
              "[language]\r\n\"a\xA1\xFE"
              "b\"=\"a\xA1\xFE"
              "b\"\r\n");
}

}  // namespace
