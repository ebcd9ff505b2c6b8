// What the commands see of a window, as a picture file.
#pragma once

#include <string>

#include "imaging/window_capture.h"
#include "platform/windows_api.h"
#include "tools/host/picture_file.h"
#include "tools/host/rgb_image.h"

// A bitmap's pixels through the same 24-bit buffer the commands read.
// false when they can't be read or there are none.
bool ImageOfBitmap(HBITMAP bitmap, RgbImage* image);

// The whole window as it paints itself (frame included): the picture whose
// pixel (x + dx, y + dy) the commands read for client pixel (x, y).
// false when the window can't be captured, with *fault (when given) saying
// why (for CaptureFaultText).
bool SnapshotWindow(HWND window, RgbImage* image, CaptureFault* fault = nullptr);

// Whether every pixel of the image is black (true for an empty one).
bool IsAllBlack(const RgbImage& image);
