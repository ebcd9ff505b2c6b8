// The translation guide's examples and rules, against copies of the real
// plug-in in folders of their own, each with the INI file the guide shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/guide_examples.h"
#include "tests/support/plugin_under_test.h"
#include "tools/host/scripts/text_file.h"

namespace {

// ValueOf and the tests that write INI entries address the section by this name, while Entries
// compares against the bracketed heading spelled out, so a new name has to go into both.
constexpr char kSection[] = "language";

// The five built-in texts in the order the plug-in looks them up.
std::vector<std::string> BuiltInTexts() {
    PluginUnderTest plugin;
    EXPECT_TRUE(plugin.loaded()) << plugin.error();
    // EXPECT_TRUE records the failure but does not leave the function, and ASSERT_TRUE cannot be
    // used where a value is returned. The empty list then stops the test at the size check in
    // SetUp.
    if (!plugin.loaded()) return {};
    // The plug-in's own description takes index 0, so command i is found at i + 1: FileRules
    // writes under the text at index 1 and reads it back from getCommand(0). The strings are
    // copies and stay usable once this plug-in object is gone.
    std::vector<std::string> texts = {plugin.exports().getPluginDescription()};
    for (int32_t i = 0; i < plugin.exports().getCommandCount(); ++i)
        texts.push_back(plugin.exports().getCommand(i)->description);
    return texts;
}

// The quotes are part of the key in the INI file. Around a value they are dropped by
// GetPrivateProfileStringA, which is why ValueOf results are compared with the bare text.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A folder holding nothing but a fresh copy of the plug-in under `dllName`;
// returns the DLL's full path.
std::string FreshPluginCopy(const std::string& folder, const std::string& dllName) {
    char full[MAX_PATH];
    // The path has to be absolute because the profile functions look for a bare file name in the
    // Windows directory, not the current one.
    GetFullPathNameA(folder.c_str(), sizeof(full), full, nullptr);
    const std::string path = std::string(full) + "\\";
    // The result is ignored since the folder may remain from an earlier run; the loop below then
    // removes its files, so that no old INI file supplies texts to the new copy.
    CreateDirectoryA(path.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "*").c_str(), &found);
    // FindFirstFileA has already filled in the first entry, so the body runs before the first
    // FindNextFileA. The attribute test passes over "." and "..", which the pattern also matches.
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found)) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA((path + found.cFileName).c_str());
    }
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
    EXPECT_TRUE(
        CopyFileA((ProgramFolder() + "Pixaloom.dll").c_str(), (path + dllName).c_str(), FALSE))
        << path + dllName;
    return path + dllName;
}

// Cuts at the last dot, so a path ending in "Colours.dll" becomes one ending in "Colours.ini". The
// name must have an extension.
std::string IniBeside(const std::string& dll) { return dll.substr(0, dll.rfind('.')) + ".ini"; }

// A missing key and an empty value both come back as an empty string.
std::string ValueOf(const std::string& ini, const std::string& key) {
    char value[8192] = "";
    GetPrivateProfileStringA(kSection, key.c_str(), "", value, sizeof(value), ini.c_str());
    return value;
}

// Keys and values of an INI block's entries, in order; the block must open
// the section.
std::vector<std::pair<std::string, std::string>> Entries(const FencedBlock& block) {
    std::vector<std::pair<std::string, std::string>> entries;
    EXPECT_FALSE(block.lines.empty());
    if (block.lines.empty()) return entries;
    EXPECT_EQ("[language]", block.lines[0]) << "line " << block.firstLine + 1;
    for (size_t i = 1; i < block.lines.size(); ++i) {
        // The first equals sign divides the line, so a key containing one would be split too
        // early. Without any, npos + 1 wraps to 0 and both halves become the whole line: the check
        // fails but substr does not throw.
        const size_t equals = block.lines[i].find('=');
        EXPECT_NE(std::string::npos, equals) << "line " << block.firstLine + 1 + i;
        entries.emplace_back(block.lines[i].substr(0, equals), block.lines[i].substr(equals + 1));
    }
    return entries;
}

class TranslationGuideTest : public testing::Test {
protected:
    void SetUp() override {
        markdown_ = ReadGuide("translation-guide.md");
        ASSERT_FALSE(markdown_.empty());
        builtIn_ = BuiltInTexts();
        // Tests index this list directly, up to 4, so a different count has to stop them here.
        ASSERT_EQ(5u, builtIn_.size());
    }
    FencedBlock FirstLoadBlock() {
        const std::vector<FencedBlock> blocks = BlocksOfKind(markdown_, "first-load");
        EXPECT_EQ(1u, blocks.size());
        // An empty block lets the caller carry on after the failed count instead of reading past
        // the end.
        return blocks.empty() ? FencedBlock{} : blocks[0];
    }
    std::string markdown_;
    std::vector<std::string> builtIn_;
};

TEST_F(TranslationGuideTest, FirstLoadFileHoldsTheBuiltInTextsInLookupOrder) {
    const auto entries = Entries(FirstLoadBlock());
    ASSERT_EQ(builtIn_.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(Quoted(builtIn_[i]), entries[i].first) << "entry " << i;
        // On first load each text stands as its own translation, key and value alike, quotes
        // included.
        EXPECT_EQ(entries[i].first, entries[i].second) << "entry " << i;
    }
}

