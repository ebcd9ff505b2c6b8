// A host that loads the plug-in, calls it and unloads it again, over and
// over, as hosts that reload their plug-ins or load one for each script do:
// the module keeps no thread-local slot and no memory of the process, no
// more than a plain C module built with the same toolchain keeps; the image
// module neither, though each of its calls keeps the template it decoded.
#include <gtest/gtest.h>

#include <string>

#include "imaging/win32_owners.h"
#include "tests/support/gdi_census.h"
#include "tests/support/image_file_fixtures.h"
#include "tests/support/plugin_under_test.h"

namespace {

// The plain module's growth a cycle is measured over fewer cycles: a load
// costs a few milliseconds under Wine.
constexpr int kPluginCycles = 20000;
constexpr int kPlainCycles = 2000;
// Each of the image module's calls decodes its file, entering COM.
constexpr int kImageCycles = 2000;

// The thread-local slot the process would hand out next: it climbs when a
// module takes one and gives it back to no one.
DWORD NextThreadSlot() {
    const DWORD slot = TlsAlloc();
    TlsFree(slot);
    return slot;
}

// One load, one call of the module's first command, one unload. The call
// names no window: "False", after the image module has read its file.
void LoadCallUnload(const std::string& path, const std::string& arguments) {
    LoadedPlugin plugin;
    std::string message;
    ASSERT_EQ(LoadStatus::Loaded, LoadPlugin(path.c_str(), &plugin, &message)) << message;
    const HostCommand* command = plugin.exports.getCommand(0);
    ASSERT_NE(nullptr, command);
    const CallOutcome outcome = CallHandler(command->handler, arguments.c_str());
    EXPECT_EQ("False", outcome.text);
}

// What `cycles` more cycles of a module add to the process, after a first
// cycle that lets the system and the C runtime fill their own caches.
struct Growth {
    int64_t threadSlots;
    int64_t committedBytes;
};

Growth GrowthOver(const std::string& path, int cycles, const std::string& arguments = "0,1,1") {
    LoadCallUnload(path, arguments);
    const DWORD slot = NextThreadSlot();
    const size_t committed = PrivateCommitBytes();
    for (int i = 0; i < cycles && !testing::Test::HasFatalFailure(); ++i)
        LoadCallUnload(path, arguments);
    return {static_cast<int64_t>(NextThreadSlot()) - slot,
            static_cast<int64_t>(PrivateCommitBytes()) - static_cast<int64_t>(committed)};
}

TEST(ModuleReloadTest, LoadsWithoutEndKeepNoSlotAndNoMoreMemoryThanAPlainModule) {
    const Growth plain = GrowthOver(ProgramFolder() + "plain_module.dll", kPlainCycles);
    const Growth plugin = GrowthOver(ProgramFolder() + "Pixaloom.dll", kPluginCycles);
    ScratchFolder folder(L"pixaloom-reload");
    ASSERT_TRUE(folder.made());
    const std::wstring file = folder.folder_ + L"\\kept.bmp";
    ASSERT_TRUE(folder.WriteFile(
        file, BmpFile({2, 2, {0x102030, 1, 2, 3}, {255, 255, 255, 255}}, 24, false)));
    const Growth image = GrowthOver(ProgramFolder() + "PixaloomImage.dll", kImageCycles,
                                    "0,0,0,10,10," + ScratchFolder::Ansi(file));
    std::printf(
        "committed: plain module %lld bytes over %d cycles, plug-in %lld over %d, "
        "image module %lld over %d\n",
        static_cast<long long>(plain.committedBytes), kPlainCycles,
        static_cast<long long>(plugin.committedBytes), kPluginCycles,
        static_cast<long long>(image.committedBytes), kImageCycles);
    EXPECT_EQ(0, plain.threadSlots);
    EXPECT_EQ(0, plugin.threadSlots);
    EXPECT_EQ(0, image.threadSlots);
    // The plain module's growth a cycle, and a heap block's worth of room for
    // the C runtime's own heap over all of the cycles (a kilobyte a cycle
    // would be 20 MB).
    const int64_t plainOverAsMany = plain.committedBytes * (kPluginCycles / kPlainCycles);
    EXPECT_LE(plugin.committedBytes, plainOverAsMany + 64 * 1024);
    EXPECT_LE(image.committedBytes, plain.committedBytes + 64 * 1024);
}

// The module's entries run when a thread starts or ends, or as it is loaded
// (thread-local storage callbacks), are the C runtime's, as a plain C
// module's are: none of a threads library that takes slots it never gives
// back.
int32_t ThreadStorageCallbacks(const std::string& path) {
    const OwnedModule module(LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES));
    if (!module) return -1;
    const auto* base = reinterpret_cast<const uint8_t*>(module.get());
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
    int32_t count = 0;
    if (entry.VirtualAddress != 0) {
        const auto* tls =
            reinterpret_cast<const IMAGE_TLS_DIRECTORY32*>(base + entry.VirtualAddress);
        // The callbacks' list is addressed as the module was linked to lie,
        // or, where the loader moved it and relocated its addresses, where it
        // lies (Wine then keeps the linked base in the header).
        const uintptr_t address = tls->AddressOfCallBacks;
        const auto at = reinterpret_cast<uintptr_t>(base);
        const bool moved = address >= at && address < at + nt->OptionalHeader.SizeOfImage;
        const uint8_t* linked =
            base + (address - (moved ? at : uintptr_t{nt->OptionalHeader.ImageBase}));
        for (const auto* callback = reinterpret_cast<const DWORD*>(linked); *callback != 0;
             ++callback)
            ++count;
    }
    return count;
}

TEST(ModuleReloadTest, RegistersNoThreadStorageCallbackBeyondThePlainModules) {
    const int32_t plain = ThreadStorageCallbacks(ProgramFolder() + "plain_module.dll");
    ASSERT_GE(plain, 0);
    EXPECT_EQ(plain, ThreadStorageCallbacks(ProgramFolder() + "Pixaloom.dll"));
}

}  // namespace
