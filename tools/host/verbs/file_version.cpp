#include "tools/host/verbs/file_version.h"

#include <cstdio>
#include <vector>

#include "imaging/win32_owners.h"
#include "platform/windows_api.h"

namespace {

template <typename Function>
bool Find(HMODULE module, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return *function != nullptr;
}

}  // namespace

std::string FileVersionText(const std::string& path) {
    // VERSION.dll is no KnownDLL: imported, or loaded by name, it would be
    // whichever version.dll lies beside the program. Only the system's, by
    // its full path (Wine, told to prefer a DLL beside the program, takes
    // that one even for a name searched in the system folder alone).
    wchar_t system[MAX_PATH];
    const UINT folder = GetSystemDirectoryW(system, MAX_PATH - 13);
    if (folder == 0 || folder >= MAX_PATH - 13) return "";
    lstrcpyW(system + folder, L"\\version.dll");
    const OwnedModule version(LoadLibraryExW(system, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    DWORD(WINAPI * infoSize)(LPCSTR, LPDWORD) = nullptr;
    BOOL(WINAPI * info)(LPCSTR, DWORD, DWORD, LPVOID) = nullptr;
    BOOL(WINAPI * query)(LPCVOID, LPCSTR, LPVOID*, PUINT) = nullptr;
    if (!version || !Find(version.get(), "GetFileVersionInfoSizeA", &infoSize) ||
        !Find(version.get(), "GetFileVersionInfoA", &info) ||
        !Find(version.get(), "VerQueryValueA", &query))
        return "";
    DWORD ignored = 0;
    const DWORD size = infoSize(path.c_str(), &ignored);
    if (size == 0) return "";
    std::vector<char> data(size);
    if (!info(path.c_str(), 0, size, data.data())) return "";
    // The strings live under the first language and code page listed.
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translation = nullptr;
    UINT length = 0;
    if (!query(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
               &length) ||
        length < sizeof(Translation))
        return "";
    char key[64];
    std::snprintf(key, sizeof(key), "\\StringFileInfo\\%04x%04x\\FileVersion",
                  translation->language, translation->codePage);
    char* text = nullptr;
    if (!query(data.data(), key, reinterpret_cast<void**>(&text), &length) || length == 0)
        return "";
    return std::string(text);
}
