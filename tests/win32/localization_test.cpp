// The descriptions localised at load from the INI file beside the module:
// the real DLL, copied into a folder of its own for each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "imaging/win32_owners.h"
#include "plugin/localization_file.h"
#include "plugin/localization_text.h"
#include "tests/support/console_process.h"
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

// A path of the ANSI code page in UTF-16.
std::wstring Wide(const std::string& path) {
    wchar_t wide[MAX_PATH];
    return MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH) > 0 ? wide : L"";
}

// LocalizeText over strings: the translation, or the text as it was.
std::string Localized(const std::string& text, const std::string& path, bool addMissing) {
    char translation[kLocalizationBufferBytes];
    return LocalizeText(text.c_str(), Wide(path).c_str(), addMissing, translation) ? translation
                                                                                   : text;
}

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

// The profile functions read the whole file at every call, under the loader
// lock: a file beyond the bound is neither read nor written, a file of just
// the bound is read and gains what it lacks.
TEST_F(LocalizationTest, FileBeyondTheBoundIsLeftAlone) {
    const std::string language = "[language]\r\n" + Entry(kFindColor, "Translated");
    for (const size_t size : {size_t{kMaxLocalizationFileBytes}, kMaxLocalizationFileBytes + 1u,
                              size_t{10 * 1024 * 1024}}) {
        SCOPED_TRACE(size);
        std::string before = "[notes]\r\n";
        for (int line = 0; before.size() + 100 + language.size() < size; ++line)
            before += "note" + std::to_string(line) + "=" + std::string(90, 'n') + "\r\n";
        before += "last=" + std::string(size - before.size() - language.size() - 7, 'n') + "\r\n";
        before += language;
        ASSERT_EQ(before.size(), size);
        WriteTranslatorsFile(ini_, before);
        const bool within = size <= kMaxLocalizationFileBytes;
        EXPECT_EQ(LoadDescriptions(dll_),
                  within ? BuiltInWith(kFindColor, "Translated") : kBuiltInTexts);
        const std::string after = ReadBytes(ini_);
        ASSERT_EQ(after.substr(0, before.size()), before);
        EXPECT_EQ(after.substr(before.size()),
                  within ? AddedLine(kBuiltInTexts[0]) + AddedLine(kBuiltInTexts[1]) +
                               AddedLine(kBuiltInTexts[3]) + AddedLine(kBuiltInTexts[4])
                         : "");
    }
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

// A translator's file saved as UTF-16 (little-endian, with its mark), as
// Notepad's "Unicode" saves it: the profile functions read and write it as
// such, and it takes the missing entries as a file of the code page does.
TEST_F(LocalizationTest, Utf16FileGainsTheMissingEntriesAndStaysUtf16) {
    const std::string lines = "; Pixaloom, deutsch\r\n[language]\r\n" +
                              Entry(kFindColor, "Farbe suchen") + "[tail]\r\nlast=2\r\n";
    auto utf16 = [](const std::string& ascii) {
        std::string bytes = "\xFF\xFE";
        for (char c : ascii) bytes += std::string{c, '\0'};
        return bytes;
    };
    WriteTranslatorsFile(ini_, utf16(lines));
    EXPECT_EQ(LoadDescriptions(dll_), BuiltInWith(kFindColor, "Farbe suchen"));
    const std::string after = ReadBytes(ini_);
    ASSERT_EQ(after.substr(0, 2), "\xFF\xFE");
    std::string ascii;
    for (size_t i = 2; i + 1 < after.size(); i += 2) {
        ASSERT_EQ(after[i + 1], '\0') << "not UTF-16 at byte " << i;
        ascii += after[i];
    }
    // The entries are added at the end of the section.
    const std::string added = AddedLine(kBuiltInTexts[0]) + AddedLine(kBuiltInTexts[1]) +
                              AddedLine(kBuiltInTexts[3]) + AddedLine(kBuiltInTexts[4]);
    const size_t tail = lines.find("[tail]");
    EXPECT_EQ(NonBlankLines(ascii),
              NonBlankLines(lines.substr(0, tail) + added + lines.substr(tail)));
}

// Loads in several processes at once, beside a translator's file that lacks
// entries: each load reads and adds to the file alone, so every line of the
// translator's stays and each missing entry is added once.
TEST_F(LocalizationTest, LoadsInManyProcessesAtOnceKeepEveryLineAndAddEachEntryOnce) {
    constexpr int kProcesses = 8;
    constexpr int kRounds = 6;
    const std::string translators =
        "; Pixaloom, deutsch\r\n[other]\r\nsetting=1\r\n[language]\r\n" +
        Entry(kFindColor, "Farbe suchen") + "; Ende\r\n";
    const std::string id = std::to_string(GetCurrentProcessId());
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        WriteTranslatorsFile(ini_, translators);
        const std::string ready = "pixaloom-loads-ready-" + id + "-" + std::to_string(round);
        const std::string go = "pixaloom-loads-go-" + id + "-" + std::to_string(round);
        HANDLE readySemaphore = CreateSemaphoreA(nullptr, 0, kProcesses, ready.c_str());
        HANDLE goEvent = CreateEventA(nullptr, TRUE, FALSE, go.c_str());
        ASSERT_NE(nullptr, readySemaphore);
        ASSERT_NE(nullptr, goEvent);
        std::vector<ProcessOutcome> outcomes(kProcesses);
        std::vector<std::thread> hosts;
        for (int p = 0; p < kProcesses; ++p) {
            hosts.emplace_back([&, p] {
                outcomes[p] = RunProgram("load_module.exe", ready + " " + go + " \"" + dll_ + "\"",
                                         "", 120000);
            });
        }
        // All of them at the gate, then all through it at once.
        int waiting = 0;
        while (waiting < kProcesses && WaitForSingleObject(readySemaphore, 60000) == WAIT_OBJECT_0)
            ++waiting;
        SetEvent(goEvent);
        for (std::thread& host : hosts) host.join();
        CloseHandle(readySemaphore);
        CloseHandle(goEvent);
        ASSERT_EQ(waiting, kProcesses);
        for (const ProcessOutcome& outcome : outcomes) EXPECT_EQ(0u, outcome.code);

        const std::vector<std::string> lines = NonBlankLines(ReadBytes(ini_));
        const std::vector<std::string> theirs = NonBlankLines(translators);
        std::vector<std::string> kept;
        for (const std::string& line : lines)
            if (std::find(theirs.begin(), theirs.end(), line) != theirs.end()) kept.push_back(line);
        EXPECT_EQ(kept, theirs);
        for (const std::string& text : kBuiltInTexts) {
            const std::string key = Quoted(text) + "=";
            EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(),
                                       [&](const std::string& line) {
                                           return line.compare(0, key.size(), key) == 0;
                                       }))
                << text;
        }
    }
}

