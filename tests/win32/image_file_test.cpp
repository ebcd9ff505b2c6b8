// Image files read into templates through the Windows Imaging Component:
// files of every BMP depth and row order and of every PNG colour type and
// depth, written by the test itself into a folder of its own; what a file
// that is no image gives; paths with spaces and commas, outside ASCII, too
// long; and the same under a thread without COM, in a single-threaded and
// in the multithreaded apartment, each left as it was.
#include "commands/image/image_file.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "commands/image/com_owners.h"
#include "imaging/image_template.h"
#include "tests/support/code_page.h"
#include "tests/support/image_file_writer.h"

namespace {

// Seven by five pixels of the given colours, each row in another order. With
// alpha by pixel, every fifth pixel is clear and the one after it half so;
// by colour, the first colour is clear and the second half so (a palette's
// alpha belongs to its entry).
enum class Alpha { Opaque, ByPixel, ByColor };

TestPicture PictureOf(const std::vector<int32_t>& colors, Alpha alpha = Alpha::Opaque) {
    TestPicture p = {7, 5, {}, {}};
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            const size_t i = static_cast<size_t>(y) * p.width + x;
            const size_t k = (i * 5 + static_cast<size_t>(y)) % colors.size();
            p.colors.push_back(colors[k]);
            const size_t by = alpha == Alpha::ByPixel ? i % 5 : k;
            p.alpha.push_back(alpha == Alpha::Opaque || by > 1 ? 255 : by == 0 ? 0 : 128);
        }
    }
    return p;
}

std::vector<int32_t> Greys(int32_t count, int32_t step) {
    std::vector<int32_t> greys;
    for (int32_t i = 0; i < count; ++i) greys.push_back(i * step * 0x010101);
    return greys;
}

std::vector<int32_t> Colours(int32_t count) {
    std::vector<int32_t> colors;
    for (int32_t i = 0; i < count; ++i) colors.push_back((i * 0x2F1B0D + 0x0A1420) & 0xFFFFFF);
    return colors;
}

// The corners of the colour cube: what 16-bit pixels hold exactly.
const std::vector<int32_t> kCorners = {0x000000, 0x0000FF, 0x00FF00, 0x00FFFF,
                                       0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

struct Fixture {
    std::string name;
    std::string bytes;
    TestPicture picture;
};

std::vector<Fixture> Fixtures() {
    std::vector<Fixture> f;
    for (bool topDown : {false, true}) {
        const std::string order = topDown ? " top-down" : " bottom-up";
        const struct {
            int32_t bits;
            bool bitfields;
            std::vector<int32_t> colors;
        } bmps[] = {{1, false, Colours(2)},  {4, false, Colours(16)}, {8, false, Colours(24)},
                    {16, false, kCorners},   {16, true, kCorners},    {24, false, Colours(24)},
                    {32, false, Colours(24)}};
        for (const auto& b : bmps) {
            const TestPicture p = PictureOf(b.colors);
            f.push_back({"BMP " + std::to_string(b.bits) + (b.bitfields ? " 5-6-5" : "") + order,
                         BmpFile(p, b.bits, topDown, b.bitfields), p});
        }
    }
    const struct {
        int32_t type, depth;
        TestPicture picture;
    } pngs[] = {
        {0, 1, PictureOf(Greys(2, 255))},
        {0, 2, PictureOf(Greys(4, 85))},
        {0, 4, PictureOf(Greys(16, 17))},
        {0, 8, PictureOf(Greys(24, 11))},
        {0, 16, PictureOf(Greys(24, 11))},
        {2, 8, PictureOf(Colours(24))},
        {2, 16, PictureOf(Colours(24))},
        {3, 1, PictureOf(Colours(2))},
        {3, 2, PictureOf(Colours(4))},
        {3, 4, PictureOf(Colours(16))},
        {3, 8, PictureOf(Colours(24))},
        {3, 8, PictureOf(Colours(24), Alpha::ByColor)},
        {4, 8, PictureOf(Greys(24, 11), Alpha::ByPixel)},
        {4, 16, PictureOf(Greys(24, 11), Alpha::ByPixel)},
        {6, 8, PictureOf(Colours(24), Alpha::ByPixel)},
        {6, 16, PictureOf(Colours(24), Alpha::ByPixel)},
    };
    for (const auto& p : pngs) {
        f.push_back({"PNG type " + std::to_string(p.type) + " " + std::to_string(p.depth) + "-bit" +
                         (p.picture.alpha != PictureOf({0}).alpha ? " alpha" : ""),
                     PngFile(p.picture, p.type, p.depth), p.picture});
    }
    return f;
}

// A folder of the test's own under the temporary folder, and everything
// written into it, removed again.
class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
        folder_ = std::wstring(temp) + L"pixaloom-image-" + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(MakeFolder(folder_));
    }
    void TearDown() override {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
            if (!DeleteFileW(it->c_str())) RemoveDirectoryW(it->c_str());
        }
    }

    bool MakeFolder(const std::wstring& path) {
        if (!CreateDirectoryW(path.c_str(), nullptr)) return false;
        made_.push_back(path);
        return true;
    }
    bool WriteFile(const std::wstring& path, const std::string& bytes) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        made_.push_back(path);
        DWORD written = 0;
        const BOOL ok =
            ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        return ok && written == bytes.size();
    }
    // The fixtures written into the folder, under these ANSI paths.
    std::vector<std::string> WriteFixtures(const std::vector<Fixture>& fixtures) {
        std::vector<std::string> paths;
        for (size_t i = 0; i < fixtures.size(); ++i) {
            const std::wstring name = folder_ + L"\\fixture " + std::to_wstring(i) + L".img";
            EXPECT_TRUE(WriteFile(name, fixtures[i].bytes)) << fixtures[i].name;
            paths.push_back(Ansi(name));
        }
        return paths;
    }
    static std::string Ansi(const std::wstring& wide) {
        std::string ansi(4 * wide.size() + 1, '\0');
        const int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &ansi[0],
                                          static_cast<int>(ansi.size()), nullptr, nullptr);
        ansi.resize(n > 0 ? static_cast<size_t>(n) - 1 : 0);
        return ansi;
    }

    std::wstring folder_;
    std::vector<std::wstring> made_;
};

