#include "plugin/localization_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kPair = kEscapePair;

// The functions under test, over strings: "(too long)" when the result does
// not fit its buffer.
std::string LocalizationKey(const std::string& text) {
    char key[kLocalizationBufferBytes];
    return ::LocalizationKey(text.c_str(), key) ? key : "(too long)";
}

std::string Unescaped(std::string value) {
    UnescapeValue(&value[0]);
    return value.c_str();
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::optional<std::string> LocalizationPath(const std::string& modulePath) {
    wchar_t path[kLocalizationPathChars];
    const std::wstring wide = Wide(modulePath);
    if (!::LocalizationPath(wide.data(), wide.size(), path)) return std::nullopt;
    std::string narrow;
    for (const wchar_t* c = path; *c != L'\0'; ++c) narrow += static_cast<char>(*c);
    return narrow;
}

// The key and the unescaping exactly as described step by step: replace the
// first match, then search again from the start, until none is left.
std::string StepwiseKey(const std::string& text) {
    std::string key = "\"" + text + "\"";
    // The loop ends because the pair holds no '=' itself: each round leaves one fewer, so x==y
    // takes two rounds.
    for (std::size_t at; (at = key.find('=')) != std::string::npos;) key.replace(at, 1, kPair);
    return key;
}

std::string StepwiseUnescaped(std::string value) {
    // Each round shortens the value by one byte. The '=' put in is neither half of a pair, so it
    // cannot complete a new one with its neighbours.
    for (std::size_t at; (at = value.find(kPair)) != std::string::npos;) value.replace(at, 2, "=");
    return value;
}

// Every text of up to 8 bytes over the bytes that matter, and a plain one.
std::vector<std::string> AllShortTexts() {
    const char alphabet[] = {'\xA1', '\xFE', '=', 'x'};
    std::vector<std::string> texts = {""};
    // Indexed, because push_back may move the vector's storage. Texts are extended in order of
    // length, and skipping those of 8 bytes is what ends the growth.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].size() == 8) continue;
        for (char c : alphabet) texts.push_back(texts[i] + c);
    }
    return texts;
}

TEST(LocalizationText, SinglePassEqualsStepwiseReplacement) {
    const std::vector<std::string> texts = AllShortTexts();
    ASSERT_EQ(texts.size(), 87381u);  // 4^0 + 4^1 + ... + 4^8
    for (const std::string& text : texts) {
        ASSERT_EQ(LocalizationKey(text), StepwiseKey(text)) << testing::PrintToString(text);
        ASSERT_EQ(Unescaped(text), StepwiseUnescaped(text)) << testing::PrintToString(text);
    }
}

TEST(LocalizationText, KeysAndValues) {
    EXPECT_EQ(LocalizationKey(""), "\"\"");
    EXPECT_EQ(LocalizationKey("Get/Find color in background window"),
              "\"Get/Find color in background window\"");
    // The literal is split before the b, which would otherwise be read as another hex digit of
    // \xFE.
    EXPECT_EQ(LocalizationKey("a=b"),
              "\"a\xA1\xFE"
              "b\"");
    EXPECT_EQ(LocalizationKey("x==y"), "\"x\xA1\xFE\xA1\xFEy\"");
    EXPECT_EQ(LocalizationKey("say \"hi\""), "\"say \"hi\"\"");

    EXPECT_EQ(Unescaped("a\xA1\xFE"
                        "b\xA1\xFE\xA1\xFE"
                        "c"),
              "a=b==c");
    EXPECT_EQ(Unescaped("a=b"), "a=b");
    // A replacement never makes a new pair of the bytes around it.
    EXPECT_EQ(Unescaped("\xA1\xA1\xFE\xFE"), "\xA1=\xFE");
    EXPECT_EQ(Unescaped("\xA1=\xFE"), "\xA1=\xFE");
    EXPECT_EQ(Unescaped("\xFE\xA1"), "\xFE\xA1");
    EXPECT_EQ(Unescaped("\xA1"), "\xA1");
}

