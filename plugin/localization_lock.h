// The lock every load of a module beside the same localisation file takes,
// in any process of the session, while it reads the file and adds to it:
// the profile writer rewrites the whole file at every entry it adds, and two
// loads writing at once lose a translator's lines.
#pragma once

#include "platform/windows_api.h"

// How long a load waits for the others before it leaves the file alone.
constexpr DWORD kLocalizationLockWaitMs = 2000;

class LocalizationLock {
public:
    LocalizationLock() = default;
    ~LocalizationLock();
    LocalizationLock(const LocalizationLock&) = delete;
    LocalizationLock& operator=(const LocalizationLock&) = delete;

    // Takes the lock of the file at `path` (a full path), waiting at most
    // kLocalizationLockWaitMs. False when it could not be made or had: the
    // file is then neither read nor written. One left by a process that ended
    // holding it is taken over.
    bool Take(const wchar_t* path);

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};