// A module in a folder whose name the ANSI code page cannot spell, loaded by
// its UTF-16 path as a host of today does: it finds the file beside it.
TEST_F(LocalizationTest, ModuleInAFolderOutsideTheCodePageReadsItsFile) {
    const std::wstring folder =
        Wide(folder_.path()) + L"\u041F\u0430\u043F\u043A\u0430\\";  // Папка
    BOOL lost = FALSE;
    char ansi[MAX_PATH];
    WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, ansi, MAX_PATH, nullptr, &lost);
    ASSERT_TRUE(lost) << "the code page " << GetACP() << " spells the folder's name";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring dll = folder + L"Pixaloom.dll";
    ASSERT_TRUE(CopyFileW(Wide(dll_).c_str(), dll.c_str(), TRUE));
    const std::string file = "[language]\r\n" + Entry(0, "Farbe in Hintergrundfenstern");
    HANDLE ini = CreateFileW((folder + L"Pixaloom.ini").c_str(), GENERIC_WRITE, 0, nullptr,
                             CREATE_NEW, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, ini);
    DWORD written = 0;
    WriteFile(ini, file.data(), static_cast<DWORD>(file.size()), &written, nullptr);
    CloseHandle(ini);

    HMODULE module = LoadLibraryW(dll.c_str());
    ASSERT_NE(nullptr, module);
    const auto description = reinterpret_cast<const char*(__cdecl*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, "GetPluginDescription")));
    ASSERT_NE(nullptr, description);
    EXPECT_STREQ(description(), "Farbe in Hintergrundfenstern");
    FreeLibrary(module);
    DeleteFileW(dll.c_str());
    DeleteFileW((folder + L"Pixaloom.ini").c_str());
    RemoveDirectoryW(folder.c_str());
}

// LocalizeText on its own, for texts that none of the built-in ones is like.
TEST_F(LocalizationTest, EqualsSignsAreLookedUpAndAddedAsEscapePairs) {
    const std::string texts[] = {"a=b", "x==y", "=", ""};
    for (const std::string& text : texts) EXPECT_EQ(Localized(text, ini_, false), text);
    EXPECT_FALSE(Exists(ini_));

    for (const std::string& text : texts) EXPECT_EQ(Localized(text, ini_, true), text);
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
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Localized(texts[i], ini_, false), translations[i]);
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
    EXPECT_EQ(Localized("a=b", scratch, true), "a=b");
    EXPECT_EQ(ReadBytes(scratch),
              "[language]\r\n\"a\xA1\xFE"
              "b\"=\"a\xA1\xFE"
              "b\"\r\n");
    EXPECT_EQ(Localized("a=b", scratch, true), "a=b");
    EXPECT_EQ(ReadBytes(scratch),
              "[language]\r\n\"a\xA1\xFE"
              "b\"=\"a\xA1\xFE"
              "b\"\r\n");
}

}  // namespace
