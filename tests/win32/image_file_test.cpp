// Image files read into templates through the Windows Imaging Component:
// files of every BMP depth and row order and of every PNG colour type and
// depth, written by the test itself into a folder of its own; 32-bit BMP
// files with and without alpha; files of other formats the system decodes,
// and files named as another format; what a file that is no image gives;
// paths with spaces and commas, outside ASCII, too long; files too large;
// and the same under a thread without COM, in a single-threaded and in the
// multithreaded apartment, each left as it was.
#include "commands/image/image_file.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "commands/image/com_owners.h"
#include "imaging/image_template.h"
#include "imaging/win32_owners.h"
// The Imaging Component's interfaces, after the Windows and COM headers.
#include <wincodec.h>
#include "tests/support/code_page.h"
#include "tests/support/image_file_fixtures.h"
#include "tests/support/image_test_template.h"

namespace {

// Each case in a folder of its own.
class ImageFileTest : public ::testing::Test, protected ScratchFolder {
protected:
    ImageFileTest() : ScratchFolder(L"pixaloom-image") {}
    void SetUp() override { ASSERT_TRUE(made()); }
};

// A folder a killed run left under the name the next scratch folder takes
// (Wine gives the same process id out again) is emptied, not in the way.
TEST(ScratchFolderTest, WhatAKilledRunLeftGoesFirst) {
    std::wstring next;
    {
        const ScratchFolder first(L"pixaloom-scratch");
        ASSERT_TRUE(first.made());
        const size_t dash = first.folder_.rfind(L'-');
        next = first.folder_.substr(0, dash + 1) +
               std::to_wstring(std::stoi(first.folder_.substr(dash + 1)) + 1);
    }
    ASSERT_TRUE(CreateDirectoryW(next.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((next + L"\\left").c_str(), nullptr));
    {
        HANDLE file = CreateFileW((next + L"\\left\\over.png").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_READONLY, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        const OwnedHandle left(file);
    }
    {
        ScratchFolder second(L"pixaloom-scratch");
        EXPECT_EQ(next, second.folder_);
        EXPECT_TRUE(second.made());
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((next + L"\\left").c_str()));
        EXPECT_TRUE(second.WriteFile(next + L"\\over.png", "new"));
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(next.c_str())) << "gone at its end";
}

// The template the picture should give: its colours, alpha 0 not compared.
void ExpectPicture(const ImageTemplate& t, const TestPicture& p, const std::string& name) {
    ASSERT_EQ(t.width, p.width) << name;
    ASSERT_EQ(t.height, p.height) << name;
    EXPECT_EQ(AsVector(t.pixels), p.colors) << name;
    std::vector<uint8_t> compared;
    for (uint8_t a : p.alpha) compared.push_back(a != 0);
    EXPECT_EQ(AsVector(t.compared), compared) << name;
}

TEST_F(ImageFileTest, EveryDepthAndColourType) {
    const std::vector<ImageFileFixture> fixtures = EveryImageFormat();
    const std::vector<std::string> paths = WriteFixtures(this, fixtures);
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

// A 32-bit BMP in which every pixel's alpha is 0, as programs write that
// leave the fourth byte unset, is opaque: every pixel compared, under either
// header. One whose alpha is in use leaves its pixels of alpha 0 out.
TEST_F(ImageFileTest, ThirtyTwoBitBmpAlpha) {
    TestPicture unset = PictureOf(Colours(6)), opaque = unset;
    unset.alpha.assign(unset.alpha.size(), 0);
    const TestPicture used = PictureOf(Colours(6), Alpha::ByPixel);
    const struct {
        const wchar_t* name;
        std::string bytes;
        const TestPicture& expected;
    } cases[] = {
        {L"unset-info.bmp", Bmp32File(unset, BmpHeader::Info), opaque},
        {L"unset-v5.bmp", Bmp32File(unset, BmpHeader::V5), opaque},
        {L"used-v5.bmp", Bmp32File(used, BmpHeader::V5), used},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFile(folder_ + L"\\" + c.name, c.bytes));
        ImageTemplate t;
        const std::string path = Ansi(folder_ + L"\\" + c.name);
        ASSERT_EQ(ReadImageTemplate(path.c_str(), kNoTransparentColor, &t), ImageFileFault::None)
            << path;
        ExpectPicture(t, c.expected, path);
    }
}

// A file of the picture written by the system's own encoder for `container`,
// and whether the system's own decoders read it back: proof that the file
// is one the Imaging Component would decode if asked.
bool WriteBySystem(IWICImagingFactory* factory, const GUID& container, const TestPicture& p,
                   const std::wstring& path) {
    ComOwner<IWICStream> stream;
    ComOwner<IWICBitmapEncoder> encoder;
    ComOwner<IWICBitmapFrameEncode> frame;
    ComOwner<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(factory->CreateStream(stream.Receive())) ||
        FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(container, nullptr, encoder.Receive())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.Receive(), options.Receive())) ||
        FAILED(frame->Initialize(options.get())) ||
        FAILED(frame->SetSize(static_cast<UINT>(p.width), static_cast<UINT>(p.height))) ||
        FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat24bppBGR)
        return false;
    const UINT stride = (3 * static_cast<UINT>(p.width) + 3) & ~3u;
    std::vector<BYTE> rows(static_cast<size_t>(stride) * p.height);
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
            const int32_t c = p.colors[static_cast<size_t>(y) * p.width + x];
            BYTE* at = &rows[static_cast<size_t>(y) * stride + 3 * x];
            at[0] = static_cast<BYTE>(c >> 16);
            at[1] = static_cast<BYTE>(c >> 8);
            at[2] = static_cast<BYTE>(c);
        }
    }
    if (FAILED(frame->WritePixels(static_cast<UINT>(p.height), stride,
                                  static_cast<UINT>(rows.size()), rows.data())) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit()))
        return false;
    return true;
}

