/*
 * Gives a test a folder that lasts as long as its ScratchFolder object. The constructor picks a
 * name, removes what already stands there and creates the folder; the destructor removes the whole
 * tree. Failures are reported through made() and the bool results, while removal reports nothing.
 */
#include "tests/support/scratch_folder.h"

#include "imaging/win32_owners.h"
#include "platform/windows_api.h"

namespace {

// The folder and everything in it.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // These entries name the folder itself and its parent; following them would recurse
            // without end or leave the tree.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileW refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &entry));
        // The search handle is closed first, since an open one can keep the folder from being
        // removed.
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

std::wstring UniqueFolder(const wchar_t* name) {
    static int count = 0;
    wchar_t temp[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, temp);
    // On failure, or when the buffer is too short, the prefix is empty and the name is relative to
    // the current directory.
    return std::wstring(temp, length < MAX_PATH ? length : 0) + name + L"-" +
           std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
}

}  // namespace

ScratchFolder::ScratchFolder(const wchar_t* name) : folder_(UniqueFolder(name)) {
    // Must come before MakeFolder, because CreateDirectoryW fails on a folder that exists.
    RemoveTree(folder_);
    made_ = MakeFolder(folder_);
}

ScratchFolder::~ScratchFolder() { RemoveTree(folder_); }

bool ScratchFolder::MakeFolder(const std::wstring& path) {
    return CreateDirectoryW(path.c_str(), nullptr) != FALSE;
}

namespace {

// Every byte written into the file, opened as `disposition` says.
bool WriteWhole(const std::wstring& path, DWORD disposition, const std::string& bytes) {
    HANDLE opened = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    const OwnedHandle file(opened);
    DWORD written = 0;
    return ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                       nullptr) &&
           written == bytes.size();
}

}  // namespace

bool ScratchFolder::WriteFile(const std::wstring& path, const std::string& bytes) {
    // Fails when the file already exists, whereas Rewrite fails when it doesn't.
    return WriteWhole(path, CREATE_NEW, bytes);
}

bool ScratchFolder::Rewrite(const std::wstring& path, const std::string& bytes) {
    return WriteWhole(path, TRUNCATE_EXISTING, bytes);
}

std::string ScratchFolder::Ansi(const std::wstring& wide) {
    // Room for four bytes for each UTF-16 unit and the final NUL. The count returned includes that
    // NUL: "ab" gives 3 and is cut to 2. A failed conversion gives an empty string.
    std::string ansi(4 * wide.size() + 1, '\0');
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &ansi[0],
                                      static_cast<int>(ansi.size()), nullptr, nullptr);
    ansi.resize(n > 0 ? static_cast<size_t>(n) - 1 : 0);
    return ansi;
}
