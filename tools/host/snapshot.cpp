#include "tools/host/snapshot.h"

#include <algorithm>

#include "imaging/pixel_buffer.h"
#include "imaging/window_capture.h"

bool ImageOfBitmap(HBITMAP bitmap, RgbImage* image) {
    PixelBuffer buffer;
    if (!ExtractPixelBuffer(bitmap, &buffer)) return false;
    *image = ImageFromSpan(PixelSpanOf(buffer));
    ReleasePixelBuffer(&buffer);
    return image->width > 0 && image->height > 0;
}

bool SnapshotWindow(HWND window, RgbImage* image, CaptureFault* fault) {
    // The commands' own capture, read as the scans read it.
    WindowPicture picture;
    if (!CaptureWindowPicture(window, PixelPath::ByScreenDepth, &picture, fault)) return false;
    PictureRows rows;
    // A window of no width or height has no pixels, and no picture to write.
    const bool read =
        picture.bitmap != nullptr && ReadPictureRows(picture, 0, picture.height, &rows);
    if (read) {
        *image = ImageFromSpan(rows.span);
        ReleasePictureRows(&rows);
    }
    FreeWindowPicture(&picture);
    return read;
}

bool IsAllBlack(const RgbImage& image) {
    return std::all_of(image.rgb.begin(), image.rgb.end(), [](uint8_t byte) { return byte == 0; });
}
