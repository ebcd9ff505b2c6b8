#include "imaging/window_search.h"

#include <algorithm>

#include "imaging/wrapping_math.h"

namespace {

bool Capture(HWND window, const RECT& rect, PixelPath path, CaptureScope scope,
             WindowPicture* picture) {
    return scope == CaptureScope::Part ? CaptureWindowPart(window, rect, path, picture)
                                       : CaptureWindowPicture(window, path, picture);
}

}  // namespace

int32_t ReadWindowPixel(HWND window, int32_t x, int32_t y, PixelPath path, int32_t* color,
                        CaptureScope scope) {
    WindowPicture picture;
    const RECT pixel = {x, y, AddWrapping(x, 1), AddWrapping(y, 1)};
    if (!Capture(window, pixel, path, scope, &picture)) return 0;
    const int32_t column = AddWrapping(x, picture.offset.dx);
    const int32_t row = AddWrapping(y, picture.offset.dy);
    int32_t value = 0;  // outside the picture, the same as a black pixel
    bool read = true;
    if (column >= 0 && column < picture.width && row >= 0 && row < picture.height) {
        PictureRows rows;
        read = ReadPictureRows(picture, row, 1, &rows);
        if (read) {
            value = ColorAt(rows.span, column, 0);
            ReleasePictureRows(&rows);
        }
    }
    FreeWindowPicture(&picture);
    if (!read) return 0;
    *color = value;
    return 1;
}

int32_t SearchWindowColor(HWND window, const RECT& rect, int32_t color, int32_t tolerance,
                          int32_t origin, PixelPath path, WindowMatch* match, CaptureScope scope) {
    if (color < 0 || tolerance < 0 || (origin != TopLeft && origin != Center)) return 0;
    WindowPicture picture;
    if (!Capture(window, rect, path, scope, &picture)) return 0;
    const ClientOffset offset = picture.offset;
    const RECT moved = {AddWrapping(rect.left, offset.dx), AddWrapping(rect.top, offset.dy),
                        AddWrapping(rect.right, offset.dx), AddWrapping(rect.bottom, offset.dy)};
    if (moved.right <= moved.left || moved.bottom <= moved.top) {
        FreeWindowPicture(&picture);
        return 0;
    }
    // The part of the rectangle that the picture holds, perhaps none.
    const int32_t left = std::max<int32_t>(moved.left, 0);
    const int32_t top = std::max<int32_t>(moved.top, 0);
    const int32_t right = std::min<int32_t>(moved.right, picture.width);
    const int32_t bottom = std::min<int32_t>(moved.bottom, picture.height);
    ScanResult found = {-1, -1};
    bool read = true;
    if (left < right && top < bottom) {
        PictureRows rows;
        read = ReadPictureRows(picture, top, bottom - top, &rows);
        if (read) {
            const PixelSpan part = ColumnsOf(rows.span, left, right - left);
            const ChannelWindow channels = MakeChannelWindow(color, tolerance);
            // The whole rectangle's centre, seen from the part's corner.
            const CenterPoint center = {
                (static_cast<double>(moved.left) - left) +
                    (static_cast<double>(moved.right) - moved.left - 1) * 0.5,
                (static_cast<double>(moved.top) - top) +
                    (static_cast<double>(moved.bottom) - moved.top - 1) * 0.5};
            found = origin == TopLeft ? ScanTopLeft(part, channels)
                                      : ScanCenter(part, channels, center);
            ReleasePictureRows(&rows);
        }
    }
    FreeWindowPicture(&picture);
    if (!read) return 0;
    if (found.x < 0) {
        *match = {false, -1, -1};
    } else {
        *match = {true, SubtractWrapping(left + found.x, offset.dx),
                  SubtractWrapping(top + found.y, offset.dy)};
    }
    return 1;
}
