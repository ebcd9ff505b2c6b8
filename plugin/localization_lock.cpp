#include "plugin/localization_lock.h"

#include "plugin/localization_text.h"

LocalizationLock::~LocalizationLock() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
}

bool LocalizationLock::Take(const wchar_t* path) {
    // One name for one file however its path is written in letter case, as
    // the file system reads it.
    wchar_t folded[kLocalizationPathChars];
    const int length =
        LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, path, -1, folded, kLocalizationPathChars);
    if (length <= 1) return false;
    wchar_t name[kLockNameChars];
    LocalizationLockName(folded, static_cast<size_t>(length - 1), name);
    mutex_ = CreateMutexW(nullptr, FALSE, name);
    if (mutex_ == nullptr) return false;
    const DWORD waited = WaitForSingleObject(mutex_, kLocalizationLockWaitMs);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    return held_;
}
