#include "imaging/window_picture.h"

#include <cstddef>

#include "imaging/picture_bounds.h"

void FreeWindowPicture(WindowPicture* picture) {
    if (picture->bitmap != nullptr) DeleteObject(picture->bitmap);
}

bool ReadPictureRows(const WindowPicture& picture, int32_t top, int32_t count, PictureRows* rows) {
    if (!RowsInside(top, count, picture.height)) return false;
    if (picture.path == PixelPath::InPlace) {
        // The section's rows are top-down.
        const int32_t stride = 4 * picture.width;
        *rows = {{picture.bits + static_cast<ptrdiff_t>(top) * stride, picture.width, count, stride, 4},
                 false,
                 {}};
        return true;
    }
    PixelBuffer buffer;
    if (!ExtractPixelRows(picture.bitmap, top, count, &buffer)) return false;
    *rows = {PixelSpanOf(buffer), true, buffer};
    return true;
}

void ReleasePictureRows(PictureRows* rows) {
    if (rows->converted) ReleasePixelBuffer(&rows->buffer);
}
