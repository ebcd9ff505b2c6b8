// PixaloomImage.dll's whole calls under Wine, 32-bit: FindImage, FindImageEx,
// CountColor and GetAreaChecksum on the whole of a 1920x1080 and a
// 3840x2160 window, against the window's painting alone (the section floor),
// and the share of a FindImage call that decoding its file takes; measured
// side by side in one run, printed as ratios.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/interleaved_timing.h"
#include "bench/ratio_table.h"
#include "bench/section_floor.h"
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

}  // namespace

int main() {
    LoadedPlugin plugin;
    std::string error;
    if (LoadPlugin("PixaloomImage.dll", &plugin, &error) != LoadStatus::Loaded) {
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
    // The decode alone, as a call makes it.
    const size_t decode = jobs.size();
    jobs.push_back([&] {
        ImageTemplate image;
        ReadImageTemplate(absent.c_str(), kNoTransparentColor, &image);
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
    DeleteFileA(absent.c_str());
    DeleteFileA(present.c_str());
    return 0;
}