bool SystemDecodes(IWICImagingFactory* factory, const std::wstring& path) {
    ComOwner<IWICBitmapDecoder> decoder;
    ComOwner<IWICBitmapFrameDecode> frame;
    return SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                        WICDecodeMetadataCacheOnDemand,
                                                        decoder.Receive())) &&
           SUCCEEDED(decoder->GetFrame(0, frame.Receive()));
}

// An icon file of one picture, the PNG file inside it.
std::string IconFile(const TestPicture& p, const std::string& png) {
    std::string ico = {0, 0, 1, 0, 1, 0};  // reserved, an icon, one picture
    ico += {static_cast<char>(p.width), static_cast<char>(p.height), 0, 0, 1, 0, 32, 0};
    for (uint32_t v : {static_cast<uint32_t>(png.size()), 22u}) {
        for (int shift = 0; shift < 32; shift += 8) ico.push_back(static_cast<char>(v >> shift));
    }
    return ico + png;
}

// Only BMP and PNG files are decoded, each known by its first bytes,
// whatever its name: a JPEG, a TIFF and an icon, each of which the system's
// own decoders read, are NotAnImage, named as a BMP or a PNG too; a PNG
// named as a BMP, and a BMP named as a PNG, are read.
TEST_F(ImageFileTest, OnlyBmpAndPngKnownByTheirFirstBytes) {
    const TestPicture p = PictureOf(Colours(4));
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    {
        ComOwner<IWICImagingFactory> factory;
        ASSERT_EQ(
            CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Receive())),
            S_OK);
        const std::wstring jpeg = folder_ + L"\\photo.jpg", tiff = folder_ + L"\\scan.tif";
        ASSERT_TRUE(WriteBySystem(factory.get(), GUID_ContainerFormatJpeg, p, jpeg));
        ASSERT_TRUE(WriteBySystem(factory.get(), GUID_ContainerFormatTiff, p, tiff));
        ASSERT_TRUE(WriteFile(folder_ + L"\\icon.ico", IconFile(p, PngFile(p, 6, 8))));
        for (const wchar_t* other : {L"photo.jpg", L"scan.tif", L"icon.ico"}) {
            ASSERT_TRUE(SystemDecodes(factory.get(), folder_ + L"\\" + other)) << Ansi(other);
        }
    }
    CoUninitialize();
    for (const wchar_t* renamed : {L"photo.png", L"photo.bmp"}) {
        ASSERT_TRUE(CopyFileW((folder_ + L"\\photo.jpg").c_str(),
                              (folder_ + L"\\" + renamed).c_str(), TRUE));
    }
    ASSERT_TRUE(WriteFile(folder_ + L"\\picture.bmp", PngFile(p, 2, 8)));
    ASSERT_TRUE(WriteFile(folder_ + L"\\picture.png", BmpFile(p, 24, false)));
    const struct {
        const wchar_t* name;
        ImageFileFault fault;
    } cases[] = {
        {L"photo.jpg", ImageFileFault::NotAnImage}, {L"scan.tif", ImageFileFault::NotAnImage},
        {L"icon.ico", ImageFileFault::NotAnImage},  {L"photo.png", ImageFileFault::NotAnImage},
        {L"photo.bmp", ImageFileFault::NotAnImage}, {L"picture.bmp", ImageFileFault::None},
        {L"picture.png", ImageFileFault::None},
    };
    for (const auto& c : cases) {
        const std::string path = Ansi(folder_ + L"\\" + c.name);
        ImageTemplate t;
        EXPECT_EQ(ReadImageTemplate(path.c_str(), kNoTransparentColor, &t), c.fault) << path;
        if (c.fault == ImageFileFault::None) ExpectPicture(t, p, path);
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
    // The largest file read and one a byte larger: a BMP's first bytes, and
    // a hole for the rest.
    for (const auto& [name, size] : {std::pair{L"\\largest.bmp", kMaxImageFileBytes},
                                     std::pair{L"\\too-large.bmp", kMaxImageFileBytes + 1}}) {
        ASSERT_TRUE(WriteFile(folder_ + name, "BM"));
        HANDLE file = CreateFileW((folder_ + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = size;
        ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
        CloseHandle(file);
    }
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
        {root + "\\largest.bmp", ImageFileFault::NotAnImage},
        {root + "\\too-large.bmp", ImageFileFault::TooLarge},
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
        ImageTemplate t = UniformTemplate(1, 1, 0x123456);
        EXPECT_EQ(ReadImageTemplate(c.path.c_str(), kNoTransparentColor, &t), c.fault) << c.path;
        if (c.fault == ImageFileFault::None) {
            ExpectPicture(t, p, c.path);
        } else {
            EXPECT_EQ(AsVector(t.pixels), std::vector<int32_t>{0x123456}) << c.path;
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
    const std::vector<ImageFileFixture> fixtures = EveryImageFormat();
    const std::vector<std::string> paths = WriteFixtures(this, fixtures);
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
