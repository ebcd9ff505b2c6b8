/*
 * Collects visible top-level windows as rows and prints rows as a table. EnumWindows hands each
 * window to AddVisible, which reaches the search text and the result list through the Listing
 * pointer passed along and keeps the rows whose title matches. ReadWindowRow fills a row on its
 * own, so a single known window can be read without an enumeration. WindowListText works from the
 * rows alone and asks the system nothing.
 */
#include "tools/host/windows/window_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "imaging/window_dpi.h"
#include "tools/host/verbs/console_numbers.h"

namespace {

struct Listing {
    const std::string* titlePart;
    std::vector<WindowRow> rows;
};

BOOL CALLBACK AddVisible(HWND window, LPARAM listingPointer) {
    Listing* listing = reinterpret_cast<Listing*>(listingPointer);
    WindowRow row;
    if (IsWindowVisible(window) && ReadWindowRow(window, &row) &&
        TitleContains(row.title, *listing->titlePart))
        listing->rows.push_back(row);
    // Also for a window left out, as FALSE would end the enumeration.
    return TRUE;
}

// The widths are minimums: a longer value pushes the later columns to the right and is not cut.
const char kRowFormat[] = "%-10s %-24s %-13s %-11s %s\n";

char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool ReadWindowRow(HWND window, WindowRow* row) {
    WindowRow read = {window, {}, {0, 0}, {0, 0}, "", ""};
    RECT client;
    // In the window's own DPI awareness, as the commands read it: a thread of
    // another awareness is told a scaled rectangle.
    const bool placed = [&] {
        const ScopedDpiAwareness dpi = WindowDpiAwareness(window);
        // clientOffset goes in as the client origin 0,0 and comes out as its screen position; for
        // a window at 100,50 whose client origin is at 108,81, the subtractions below leave 8,31.
        return GetWindowRect(window, &read.bounds) && ClientToScreen(window, &read.clientOffset) &&
               GetClientRect(window, &client);
    }();
    // The caller's row is written only at the end, so a failure leaves it as it was.
    if (!placed) return false;
    read.clientOffset.x -= read.bounds.left;
    read.clientOffset.y -= read.bounds.top;
    // A client rectangle starts at 0,0, so its right and bottom are its size.
    read.clientSize = {client.right, client.bottom};
    char text[512];
    read.className.assign(text, static_cast<size_t>(GetClassNameA(window, text, sizeof(text))));
    // The title the system keeps, asked of no thread: GetWindowText sends a
    // window of this process WM_GETTEXT, which a hung one never answers.
    wchar_t title[512];
    const int length = InternalGetWindowText(window, title, 512);
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, title, length, text, sizeof(text), nullptr, nullptr);
    read.title.assign(text, static_cast<size_t>(bytes));
    *row = read;
    return true;
}

bool TitleContains(const std::string& title, const std::string& part) {
    return std::search(title.begin(), title.end(), part.begin(), part.end(),
                       [](char a, char b) { return FoldCase(a) == FoldCase(b); }) != title.end();
}

std::vector<WindowRow> VisibleTopLevelWindows(const std::string& titlePart) {
    Listing listing = {&titlePart, {}};
    // EnumWindows returns after its last callback, so the local listing outlives its use.
    EnumWindows(AddVisible, reinterpret_cast<LPARAM>(&listing));
    return listing.rows;
}

std::string WindowListText(const std::vector<WindowRow>& rows) {
    char line[1200];
    std::snprintf(line, sizeof(line), kRowFormat, "handle", "window rectangle", "client offset",
                  "client size", "class \"title\"");
    std::string text = line;
    for (const WindowRow& row : rows) {
        char bounds[64], offset[32], size[32];
        std::snprintf(bounds, sizeof(bounds), "%ld,%ld,%ld,%ld", row.bounds.left, row.bounds.top,
                      row.bounds.right, row.bounds.bottom);
        std::snprintf(offset, sizeof(offset), "%ld,%ld", row.clientOffset.x, row.clientOffset.y);
        std::snprintf(size, sizeof(size), "%ld x %ld", row.clientSize.cx, row.clientSize.cy);
        const std::string handle =
            DecimalHandleText(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(row.handle)));
        const std::string named = row.className + " \"" + row.title + "\"";
        std::snprintf(line, sizeof(line), kRowFormat, handle.c_str(), bounds, offset, size,
                      named.c_str());
        text += line;
    }
    return text;
}
