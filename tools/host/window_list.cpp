/*
 * Collects the visible top-level windows in the order EnumWindows reports them and formats such
 * rows as a text table. AddVisible fills the vector that WindowListText later prints.
 */
#include "tools/host/window_list.h"

#include <cstdint>
#include <cstdio>

namespace {

BOOL CALLBACK AddVisible(HWND window, LPARAM rowsPointer) {
    if (!IsWindowVisible(window)) return TRUE;
    // The zero offset is input as well: ClientToScreen turns client point (0, 0) into its screen
    // position in place.
    WindowRow row = {window, {}, {0, 0}, "", ""};
    if (!GetWindowRect(window, &row.bounds) || !ClientToScreen(window, &row.clientOffset))
        return TRUE;  // gone meanwhile
    // A window at (40, 40) whose client area starts at (48, 90) gets the offset 8,50.
    row.clientOffset.x -= row.bounds.left;
    row.clientOffset.y -= row.bounds.top;
    char text[512];
    // A failed call returns length 0 and gives an empty string; longer text is cut to 511
    // characters.
    row.className.assign(text, static_cast<size_t>(GetClassNameA(window, text, sizeof(text))));
    row.title.assign(text, static_cast<size_t>(GetWindowTextA(window, text, sizeof(text))));
    reinterpret_cast<std::vector<WindowRow>*>(rowsPointer)->push_back(row);
    return TRUE;
}

const char kRowFormat[] = "%-10s %-24s %-13s %s\n";

}  // namespace

std::vector<WindowRow> VisibleTopLevelWindows() {
    std::vector<WindowRow> rows;
    EnumWindows(AddVisible, reinterpret_cast<LPARAM>(&rows));
    return rows;
}

std::string WindowListText(const std::vector<WindowRow>& rows) {
    // Holds two names of 511 characters plus the widest numbers.
    char line[1200];
    std::snprintf(line, sizeof(line), kRowFormat, "handle", "window rectangle", "client offset",
                  "class \"title\"");
    std::string text = line;
    for (const WindowRow& row : rows) {
        char handle[16], bounds[64], offset[32];
        std::snprintf(handle, sizeof(handle), "%ld",
                      static_cast<long>(reinterpret_cast<intptr_t>(row.handle)));
        std::snprintf(bounds, sizeof(bounds), "%ld,%ld,%ld,%ld", row.bounds.left, row.bounds.top,
                      row.bounds.right, row.bounds.bottom);
        std::snprintf(offset, sizeof(offset), "%ld,%ld", row.clientOffset.x, row.clientOffset.y);
        const std::string named = row.className + " \"" + row.title + "\"";
        std::snprintf(line, sizeof(line), kRowFormat, handle, bounds, offset, named.c_str());
        text += line;
    }
    return text;
}
