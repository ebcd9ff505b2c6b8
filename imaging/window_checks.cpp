#include "imaging/window_checks.h"

#include <algorithm>

bool WindowAnswers(HWND window) {
    DWORD_PTR answer = 0;
    // Abort-if-hung: no wait at all once the system counts the window as hung
    // (after about 5 s without taking messages); the timeout bounds the wait
    // until then.
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                               kAnswerTimeoutMs, &answer) != 0;
}

RECT ClientPart(const WindowPicture& picture) {
    const int64_t left = picture.offset.dx, top = picture.offset.dy;
    const RECT part = {
        static_cast<LONG>(std::max<int64_t>(left, 0)), static_cast<LONG>(std::max<int64_t>(top, 0)),
        static_cast<LONG>(std::min<int64_t>(left + picture.clientWidth, picture.width)),
        static_cast<LONG>(std::min<int64_t>(top + picture.clientHeight, picture.height))};
    return part.left < part.right && part.top < part.bottom ? part : RECT{0, 0, 0, 0};
}

bool PartIsAll(const WindowPicture& picture, const RECT& part, int32_t color, int32_t other,
               bool* every) {
    // Converted rows come in chunks of 1, 2, 4... rows: a picture with
    // content in its top rows costs the conversion of one row, an all-black
    // one a few conversions more than one of all of it.
    int32_t chunk = 1;
    for (int32_t top = part.top; top < part.bottom;) {
        const int32_t remaining = part.bottom - top;
        const int32_t count =
            picture.path == PixelPath::InPlace ? remaining : std::min(chunk, remaining);
        PictureRows rows;
        if (!ReadPictureRows(picture, top, count, &rows)) return false;
        const bool same = EveryPixelIsOneOf(ColumnsOf(rows.span, part.left, part.right - part.left),
                                            color, other);
        ReleasePictureRows(&rows);
        if (!same) {
            *every = false;
            return true;
        }
        top += count;
        chunk = std::min(chunk, 1 << 20) * 2;
    }
    *every = true;
    return true;
}

namespace {

bool PartIsBlack(const WindowPicture& picture, const RECT& part, bool* black) {
    if (part.left >= part.right || part.top >= part.bottom) {
        *black = false;
        return true;
    }
    return PartIsAll(picture, part, 0x000000, 0x000000, black);
}

}  // namespace

bool ClientIsBlack(const WindowPicture& picture, bool* black) {
    return PartIsBlack(picture, ClientPart(picture), black);
}

bool PictureIsBlack(const WindowPicture& picture, bool* black) {
    return PartIsBlack(picture, {0, 0, picture.width, picture.height}, black);
}
