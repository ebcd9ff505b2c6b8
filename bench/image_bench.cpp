// PixaloomImage.dll's whole calls under Wine, 32-bit: FindImage, FindImageEx,
// CountColor and GetAreaChecksum on the whole of a 1920x1080 and a
// 3840x2160 window, against the window's painting alone (the section floor),
// and the share of a FindImage call that decoding its file takes; on a
// 640x480 window a FindImage of 100x100 pixels against Pixaloom.dll's
// FindColor on the same part, and with its file decoded at every call
// against the same file kept; measured side by side in one run, printed as
// ratios.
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

// 32 x 32 pixels of the pattern at (x, y), each turned by `flip`.
TestPicture PatternPicture(int32_t x, int32_t y, int32_t flip) {
    TestPicture p = {32, 32, {}, std::vector<uint8_t>(32 * 32, 255)};
    for (int32_t dy = 0; dy < 32; ++dy) {
        for (int32_t dx = 0; dx < 32; ++dx) p.colors.push_back(PatternColor(x + dx, y + dy) ^ flip);
    }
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
        if (!WriteBytes(turned.back(), BmpFile(PatternPicture(i, 0, 0x808080), 24, false))) {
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
    // A template the pattern holds nowhere (its high bits turned), so that
    // every place is looked at, and one it holds at the window's centre.
    const std::string absent = folder + "pixaloom-bench-absent.bmp";
    const std::string present = folder + "pixaloom-bench-present.png";
    if (!WriteBytes(absent, BmpFile(PatternPicture(0, 0, 0x808080), 24, false)) ||
        !WriteBytes(present, PngFile(PatternPicture(944, 524, 0), 2, 8))) {
        std::fprintf(stderr, "cannot write the templates in %s\n", folder.c_str());
        return 1;
    }

    UiThread ui;
    std::vector<std::function<void()>> jobs;
    std::vector<std::vector<ImageCall>> calls;
    for (const Size& size : kSizes) {
        HWND window = nullptr;
        ui.Run([&] { window = CreatePaintedWindow({0, 0, size.width, size.height, -1, false}); });
        const std::string h = std::to_string(reinterpret_cast<intptr_t>(window));
        const std::string all =
            ",0,0," + std::to_string(size.width) + "," + std::to_string(size.height);
        calls.push_back({
            {"FindImage", all + ",absent 32x32", all + "," + absent, "-1|-1"},
            {"FindImage", all + ",present 32x32", all + "," + present, "944|524"},
            {"FindImageEx", all + ",absent 32x32,0,0.9,", all + "," + absent + ",0,0.9,", "-1|-1"},
            {"FindImageEx", all + ",absent 32x32,1,1,", all + "," + absent + ",1,1,", "-1|-1"},
            {"CountColor", all + ",E020E0,0.9", all + ",E020E0,0.9", "0"},
            {"GetAreaChecksum", all, all, ""},
        });
        jobs.push_back([window] { SectionFloor(window, false); });
        for (ImageCall& call : calls.back()) {
            call.arguments = h + call.arguments;
            const HostCommand* command = FindCommand(plugin.exports, call.name);
            const std::string text = CallHandler(command->handler, call.arguments.c_str()).text;
            if (text == "False" || (!call.expected.empty() && text != call.expected)) {
                std::fprintf(stderr, "%s(%s) gave %s\n", call.name, call.arguments.c_str(),
                             text.c_str());
                return 1;
            }
            const char* arguments = call.arguments.c_str();
            jobs.push_back([command, arguments] { CallHandler(command->handler, arguments); });
        }
    }
    // The decode alone, as a call that finds no kept template makes it.
    const size_t decode = jobs.size();
    const std::string absentBytes = ReadBytes(absent);
    jobs.push_back([&] {
        DecodedImage decoded;
        DecodeImageFile(reinterpret_cast<const uint8_t*>(absentBytes.data()), absentBytes.size(),
                        &decoded);
        ImageTemplate image;
        TemplateFromBgra(decoded.pixels.data(), decoded.width, decoded.height,
                         4 * static_cast<ptrdiff_t>(decoded.width), kNoTransparentColor, &image);
    });

    const RoundTimes times = TimeRounds(jobs, 41, 0.05);
    auto ratio = [&](size_t a, size_t b) {
        return MedianOf(times, [a, b](const std::vector<double>& t) { return t[a] / t[b]; });
    };
    const size_t perSize = 1 + calls[0].size();
    std::vector<RatioRow> rows, decodeRows;
    for (size_t s = 0; s < std::size(kSizes); ++s) {
        const std::string size =
            std::to_string(kSizes[s].width) + "x" + std::to_string(kSizes[s].height);
        for (size_t c = 0; c < calls[s].size(); ++c) {
            rows.push_back({size + " " + calls[s][c].name + " h" + calls[s][c].shown,
                            {ratio(s * perSize + 1 + c, s * perSize)}});
        }
        decodeRows.push_back(
            {size + " FindImage h" + calls[s][0].shown, {ratio(decode, s * perSize + 1)}});
    }
    PrintRatioTable("Image commands through PixaloomImage.dll, 32-bit under Wine",
                    {"call / section floor"}, rows);
    PrintRatioTable("The decode's share of a FindImage call, 32-bit under Wine",
                    {"32x32 BMP decode / call"}, decodeRows);
    const int small = PrintSmallPartTable(plugin, folder);
    DeleteFileA(absent.c_str());
    DeleteFileA(present.c_str());
    return small;
}
