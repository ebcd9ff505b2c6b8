// A host that drives the modules to out of memory, as a host that other
// plug-ins share would: with the toolchain's libgcc_s_dw2-1.dll loaded first
// (as a plug-in built with a shared runtime loads it) if the first argument
// is --preload, then the road named by the next. Each road prints its
// answers, one a line, first with the address space all but full, then
// once it is given back; the process ends with 0 if it lived that long.
//   memory_host [--preload] template|window
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/hex_text.h"
#include "tests/support/image_file_writer.h"
#include "tools/example/painted_window.h"
#include "tools/example/ui_thread.h"
#include "tools/host/plugin_host.h"

namespace {

std::string ProgramFolder() {
    std::string folder = ProgramPath();
    folder.resize(folder.find_last_of('\\') + 1);
    return folder;
}

// A module loaded as a host loads it, unloaded when the owner goes.
class Plugin {
public:
    explicit Plugin(const std::string& path) {
        std::string message;
        LoadPlugin(path.c_str(), &plugin_, &message);
    }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    bool loaded() const { return static_cast<bool>(plugin_.module); }
    std::string Call(const char* name, const std::string& arguments) const {
        const HostCommand* command = FindCommand(plugin_.exports, name);
        return command == nullptr ? "(no command)"
                                  : CallHandler(command->handler, arguments.c_str()).text;
    }

private:
    LoadedPlugin plugin_;
};

// Every free stretch of the address space reserved, but for about
// `leftBytes`; given back when the owner goes.
class AddressSpaceFiller {
public:
    explicit AddressSpaceFiller(size_t leftBytes) {
        for (size_t size = size_t{1} << 30; size >= 64 * 1024; size /= 2) {
            while (void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS))
                blocks_.push_back({block, size});
        }
        // The largest that fit back, until about leftBytes are free in a
        // few stretches: room for the system's smaller blocks, none for a
        // large one.
        size_t freed = 0;
        for (auto block = blocks_.begin(); block != blocks_.end();) {
            if (freed + block->size > leftBytes) {
                ++block;
                continue;
            }
            freed += block->size;
            VirtualFree(block->start, 0, MEM_RELEASE);
            block = blocks_.erase(block);
        }
    }
    ~AddressSpaceFiller() {
        for (const Block& block : blocks_) VirtualFree(block.start, 0, MEM_RELEASE);
    }
    AddressSpaceFiller(const AddressSpaceFiller&) = delete;
    AddressSpaceFiller& operator=(const AddressSpaceFiller&) = delete;

private:
    struct Block {
        void* start;
        size_t size;
    };
    std::vector<Block> blocks_;
};

bool WriteFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// A `side` x `side` picture of one colour, 1 bit a pixel: a small file of
// a large template.
std::string UniformBmp(int32_t side, int32_t color) {
    TestPicture picture = {side, side, {}, {}};
    picture.colors.assign(static_cast<size_t>(side) * side, color);
    return BmpFile(picture, 1, false);
}

// The pattern window's pixels from (left, top), 24 bits a pixel.
std::string PatternBmp(int32_t left, int32_t top, int32_t side) {
    TestPicture picture = {side, side, {}, {}};
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            picture.colors.push_back(PatternColor(left + x, top + y));
    return BmpFile(picture, 24, false);
}

void Print(const Plugin& plugin, const char* name, const std::string& arguments) {
    std::printf("%s %s\n", name, plugin.Call(name, arguments).c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "--preload") == 0) {
        if (LoadLibraryA((ProgramFolder() + "libgcc_s_dw2-1.dll").c_str()) == nullptr) return 3;
        ++next;
    }
    if (next >= argc) return 2;
    const std::string road = argv[next];
    UiThread ui;
    HWND window = nullptr;
    ui.Run([&] { window = CreatePaintedWindow({100, 100, 640, 480}); });
    const std::string h = std::to_string(reinterpret_cast<uintptr_t>(window));
    const std::string whole = h + ",0,0,640,480";
    const std::string id = std::to_string(GetCurrentProcessId());

    if (road == "template") {
        // 4000 x 4000 pixels take 64 MB as the decoder's rows, 80 MB as a
        // template: neither fits in what is left.
        const std::string huge = ProgramFolder() + "memory-host-" + id + "-huge.bmp";
        const std::string part = ProgramFolder() + "memory-host-" + id + "-part.bmp";
        if (!WriteFile(huge, UniformBmp(4000, 0x336699)) ||
            !WriteFile(part, PatternBmp(200, 100, 16)))
            return 4;
        const Plugin plugin(ProgramFolder() + "PixaloomImage.dll");
        if (!plugin.loaded()) return 5;
        {
            const AddressSpaceFiller filler(24 * 1024 * 1024);
            Print(plugin, "FindImage", whole + "," + huge);
        }
        Print(plugin, "FindImage", whole + "," + part);
        DeleteFileA(huge.c_str());
        DeleteFileA(part.c_str());
    } else if (road == "window") {
        // Nothing left for the picture of the window's part.
        const Plugin colors(ProgramFolder() + "Pixaloom.dll");
        const Plugin image(ProgramFolder() + "PixaloomImage.dll");
        if (!colors.loaded() || !image.loaded()) return 5;
        const std::string pixel = ColorText(PatternColor(300, 200));
        auto calls = [&] {
            Print(colors, "GetPixelColor", h + ",300,200");
            Print(colors, "FindColor", whole + "," + pixel);
            Print(image, "CountColor", whole + "," + pixel + ",1");
            Print(image, "GetAreaChecksum", h + ",0,0,1,1");
        };
        {
            const AddressSpaceFiller filler(0);
            calls();
        }
        calls();
    } else {
        return 2;
    }
    return 0;
}
