/*
 * Turns a captured picture into what the scans take. The picture's path decides whether a span of
 * rows points straight into the picture's own bits or into a converted buffer handed over with it.
 */
#include "imaging/window_picture.h"

#include <cstddef>
#include <utility>

PixelRect ClientPartOf(const WindowPicture& picture) {
    return PartInPicture(picture.offset, {0, 0, picture.clientWidth, picture.clientHeight},
                         picture.width, picture.height);
}

CaptureFault ReadPictureRows(const WindowPicture& picture, int32_t top, int32_t count,
                             PictureRows* rows) {
    if (!RowsInside(top, count, picture.height)) return CaptureFault::BadRequest;
    if (picture.path == PixelPath::InPlace) {
        // The section's rows are top-down.
        const int32_t stride = 4 * picture.width;
        // With a width of 100 and top 3, the stride is 400 and the span starts 1200 bytes in.
        rows->span = {picture.bits + static_cast<ptrdiff_t>(top) * stride, picture.width, count,
                      stride, 4};
        // Drops converted rows that a reused `rows` may still own.
        rows->buffer = PixelBuffer();
        return CaptureFault::None;
    }
    PixelBuffer buffer;
    const CaptureFault fault = ExtractPixelRows(picture.bitmap.get(), top, count, &buffer);
    if (fault != CaptureFault::None) return fault;
    rows->span = PixelSpanOf(buffer);
    rows->buffer = std::move(buffer);
    return CaptureFault::None;
}
