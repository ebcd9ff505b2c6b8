// Image files for the tests of the image module: small pictures in every
// BMP depth and row order and every PNG colour type and depth, and a folder
// under the temporary folder that the test writes them into and that goes
// again with everything in it.
#pragma once

#include <string>
#include <vector>

#include "platform/windows_api.h"
#include "tests/support/image_file_writer.h"

// Seven by five pixels of the given colours, each row in another order. With
// alpha by pixel, every fifth pixel is clear and the one after it half so;
// by colour, the first colour is clear and the second half so (a palette's
// alpha belongs to its entry).
enum class Alpha { Opaque, ByPixel, ByColor };
TestPicture PictureOf(const std::vector<int32_t>& colors, Alpha alpha = Alpha::Opaque);

// `count` grey levels, `step` apart from black; `count` colours, none alike.
std::vector<int32_t> Greys(int32_t count, int32_t step);
std::vector<int32_t> Colours(int32_t count);

struct ImageFileFixture {
    std::string name;
    std::string bytes;
    TestPicture picture;
};

// Every BMP depth in both row orders, every PNG colour type and depth, with
// and without alpha.
std::vector<ImageFileFixture> EveryImageFormat();

// A folder of the process's own under the temporary folder (made() says
// whether it could be made), and everything written into it, removed again
// in the reverse order at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const wchar_t* name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool made() const { return !made_.empty(); }
    bool MakeFolder(const std::wstring& path);
    // A file that other code writes at `path`, removed with the rest.
    void WillHold(const std::wstring& path) { made_.push_back(path); }
    // A new file of these bytes.
    bool WriteFile(const std::wstring& path, const std::string& bytes);
    // A file made with WriteFile (or held) written again with these bytes,
    // as a script rewrites its template between two calls.
    static bool Rewrite(const std::wstring& path, const std::string& bytes);
    // The fixtures written into the folder, under these ANSI paths (a path
    // for each, written or not).
    std::vector<std::string> WriteFixtures(const std::vector<ImageFileFixture>& fixtures);
    // A path as the plug-in takes it, in the ANSI code page.
    static std::string Ansi(const std::wstring& wide);

    const std::wstring folder_;

private:
    std::vector<std::wstring> made_;
};