// The template the picture should give: its colours, alpha 0 not compared.
void ExpectPicture(const ImageTemplate& t, const TestPicture& p, const std::string& name) {
    ASSERT_EQ(t.width, p.width) << name;
    ASSERT_EQ(t.height, p.height) << name;
    EXPECT_EQ(t.pixels, p.colors) << name;
    std::vector<uint8_t> compared;
    for (uint8_t a : p.alpha) compared.push_back(a != 0);
    EXPECT_EQ(t.compared, compared) << name;
}

TEST_F(ImageFileTest, EveryDepthAndColourType) {
    const std::vector<Fixture> fixtures = Fixtures();
    const std::vector<std::string> paths = WriteFixtures(fixtures);
    for (size_t i = 0; i < fixtures.size(); ++i) {
        ImageTemplate t;
        ASSERT_EQ(ReadImageTemplate(paths[i].c_str(), kNoTransparentColor, &t),
                  ImageFileFault::None)
            << fixtures[i].name;
        ExpectPicture(t, fixtures[i].picture, fixtures[i].name);
    }
}

// A transparent colour is not compared, wherever it lies and whatever its
// bits above 24; other colours are.
TEST_F(ImageFileTest, TransparentColour) {
    const TestPicture p = PictureOf(Colours(6), Alpha::ByPixel);
    const std::string path = Ansi(folder_ + L"\\clear.png");
    ASSERT_TRUE(WriteFile(folder_ + L"\\clear.png", PngFile(p, 6, 8)));
    for (int32_t transparent : {Colours(6)[2], Colours(6)[2] | 0x7F000000}) {
        ImageTemplate t;
        ASSERT_EQ(ReadImageTemplate(path.c_str(), transparent, &t), ImageFileFault::None);
        for (size_t i = 0; i < t.pixels.size(); ++i) {
            EXPECT_EQ(t.compared[i], p.alpha[i] != 0 && p.colors[i] != Colours(6)[2]) << i;
        }
    }
}

// What is no image gives its reason and leaves the template as it was; a
// path of 259 bytes is read, one of 260 is not.
TEST_F(ImageFileTest, FilesThatAreNoImage) {
    const TestPicture p = PictureOf(Colours(4));
    std::string png = PngFile(p, 2, 8);
    std::string damaged = png;
    damaged[damaged.size() - 20] ^= 0x5A;  // inside the image data: its CRC no longer holds
    ASSERT_TRUE(WriteFile(folder_ + L"\\damaged.png", damaged));
    ASSERT_TRUE(WriteFile(folder_ + L"\\cut.png", png.substr(0, 40)));
    ASSERT_TRUE(WriteFile(folder_ + L"\\text.bmp", "neither a bitmap nor a picture"));
    ASSERT_TRUE(WriteFile(folder_ + L"\\empty.png", ""));
    ASSERT_TRUE(MakeFolder(folder_ + L"\\folder.png"));
    ASSERT_TRUE(MakeFolder(folder_ + L"\\with spaces, and commas"));
    ASSERT_TRUE(WriteFile(folder_ + L"\\with spaces, and commas\\a, b c.png", png));
    // Folders nested until the file's path is 259 bytes.
    std::wstring deep = folder_;
    const std::wstring leaf = L"\\long-name-file.png";
    while (deep.size() + leaf.size() < kMaxImagePathBytes) {
        deep += L"\\" +
                std::wstring(
                    std::min<size_t>(60, kMaxImagePathBytes - leaf.size() - deep.size() - 1), L'd');
        ASSERT_TRUE(MakeFolder(deep));
    }
    ASSERT_EQ(deep.size() + leaf.size(), kMaxImagePathBytes);
    ASSERT_TRUE(WriteFile(deep + leaf, png));
    const std::string root = Ansi(folder_);
    const struct {
        std::string path;
        ImageFileFault fault;
    } cases[] = {
        {root + "\\damaged.png", ImageFileFault::NotAnImage},
        {root + "\\cut.png", ImageFileFault::NotAnImage},
        {root + "\\text.bmp", ImageFileFault::NotAnImage},
        {root + "\\empty.png", ImageFileFault::Empty},
        {root + "\\folder.png", ImageFileFault::Folder},
        {root, ImageFileFault::Folder},
        {root + "\\missing.png", ImageFileFault::Missing},
        {root + "\\missing\\a.png", ImageFileFault::Missing},
        {"", ImageFileFault::Missing},
        {root + "\\with spaces, and commas\\a, b c.png", ImageFileFault::None},
        {Ansi(deep + leaf), ImageFileFault::None},
        {Ansi(deep) + "\\long-name-filex.png", ImageFileFault::PathTooLong},
        {std::string(5000, 'a'), ImageFileFault::PathTooLong},
    };
    for (const auto& c : cases) {
        ImageTemplate t = {1, 1, {0x123456}, {1}};
        EXPECT_EQ(ReadImageTemplate(c.path.c_str(), kNoTransparentColor, &t), c.fault) << c.path;
        if (c.fault == ImageFileFault::None) {
            ExpectPicture(t, p, c.path);
        } else {
            EXPECT_EQ(t.pixels, std::vector<int32_t>{0x123456}) << c.path;
        }
    }
}

