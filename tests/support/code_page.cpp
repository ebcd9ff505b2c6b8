/*
 * Converts UTF-8 to a code page by way of UTF-16, refusing text that would be altered. Each
 * Windows conversion is called twice, first for the length and then to fill a buffer of that size.
 */
#include "tests/support/code_page.h"

#include <vector>

#include "platform/windows_api.h"

bool FromUtf8(const std::string& utf8, unsigned codePage, std::string* converted) {
    converted->clear();
    // Settled here because the Windows call fails on a length of 0.
    if (utf8.empty()) return true;
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
    if (wide == 0) return false;
    std::vector<wchar_t> text(static_cast<size_t>(wide));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), wide);
    BOOL lost = FALSE;
    // Without best-fit mapping, a character missing from the code page sets `lost` and does not
    // turn into a look-alike.
    const int bytes = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), wide,
                                          nullptr, 0, nullptr, &lost);
    if (bytes == 0 || lost) return false;
    converted->resize(static_cast<size_t>(bytes));
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), wide, &(*converted)[0], bytes,
                        nullptr, nullptr);
    return true;
}
