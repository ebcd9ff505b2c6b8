// A folder of a test's own under the temporary folder: named by the process
// and a count of its own, so that no two folders of a run meet, and made
// empty: one a killed run left under the same name (Wine gives process ids
// out again) goes first, with all it holds. It goes again at the end, with
// all it holds.
#pragma once

#include <string>

class ScratchFolder {
public:
    // "NAME-PROCESS-COUNT" in the temporary folder.
    explicit ScratchFolder(const wchar_t* name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool made() const { return made_; }
    bool MakeFolder(const std::wstring& path);
    // A new file of these bytes.
    bool WriteFile(const std::wstring& path, const std::string& bytes);
    // A file written again with these bytes, as a script rewrites its
    // template between two calls.
    static bool Rewrite(const std::wstring& path, const std::string& bytes);
    // The folder as the plug-in and the console take paths: in the ANSI code
    // page, without a trailing backslash.
    std::string path() const { return Ansi(folder_); }
    // A path in the ANSI code page.
    static std::string Ansi(const std::wstring& wide);

    const std::wstring folder_;  // without a trailing backslash

private:
    bool made_ = false;
};