TEST_F(TranslationGuideTest, TranslationsUseTheKeysThePluginWrites) {
    const std::vector<FencedBlock> translations = BlocksOfKind(markdown_, "translation");
    ASSERT_FALSE(translations.empty());
    for (const FencedBlock& block : translations) {
        for (const auto& entry : Entries(block)) {
            bool known = false;
            // The whole key must match, quotes included. A block may translate only some of the
            // texts, as nothing here asks for all five.
            for (const std::string& text : builtIn_) known = known || entry.first == Quoted(text);
            EXPECT_TRUE(known) << "line " << block.firstLine << ": no such text: " << entry.first;
        }
    }
}

TEST_F(TranslationGuideTest, FirstLoadWritesTheFileShown) {
    const std::string dll = FreshPluginCopy("translation-first-load", "Pixaloom.dll");
    {
        // Loading is all it takes to have the INI file written; no command is run before the file
        // is read.
        PluginUnderTest plugin(dll);
        ASSERT_TRUE(plugin.loaded()) << plugin.error();
    }
    std::string written;
    ASSERT_TRUE(ReadWholeFile(IniBeside(dll), &written));
    EXPECT_TRUE(LinesMatch(FirstLoadBlock().lines, written)) << written;
}

// Each translation block, saved in its code page beside a copy of the
// plug-in, gives the console output that follows it in the guide.
TEST_F(TranslationGuideTest, TranslationsShowAsTheGuideShows) {
    for (const FencedBlock& block : BlocksOfKind(markdown_, "translation")) {
        ASSERT_GE(block.info.size(), 3u) << "line " << block.firstLine << ": a name is missing";
        // The third info word names the setting and its folder; the optional fourth is a number, 0
        // when left out, and stoul throws if it does not start with one.
        GuideRun run = {
            "translation-guide.md",
            markdown_,
            "",
            {{"<version>", PIXALOOM_VERSION}},
            block.info[2],
            block.info.size() > 3 ? static_cast<unsigned>(std::stoul(block.info[3])) : 0u};
        run.plugin = FreshPluginCopy("translation-" + run.setting, "Pixaloom.dll");
        const std::string ini = BlockText(run, block);
        // The file must be written after FreshPluginCopy, which empties the folder, and before the
        // console examples run.
        ASSERT_TRUE(WriteWholeFile(IniBeside(run.plugin), ini.data(), ini.size()));
        EXPECT_EQ(1, CheckConsoleExamples(run)) << run.setting;
    }
}

TEST_F(TranslationGuideTest, TextsChangeAtTheNextLoad) {
    const std::string dll = FreshPluginCopy("translation-next-load", "Pixaloom.dll");
    const std::string ini = IniBeside(dll), key = Quoted(builtIn_[0]);
    WritePrivateProfileStringA(kSection, key.c_str(), "\"Eins\"", ini.c_str());
    {
        PluginUnderTest plugin(dll);
        ASSERT_TRUE(plugin.loaded()) << plugin.error();
        EXPECT_STREQ("Eins", plugin.exports().getPluginDescription());
        // Changing the file under a loaded plug-in must not alter the text it already gives; the
        // new value shows only in the instance created after this scope ends.
        WritePrivateProfileStringA(kSection, key.c_str(), "\"Zwei\"", ini.c_str());
        EXPECT_STREQ("Eins", plugin.exports().getPluginDescription());
    }
    PluginUnderTest again(dll);
    ASSERT_TRUE(again.loaded()) << again.error();
    EXPECT_STREQ("Zwei", again.exports().getPluginDescription());
}

TEST_F(TranslationGuideTest, FileRules) {
    // A renamed copy keeps its own file.
    const std::string renamed = FreshPluginCopy("translation-renamed", "Colours.dll");
    {
        PluginUnderTest plugin(renamed);
        ASSERT_TRUE(plugin.loaded()) << plugin.error();
    }
    EXPECT_EQ(builtIn_[4], ValueOf(IniBeside(renamed), Quoted(builtIn_[4])));
    // The cut keeps the trailing backslash, so the name looked for lies in the renamed copy's own
    // folder.
    EXPECT_EQ(
        INVALID_FILE_ATTRIBUTES,
        GetFileAttributesA((renamed.substr(0, renamed.rfind('\\') + 1) + "Pixaloom.ini").c_str()));

    // An empty value is no translation: the built-in text comes back into it.
    // A value is read up to 4095 bytes.
    const std::string dll = FreshPluginCopy("translation-rules", "Pixaloom.dll");
    const std::string ini = IniBeside(dll);
    // An empty string leaves the key with no value, whereas a null pointer would delete the key.
    WritePrivateProfileStringA(kSection, Quoted(builtIn_[0]).c_str(), "", ini.c_str());
    WritePrivateProfileStringA(kSection, Quoted(builtIn_[1]).c_str(),
                               ("\"" + std::string(5000, 'x') + "\"").c_str(), ini.c_str());
    PluginUnderTest plugin(dll);
    ASSERT_TRUE(plugin.loaded()) << plugin.error();
    EXPECT_EQ(builtIn_[0], plugin.exports().getPluginDescription());
    EXPECT_EQ(builtIn_[0], ValueOf(ini, Quoted(builtIn_[0])));
    // Of the 5000 characters written, 4095 arrive, and the opening quote is not counted among
    // them.
    EXPECT_EQ(std::string(4095, 'x'), plugin.exports().getCommand(0)->description);
}

}  // namespace
