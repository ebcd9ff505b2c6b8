// What the commands see of a window, as a picture file.
#pragma once

#include <string>

#include "imaging/window_capture.h"
#include "platform/windows_api.h"
#include "tools/host/pictures/picture_file.h"
#include "tools/host/pictures/rgb_image.h"

// A bitmap's pixels through the same 24-bit buffer the commands read.
// false when they can't be read or there are none.
bool ImageOfBitmap(HBITMAP bitmap, RgbImage* image);

// The whole window as it paints itself (frame included), and where its
// client area lies in that picture: client pixel (x, y) is the image's
// pixel (x + offset.dx, y + offset.dy).
struct WindowSnapshot {
    RgbImage image;
    ClientOffset offset;
    int32_t clientWidth;
    int32_t clientHeight;
};

// The commands' own capture, read as the scans read it; *snapshot written
// on success only.
CaptureFault SnapshotWindow(HWND window, WindowSnapshot* snapshot);

// Whether every pixel of the image is black (true for an empty one).
bool IsAllBlack(const RgbImage& image);
