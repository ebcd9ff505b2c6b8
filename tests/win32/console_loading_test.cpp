// What the console loads: the DLLs it means to and no others. A DLL planted
// beside it or in the current folder under a name it might look for
// (tests/win32/planted_module.c) leaves a file when it is loaded.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/console_process.h"
#include "tests/support/plugin_under_test.h"

namespace {

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A folder beside the test program, named by this process, emptied of what
// the test put there when it goes. `name` ends with a backslash.
class Folder {
public:
    explicit Folder(const std::string& name) : name_(name), path_(ProgramFolder() + name_) {
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~Folder() {
        for (const std::string& file : files_) DeleteFileA((path_ + file).c_str());
        RemoveDirectoryA(path_.c_str());
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Copies the test program's file `from` in as `as`.
    bool Put(const std::string& from, const std::string& as) {
        files_.push_back(as);
        files_.push_back(as + ".loaded");
        return CopyFileA((ProgramFolder() + from).c_str(), (path_ + as).c_str(), FALSE) != 0;
    }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

private:
    std::string name_, path_;
    std::vector<std::string> files_;
};

class ConsoleLoadingTest : public testing::Test {
protected:
    void SetUp() override {
        // The unpacked zip in a downloads folder, a version.dll dropped beside it.
        ASSERT_TRUE(downloads_.Put("PixaloomConsole.exe", "PixaloomConsole.exe"));
        ASSERT_TRUE(downloads_.Put("Pixaloom.dll", "Pixaloom.dll"));
        ASSERT_TRUE(downloads_.Put("planted_module.dll", "version.dll"));
    }
    ProcessOutcome Console(const std::string& arguments) const {
        return RunProgram(downloads_.name() + "PixaloomConsole.exe", arguments, "", 60000);
    }

    const std::string id_ = std::to_string(GetCurrentProcessId());
    Folder downloads_{"downloads-" + id_ + "\\"};
};

// Under Wine its own build of version.dll comes before a file beside the
// program, and this case cannot fail on a static import: ToolFileTest
// (module_file_test.cpp) holds the tools' imports to the KnownDLLs. Here the
// console reads the versions without the planted file.
TEST_F(ConsoleLoadingTest, VersionDllBesideTheConsoleIsNotLoaded) {
    const ProcessOutcome version = Console("--version");
    EXPECT_EQ(0u, version.code) << version.err;
    EXPECT_EQ("PixaloomConsole " PIXALOOM_VERSION "\n", version.out);
    const ProcessOutcome info = Console("info");
    EXPECT_EQ(0u, info.code) << info.err;
    EXPECT_NE(std::string::npos, info.out.find("file version: " PIXALOOM_VERSION "\n")) << info.out;
    EXPECT_FALSE(Exists(downloads_.path() + "version.dll.loaded"));
}

// --plugin names a file as any file on a command line: a bare name is the
// current folder's file, and the image module is taken only from beside it.
TEST_F(ConsoleLoadingTest, BarePluginNameLoadsNothingElseFromTheCurrentFolder) {
    Folder current("current-" + id_ + "\\");
    ASSERT_TRUE(current.Put("planted_module.dll", "PixaloomImage.dll"));
    char before[MAX_PATH];
    ASSERT_NE(0u, GetCurrentDirectoryA(sizeof(before), before));
    ASSERT_TRUE(SetCurrentDirectoryA(current.path().c_str()));
    const ProcessOutcome bare = Console("--plugin Pixaloom.dll info");
    const ProcessOutcome named = Console("--plugin \"" + downloads_.path() + "Pixaloom.dll\" info");
    SetCurrentDirectoryA(before);

    EXPECT_EQ(3u, bare.code) << bare.out;
    EXPECT_EQ(0u,
              bare.err.find("cannot load plug-in " + current.path() + "Pixaloom.dll (error 126"))
        << bare.err;
    EXPECT_EQ(0u, named.code) << named.err;
    EXPECT_EQ(0u, named.out.find("description: Get/Find color in background window\n"));
    // Neither took the current folder's image module.
    EXPECT_EQ(std::string::npos, named.out.find("Find image in background window")) << named.out;
    EXPECT_FALSE(Exists(current.path() + "PixaloomImage.dll.loaded"));
}

}  // namespace
