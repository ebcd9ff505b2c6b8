#include "tools/host/pictures/snapshot.h"

#include <algorithm>

#include "imaging/pixel_buffer.h"
#include "imaging/window_capture.h"

bool ImageOfBitmap(HBITMAP bitmap, RgbImage* image) {
    PixelBuffer buffer;
    if (ExtractPixelBuffer(bitmap, &buffer) != CaptureFault::None) return false;
    *image = ImageFromSpan(PixelSpanOf(buffer));
    return image->width > 0 && image->height > 0;
}

CaptureFault SnapshotWindow(HWND window, WindowSnapshot* snapshot) {
    WindowPicture picture;
    CaptureFault fault = CaptureWindowPicture(window, PathRequest::ByScreenDepth, &picture);
    if (fault != CaptureFault::None) return fault;
    PictureRows rows;
    fault = ReadPictureRows(picture, 0, picture.height, &rows);
    if (fault != CaptureFault::None) return fault;
    *snapshot = {ImageFromSpan(rows.span), picture.offset, picture.clientWidth,
                 picture.clientHeight};
    return CaptureFault::None;
}

bool IsAllBlack(const RgbImage& image) {
    return std::all_of(image.rgb.begin(), image.rgb.end(), [](uint8_t byte) { return byte == 0; });
}
