#include "commands/find_color.h"

#include "commands/client_offset.h"
#include "commands/command_handler.h"
#include "commands/run_command.h"
#include "imaging/color_search.h"
#include "imaging/window_capture.h"

int32_t FindColorInWindow(HWND window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          const char* colorText, int32_t origin, float similarity, char* result) {
    WindowGeometry geometry;
    if (!GetWindowGeometry(window, &geometry)) return -1;
    const ClientOffset& offset = geometry.offset;
    const RECT region = {AddWrapping(left, offset.dx), AddWrapping(top, offset.dy),
                         AddWrapping(right, offset.dx), AddWrapping(bottom, offset.dy)};
    // A region inside the window is searched in the window's own picture, so
    // its pixels are neither copied into a second bitmap nor converted twice;
    // only a region that reaches beyond the window gets a bitmap of its own,
    // black where the window is not.
    const bool inside = !IsRectEmpty(&region) && region.left >= 0 && region.top >= 0 &&
                        region.right <= geometry.width && region.bottom <= geometry.height;
    HBITMAP picture = inside ? CaptureWindow(window) : CaptureWindowRegion(window, &region);
    if (picture == nullptr) return -1;

    const int32_t color = ParseHexColor(colorText);
    const int32_t tolerance = ToleranceFromSimilarity(similarity);
    int32_t x = -1;
    int32_t y = -1;
    const int32_t searched =
        inside ? SearchColorInRegion(picture, &region, color, tolerance, origin, &x, &y)
               : SearchColor(picture, color, tolerance, origin, &x, &y);
    DeleteObject(picture);
    if (!searched) return -1;
    // Region coordinates plus the rectangle's corner are client coordinates;
    // "no match" stays -1|-1 whatever the corner is.
    if (x == -1 && y == -1) {
        WritePoint(result, -1, -1);
    } else {
        WritePoint(result, AddWrapping(left, x), AddWrapping(top, y));
    }
    return 0;
}

namespace {

// Fields: window handle, left, top, right, bottom, colour, start from, similarity.
constexpr int kFindFields = 8;

void FindWithFields(const ArgumentField* f, int32_t origin, float similarity, char* result) {
    const int32_t found = FindColorInWindow(
        WindowFromField(f[0]), ParseDecimal(f[1].text), ParseDecimal(f[2].text),
        ParseDecimal(f[3].text), ParseDecimal(f[4].text), f[5].text, origin, similarity, result);
    if (found == -1) WriteFalse(result);
}

}  // namespace

int32_t __cdecl FindColor(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        ArgumentField fields[kFindFields] = {};
        SplitArguments(arguments, fields, kFindFields);
        FindWithFields(fields, TopLeft, 1.0f, result);
    });
}

int32_t __cdecl FindCenterColor(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        ArgumentField fields[kFindFields] = {};
        SplitArguments(arguments, fields, kFindFields);
        FindWithFields(fields, Center, 1.0f, result);
    });
}

int32_t __cdecl FindColorEx(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        ArgumentField fields[kFindFields] = {};
        SplitArguments(arguments, fields, kFindFields);
        FindWithFields(fields, ParseDecimal(fields[6].text), ParseSimilarity(fields[7].text),
                       result);
    });
}