TEST(LocalizationText, PathBesideTheModule) {
    const char* const cases[][2] = {
        {"C:\\Host\\Plugins\\Pixaloom.dll", "C:\\Host\\Plugins\\Pixaloom.ini"},
        {"C:\\Host\\Plugins\\Pixaloom.v2.dll", "C:\\Host\\Plugins\\Pixaloom.v2.ini"},
        {"C:\\Host\\Plugins\\Pixaloom", "C:\\Host\\Plugins\\Pixaloom.ini"},
        {"C:\\Host\\Plugins\\Pixaloom.", "C:\\Host\\Plugins\\Pixaloom.ini"},
        // A '.' in a folder's name is no extension.
        {"C:\\Host.v2\\Pixaloom", "C:\\Host.v2\\Pixaloom.ini"},
        {"C:\\Host.v2\\Pixaloom.dll", "C:\\Host.v2\\Pixaloom.ini"},
        {"C:/Host.v2/Pixaloom", "C:/Host.v2/Pixaloom.ini"},
        {"Pixaloom.dll", "Pixaloom.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalizationPath(c[0]), std::string(c[1])) << c[0];
}

TEST(LocalizationText, PathMustFitTheBufferWithItsNul) {
    const std::size_t longest = kLocalizationBufferBytes - 1;
    // Three bytes longer than the limit, so every substr below really has the length asked for.
    const std::string folder = "C:\\" + std::string(longest, 'f');
    // Without a dot the path grows by four bytes.
    EXPECT_EQ(LocalizationPath(folder.substr(0, longest - 4)),
              folder.substr(0, longest - 4) + ".ini");
    // One byte over: longest - 3 plus the four of ".ini" is longest + 1, which leaves no room for
    // the NUL.
    EXPECT_EQ(LocalizationPath(folder.substr(0, longest - 3)), std::nullopt);
    // With ".dll" it stays as long as it was.
    const std::string dll = folder.substr(0, longest - 4) + ".dll";
    EXPECT_EQ(LocalizationPath(dll)->size(), longest);
    // The path given is itself short enough, at longest - 1 bytes. Turning ".d" into ".ini" adds
    // two and takes it past the limit, so the result's length is what counts.
    EXPECT_EQ(LocalizationPath(folder.substr(0, longest - 3) + ".d"), std::nullopt);
}

TEST(LocalizationText, KeyMustFitTheBufferWithItsNul) {
    // Two quotes and a NUL around the text; each '=' takes two bytes.
    const std::string longest(kLocalizationBufferBytes - 3, 'k');
    EXPECT_EQ(LocalizationKey(longest), "\"" + longest + "\"");
    EXPECT_EQ(LocalizationKey(longest + "k"), "(too long)");
    EXPECT_EQ(LocalizationKey(longest.substr(1) + "="), "(too long)");
}

TEST(LocalizationText, LockNamePerFolded16BitPath) {
    auto name = [](const std::wstring& path) {
        wchar_t text[kLockNameChars];
        LocalizationLockName(path.data(), path.size(), text);
        return std::wstring(text);
    };
    const std::wstring plugins = L"C:\\HOST\\PLUGIN\\PIXALOOM.INI";
    // FNV-1a of the path's UTF-16 units, low byte first: the same on every
    // platform, whatever its wchar_t.
    EXPECT_EQ(name(L""), L"Local\\Pixaloom.ini.CBF29CE484222325");
    EXPECT_EQ(name(L"A"), L"Local\\Pixaloom.ini.0908A207B5A15704");
    EXPECT_EQ(name(plugins), name(plugins));
    EXPECT_NE(name(plugins), name(L"C:\\HOST\\PLUGIN\\PIXALOOMIMAGE.INI"));
    EXPECT_NE(name(L"\u041F"), name(L"\u0050"));  // only the low byte alike
    EXPECT_EQ(name(plugins).size(), kLockNameChars - 1);
}

}  // namespace

namespace {

TEST(LocalizationText, PlainTextOrNot) {
    const struct {
        std::string bytes;
        bool text;
    } cases[] = {
        {"", true},
        {"[language]\r\n\"a\"=\"b\"\r\n", true},
        {"tab\there\vform\ffeed\n", true},
        {"\xA1\xFE \xB2\xE9 \x7F \xFF", true},
        {std::string("nul\0inside", 10), false},
        {"bell\a", false},
        {"escape\x1B[0m", false},
        {"dos end\x1A", false},
        {"\x08", false},
        {"\x0E", false},
    };
    for (const auto& c : cases) {
        // The size is passed along, so the bytes after an embedded NUL are looked at too.
        EXPECT_EQ(IsPlainText(c.bytes.data(), c.bytes.size()), c.text)
            << testing::PrintToString(c.bytes);
    }
    EXPECT_TRUE(StartsWithUtf16Mark("\xFF\xFE[\0", 4));
    EXPECT_TRUE(StartsWithUtf16Mark("\xFE\xFF\0[", 4));
    // Half a mark is none, and the length given must keep the check from reading a second byte.
    EXPECT_FALSE(StartsWithUtf16Mark("\xFF", 1));
    EXPECT_FALSE(StartsWithUtf16Mark("\xEF\xBB\xBF[", 4));
}

}  // namespace
