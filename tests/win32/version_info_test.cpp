// The version resources of the DLL, the console and the inspector, read the
// way Explorer and installers read them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/plugin_under_test.h"

namespace {

// Reads the version resources out of the built files and compares them with the version the tests
// were compiled with. For each file the whole resource is loaded into one buffer, from which
// StringValue takes the named strings of one language block and VerQueryValueA the fixed binary
// part. StringValue returns a copy, as the pointer it gets leads into that buffer, and a marker
// text for a missing string, so that the comparison fails readably.
std::string StringValue(const std::vector<char>& data, const char* name) {
    const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
    char* text = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void**>(&text), &length))
        return "(missing)";
    return text;
}

TEST(VersionInfoTest, DllConsoleAndInspectorCarryTheBuildVersion) {
    int major = -1, minor = -1, patch = -1;
    ASSERT_EQ(3, std::sscanf(PIXALOOM_VERSION, "%d.%d.%d", &major, &minor, &patch));
    for (const char* file : {"Pixaloom.dll", "PixaloomConsole.exe", "PixaloomSpy.exe"}) {
        const std::string path = ProgramFolder() + file;
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        // The size is 0 when the file is missing or has no version resource.
        ASSERT_GT(size, 0u) << file;
        std::vector<char> data(size);
        ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, data.data())) << file;

        EXPECT_EQ(PIXALOOM_VERSION, StringValue(data, "FileVersion")) << file;
        EXPECT_EQ(PIXALOOM_VERSION, StringValue(data, "ProductVersion")) << file;
        EXPECT_EQ("Pixaloom", StringValue(data, "ProductName")) << file;
        EXPECT_EQ(file, StringValue(data, "OriginalFilename")) << file;
        EXPECT_EQ(0u, StringValue(data, "FileDescription").find("Pixaloom ")) << file;

        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
        EXPECT_EQ(static_cast<DWORD>(VS_FFI_SIGNATURE), fixed->dwSignature);
        // MAKELONG takes the low word first: 1.2.3 gives 00010002 here and 00030000 in the next
        // check.
        EXPECT_EQ(static_cast<DWORD>(MAKELONG(minor, major)), fixed->dwFileVersionMS) << file;
        EXPECT_EQ(static_cast<DWORD>(MAKELONG(0, patch)), fixed->dwFileVersionLS) << file;
        // Of the three names only Pixaloom.dll ends in l.
        EXPECT_EQ(static_cast<DWORD>(std::string(file).back() == 'l' ? VFT_DLL : VFT_APP),
                  fixed->dwFileType)
            << file;
    }
}

}  // namespace