// The calling thread's COM, asked once more after the reads: a new entry
// into the apartment it should be in (S_FALSE: it is there; S_OK: it had
// none), given back at once.
HRESULT EntryInto(DWORD model) {
    const HRESULT hr = CoInitializeEx(nullptr, model);
    if (SUCCEEDED(hr)) CoUninitialize();
    return hr;
}

// Every fixture read the same on a thread without COM, in a single-threaded
// apartment and in the multithreaded one, one after another; each thread
// in its apartment, and with as many entries, as before.
TEST_F(ImageFileTest, TheSameInEveryApartment) {
    const std::vector<Fixture> fixtures = Fixtures();
    const std::vector<std::string> paths = WriteFixtures(fixtures);
    const struct {
        const char* name;
        bool enter;
        DWORD model;
    } apartments[] = {{"no COM", false, 0},
                      {"single-threaded", true, COINIT_APARTMENTTHREADED},
                      {"multithreaded", true, COINIT_MULTITHREADED}};
    for (const auto& a : apartments) {
        std::thread caller([&] {
            if (a.enter) {
                ASSERT_EQ(CoInitializeEx(nullptr, a.model), S_OK) << a.name;
            }
            for (size_t i = 0; i < fixtures.size(); ++i) {
                ImageTemplate t;
                ASSERT_EQ(ReadImageTemplate(paths[i].c_str(), kNoTransparentColor, &t),
                          ImageFileFault::None)
                    << a.name << ", " << fixtures[i].name;
                ExpectPicture(t, fixtures[i].picture, fixtures[i].name + ", " + a.name);
            }
            ImageTemplate t;
            EXPECT_EQ(ReadImageTemplate("missing.png", kNoTransparentColor, &t),
                      ImageFileFault::Missing);
            if (!a.enter) {
                EXPECT_EQ(EntryInto(COINIT_MULTITHREADED), S_OK) << "the thread still has COM";
                return;
            }
            EXPECT_EQ(EntryInto(a.model), S_FALSE) << a.name << ": not in its apartment";
            CoUninitialize();
            EXPECT_EQ(EntryInto(a.model), S_OK) << a.name << ": an entry left behind";
        });
        caller.join();
    }
}

// A path outside ASCII in the ANSI code page: the test runs with
// LC_ALL=zh_CN.UTF-8, which makes Wine's code page 936, and that locale made
// for it (tests/win32/CMakeLists.txt).
class ChineseCodePage : public ImageFileTest {};

TEST_F(ChineseCodePage, PathOutsideAscii) {
    ASSERT_EQ(936u, GetACP()) << "needs LC_ALL=zh_CN.UTF-8 for Wine";
    const std::wstring folder = folder_ + L"\\\x56fe\x7247";   // "pictures"
    const std::wstring file = folder + L"\\\x6309\x94ae.bmp";  // "button"
    const TestPicture p = PictureOf(Colours(24));
    ASSERT_TRUE(MakeFolder(folder)) << "error " << GetLastError() << ": no zh_CN.UTF-8 locale?";
    ASSERT_TRUE(WriteFile(file, BmpFile(p, 24, false)));
    const std::string path = Ansi(file);
    std::string utf8Tail;
    ASSERT_TRUE(FromUtf8("\xE5\x9B\xBE\xE7\x89\x87\\\xE6\x8C\x89\xE9\x92\xAE.bmp", 0, &utf8Tail));
    ASSERT_EQ(path.substr(path.size() - utf8Tail.size()), utf8Tail) << "the path in code page 936";
    ImageTemplate t;
    ASSERT_EQ(ReadImageTemplate(path.c_str(), kNoTransparentColor, &t), ImageFileFault::None);
    ExpectPicture(t, p, "code page 936");
}

}  // namespace
