// PixaloomImage.dll's whole calls under Wine, 32-bit: FindImage, FindImageEx,
// CountColor and GetAreaChecksum on the whole of a 1920x1080 and a
// 3840x2160 window, their templates cut from the window and made absent by
// their last pixel turned into another of its colours; and FindImage and
// FindImageEx on a 1920x1080 window of a one-pixel checkerboard, with a
// template of it whose last pixel is turned; each against the window's
// painting alone (the section floor), and the share of a FindImage call
// that decoding its file takes; on a 640x480 window a FindImage of 100x100
// pixels against Pixaloom.dll's FindColor on the same part, and with its
// file decoded at every call against the same file kept; measured side by
// side in one run, printed as ratios.
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/beside_the_program.h"
#include "bench/interleaved_timing.h"
#include "bench/ratio_table.h"
#include "bench/section_floor.h"
#include "commands/image/image_decoder.h"
#include "commands/image/image_file.h"
#include "imaging/color_scan.h"
#include "imaging/image_template.h"
#include "tests/support/image_file_writer.h"
#include "tools/example/painted_window.h"
#include "tools/example/ui_thread.h"
#include "tools/host/plugin_host.h"

namespace {

struct Size {
    int32_t width;
    int32_t height;
};
const Size kSizes[] = {{1920, 1080}, {3840, 2160}};

// side x side pixels of the pattern at (x, y); absent, the last turned into
// the pattern's colour at (0, 0), which no other place of it holds.
TestPicture PatternPicture(int32_t x, int32_t y, int32_t side, bool absent) {
    TestPicture p = {side, side, {}, std::vector<uint8_t>(static_cast<size_t>(side) * side, 255)};
    for (int32_t dy = 0; dy < side; ++dy) {
        for (int32_t dx = 0; dx < side; ++dx) p.colors.push_back(PatternColor(x + dx, y + dy));
    }
    if (absent) p.colors.back() = PatternColor(0, 0);
    return p;
}

// The checkerboard window's colours, and a 32 x 32 template of it with its
// last pixel turned: every other place holds all its pixels but that one.
constexpr int32_t kLight = 0x406080, kDark = 0x202020;
int32_t CheckerColor(int32_t x, int32_t y) { return (x + y) % 2 ? kLight : kDark; }

TestPicture CheckerPicture() {
    TestPicture p = {32, 32, {}, std::vector<uint8_t>(32 * 32, 255)};
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x) p.colors.push_back(CheckerColor(x, y));
    p.colors.back() = p.colors.back() == kDark ? kLight : kDark;
    return p;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

struct ImageCall {
    const char* name;
    std::string shown;  // the arguments after the handle, files by their names
    std::string arguments;
    std::string expected;
};

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

// More templates than the module keeps, called in turn: every call decodes.
constexpr int kTurnedTemplates = 9;

// On a 640x480 window, 100x100 pixels at its centre: FindImage with a
// 32x32 template the part lacks against FindColor of a colour it lacks, and
// FindImage with a template decoded at every call against one kept.
int PrintSmallPartTable(const LoadedPlugin& image, const std::string& folder) {
    LoadedPlugin colors;
    std::string error;
    if (LoadPlugin(BesideTheProgram("Pixaloom.dll").c_str(), &colors, &error) !=
        LoadStatus::Loaded) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> turned;
    for (int i = 0; i < kTurnedTemplates; ++i) {
        turned.push_back(folder + "pixaloom-bench-turned-" + std::to_string(i) + ".bmp");
        if (!WriteBytes(turned.back(),
                        BmpFile(PatternPicture(270 + i, 190, 32, true), 24, false))) {
            std::fprintf(stderr, "cannot write %s\n", turned.back().c_str());
            return 1;
        }
    }
    UiThread ui;
    HWND window = nullptr;
    ui.Run([&] { window = CreatePaintedWindow({0, 0, 640, 480, -1, false}); });
    const std::string part =
        std::to_string(reinterpret_cast<intptr_t>(window)) + ",270,190,370,290,";
    const HostCommand* findImage = FindCommand(image.exports, "FindImage");
    const HostCommand* findColor = FindCommand(colors.exports, "FindColor");
    const std::string kept = part + turned[0], color = part + "E020E0";
    std::vector<std::string> decoded;
    for (const std::string& file : turned) decoded.push_back(part + file);
    for (const auto& [command, arguments] :
         {std::pair{findImage, kept}, std::pair{findColor, color}}) {
        if (CallHandler(command->handler, arguments.c_str()).text != "-1|-1") {
            std::fprintf(stderr, "%s(%s) is not -1|-1\n", command->name, arguments.c_str());
            return 1;
        }
    }
    size_t turn = 0;
    const std::vector<std::function<void()>> jobs = {
        [&] { CallHandler(findImage->handler, kept.c_str()); },
        [&] { CallHandler(findColor->handler, color.c_str()); },
        [&] { CallHandler(findImage->handler, decoded[turn++ % decoded.size()].c_str()); },
    };
    const RoundTimes times = TimeRounds(jobs, 41, 0.05);
    auto ratio = [&](size_t a, size_t b) {
        return MedianOf(times, [a, b](const std::vector<double>& t) { return t[a] / t[b]; });
    };
    const std::string shown = "640x480 FindImage h,270,190,370,290,absent 32x32";
    PrintRatioTable("A FindImage of 100x100 pixels, 32-bit under Wine", {"ratio"},
                    {{shown + " / FindColor h,270,190,370,290,E020E0", {ratio(0, 1)}},
                     {shown + ", decoded every call / kept", {ratio(2, 0)}}});
    for (const std::string& file : turned) DeleteFileA(file.c_str());
    return 0;
}

}  // namespace

