/*
 * Reads a file's version resource into memory, finds its first language and code page, and uses
 * them to look up the version text, giving an empty string when any step fails.
 */
#include "tools/host/file_version.h"

#include <cstdio>
#include <vector>

#include "platform/windows_api.h"

std::string FileVersionText(const std::string& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return "";
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data())) return "";
    // The strings live under the first language and code page listed.
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof(Translation))
        return "";
    char key[64];
    // Language 0x0409 with code page 0x04b0 gives \StringFileInfo\040904b0\FileVersion.
    std::snprintf(key, sizeof(key), "\\StringFileInfo\\%04x%04x\\FileVersion",
                  translation->language, translation->codePage);
    char* text = nullptr;
    if (!VerQueryValueA(data.data(), key, reinterpret_cast<void**>(&text), &length) || length == 0)
        return "";
    // Copied out, because `text` points into `data`, which is freed on return.
    return std::string(text);
}
