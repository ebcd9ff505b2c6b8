#include "imaging/window_checks.h"

#include <algorithm>

#include "imaging/color_count.h"

bool WindowAnswers(HWND window) {
    DWORD_PTR answer = 0;
    // Abort-if-hung: no wait at all once the system counts the window as hung
    // (after about 5 s without taking messages); the timeout bounds the wait
    // until then.
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                               kAnswerTimeoutMs, &answer) != 0;
}

namespace {

// Whether every pixel of the span is `color` or `other`. Content shows in the
// first row, which is read until its first other pixel; the rest of a span
// that holds nothing else, a picture black all over, is counted, which reads
// memory at its speed where the pixel-by-pixel check reads it at a tenth.
bool AllOneOf(const PixelSpan& span, int32_t color, int32_t other) {
    if (span.height == 0) return true;
    const PixelSpan first = {span.bytes, span.width, 1, span.stride, span.pixelBytes};
    if (!EveryPixelIsOneOf(first, color, other)) return false;
    const PixelSpan rest = {span.bytes + span.stride, span.width, span.height - 1, span.stride,
                            span.pixelBytes};
    const int64_t matching =
        CountSpanColor(rest, color, 0) +
        ((other & 0xFFFFFF) == (color & 0xFFFFFF) ? 0 : CountSpanColor(rest, other, 0));
    return matching == static_cast<int64_t>(rest.width) * rest.height;
}

}  // namespace

CaptureFault PartIsAll(const WindowPicture& picture, const PixelRect& part, int32_t color,
                       int32_t other, bool* every) {
    // Converted rows come in chunks of 1, 2, 4... rows: a picture with
    // content in its top rows costs the conversion of one row, an all-black
    // one a few conversions more than one of all of it.
    int32_t chunk = 1;
    for (int32_t top = part.top; top < part.bottom;) {
        const int32_t remaining = part.bottom - top;
        const int32_t count =
            picture.path == PixelPath::InPlace ? remaining : std::min(chunk, remaining);
        PictureRows rows;
        const CaptureFault fault = ReadPictureRows(picture, top, count, &rows);
        if (fault != CaptureFault::None) return fault;
        if (!AllOneOf(ColumnsOf(rows.span, part.left, part.right - part.left), color, other)) {
            *every = false;
            return CaptureFault::None;
        }
        top += count;
        chunk = std::min(chunk, 1 << 20) * 2;
    }
    *every = true;
    return CaptureFault::None;
}

namespace {

CaptureFault PartIsBlack(const WindowPicture& picture, const PixelRect& part, bool* black) {
    if (IsEmpty(part)) {
        *black = false;
        return CaptureFault::None;
    }
    return PartIsAll(picture, part, 0x000000, 0x000000, black);
}

}  // namespace

CaptureFault ClientIsBlack(const WindowPicture& picture, bool* black) {
    return PartIsBlack(picture, ClientPartOf(picture), black);
}

CaptureFault PictureIsBlack(const WindowPicture& picture, bool* black) {
    return PartIsBlack(picture, {0, 0, picture.width, picture.height}, black);
}