int main() {
    LoadedPlugin plugin;
    std::string error;
    if (LoadPlugin(BesideTheProgram("PixaloomImage.dll").c_str(), &plugin, &error) !=
        LoadStatus::Loaded) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = temp;
    // Templates of the window's own colours: absent ones with their last
    // pixel turned, and one the window holds at its centre.
    struct TemplateFile {
        const char* name;
        std::string path;
        std::string bytes;
    };
    const TemplateFile files[] = {
        {"absent 32x32", folder + "pixaloom-bench-absent32.bmp",
         BmpFile(PatternPicture(700, 300, 32, true), 24, false)},
        {"absent 128x128", folder + "pixaloom-bench-absent128.bmp",
         BmpFile(PatternPicture(700, 300, 128, true), 24, false)},
        {"absent 512x512", folder + "pixaloom-bench-absent512.bmp",
         BmpFile(PatternPicture(700, 300, 512, true), 24, false)},
        {"present 32x32", folder + "pixaloom-bench-present.png",
         PngFile(PatternPicture(944, 524, 32, false), 2, 8)},
        {"checkerboard 32x32", folder + "pixaloom-bench-checkerboard.bmp",
         BmpFile(CheckerPicture(), 24, false)},
    };
    for (const TemplateFile& f : files) {
        if (!WriteBytes(f.path, f.bytes)) {
            std::fprintf(stderr, "cannot write the templates in %s\n", folder.c_str());
            return 1;
        }
    }
    const std::string& absent = files[0].path;
    const std::string& absent128 = files[1].path;
    const std::string& absent512 = files[2].path;
    const std::string& present = files[3].path;
    const std::string& checkerboard = files[4].path;

    UiThread ui;
    std::vector<std::function<void()>> jobs;
    struct Measured {
        std::string size;
        size_t floor;  // the job of the window's painting alone
        std::vector<ImageCall> calls;
        size_t firstCall;  // calls' jobs follow one another from here
    };
    std::vector<Measured> windows;
    // The pattern windows of each size, then the checkerboard window.
    for (size_t w = 0; w <= std::size(kSizes); ++w) {
        const bool checkered = w == std::size(kSizes);
        const Size size = checkered ? kSizes[0] : kSizes[w];
        HWND window = nullptr;
        ui.Run([&] {
            window = CreatePaintedWindow({0, 0, size.width, size.height, -1, false});
            if (!checkered) return;
            ClientPicture* picture = ClientPictureOf(window);
            for (int32_t y = 0; y < size.height; ++y)
                for (int32_t x = 0; x < size.width; ++x)
                    picture->pixels[static_cast<size_t>(y) * size.width + x] =
                        DibPixel(CheckerColor(x, y));
        });
        const std::string h = std::to_string(reinterpret_cast<intptr_t>(window));
        const std::string all =
            ",0,0," + std::to_string(size.width) + "," + std::to_string(size.height);
        Measured m = {std::to_string(size.width) + "x" + std::to_string(size.height) +
                          (checkered ? " checkerboard" : ""),
                      jobs.size(),
                      {},
                      jobs.size() + 1};
        if (checkered) {
            m.calls = {
                {"FindImage", all + ",checkerboard 32x32", all + "," + checkerboard, "-1|-1"},
                {"FindImageEx", all + ",checkerboard 32x32,0,0.9,",
                 all + "," + checkerboard + ",0,0.9,", "-1|-1"},
            };
        } else {
            m.calls = {
                {"FindImage", all + ",absent 32x32", all + "," + absent, "-1|-1"},
                {"FindImage", all + ",absent 128x128", all + "," + absent128, "-1|-1"},
                {"FindImage", all + ",absent 512x512", all + "," + absent512, "-1|-1"},
                {"FindImage", all + ",present 32x32", all + "," + present, "944|524"},
                {"FindImageEx", all + ",absent 32x32,0,0.9,", all + "," + absent + ",0,0.9,",
                 "-1|-1"},
                {"FindImageEx", all + ",absent 32x32,1,1,", all + "," + absent + ",1,1,", "-1|-1"},
                {"CountColor", all + ",E020E0,0.9", all + ",E020E0,0.9", "0"},
                {"GetAreaChecksum", all, all, ""},
            };
        }
        jobs.push_back([window] { SectionFloor(window, false); });
        for (ImageCall& call : m.calls) {
            call.arguments = h + call.arguments;
            const HostCommand* command = FindCommand(plugin.exports, call.name);
            const std::string text = CallHandler(command->handler, call.arguments.c_str()).text;
            if (text == "False" || (!call.expected.empty() && text != call.expected)) {
                std::fprintf(stderr, "%s(%s) gave %s\n", call.name, call.arguments.c_str(),
                             text.c_str());
                return 1;
            }
        }
        windows.push_back(std::move(m));
        for (const ImageCall& call : windows.back().calls) {
            const HostCommand* command = FindCommand(plugin.exports, call.name);
            const char* arguments = call.arguments.c_str();
            jobs.push_back([command, arguments] { CallHandler(command->handler, arguments); });
        }
    }
    // The decode alone, as a call that finds no kept template makes it, of
    // each absent template.
    const size_t decode = jobs.size();
    std::vector<std::string> absentBytes;
    for (const std::string* path : {&absent, &absent128, &absent512})
        absentBytes.push_back(ReadBytes(*path));
    for (const std::string& bytes : absentBytes) {
        jobs.push_back([&bytes] {
            DecodedImage decoded;
            DecodeImageFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &decoded);
            ImageTemplate image;
            TemplateFromBgra(decoded.pixels.data(), decoded.width, decoded.height,
                             4 * static_cast<ptrdiff_t>(decoded.width), kNoTransparentColor,
                             &image);
        });
    }

    const RoundTimes times = TimeRounds(jobs, 41, 0.05);
    auto ratio = [&](size_t a, size_t b) {
        return MedianOf(times, [a, b](const std::vector<double>& t) { return t[a] / t[b]; });
    };
    std::vector<RatioRow> rows, decodeRows;
    for (const Measured& m : windows) {
        for (size_t c = 0; c < m.calls.size(); ++c) {
            rows.push_back({m.size + " " + m.calls[c].name + " h" + m.calls[c].shown,
                            {ratio(m.firstCall + c, m.floor)}});
        }
        if (m.size.find("checkerboard") != std::string::npos) continue;
        for (size_t c = 0; c < 3; ++c) {  // the absent templates' FindImage calls
            decodeRows.push_back(
                {m.size + " FindImage h" + m.calls[c].shown, {ratio(decode + c, m.firstCall + c)}});
        }
    }
    PrintRatioTable("Image commands through PixaloomImage.dll, 32-bit under Wine",
                    {"call / section floor"}, rows);
    PrintRatioTable("The decode's share of a FindImage call, 32-bit under Wine",
                    {"its BMP's decode / call"}, decodeRows);
    const int small = PrintSmallPartTable(plugin, folder);
    for (const TemplateFile& f : files) DeleteFileA(f.path.c_str());
    return small;
}
