// A window painted by itself (PrintWindow) into memory, never copied from
// the screen, so covered and off-screen parts come out as the window draws
// them. How a capture goes, step by step: the top of window_capture.cpp.
#pragma once

#include "imaging/capture_fault.h"
#include "imaging/picture_bounds.h"
#include "imaging/window_picture.h"
#include "platform/windows_api.h"

// The whole window, frame included: pixel (0, 0) is its rectangle's top-left
// corner. On success *picture owns what was painted; on a fault nothing is
// held and *picture is untouched.
CaptureFault CaptureWindowPicture(HWND window, PathRequest path, WindowPicture* picture);

// The part of `clientArea` (client coordinates, right and bottom exclusive,
// wrapping around in 32 bits) that lies in the window, painted alone: pixel
// (0, 0) is the part's corner, and client coordinates plus picture.offset
// are picture coordinates. A part outside the window gives the whole
// window's picture. Faults and ownership as CaptureWindowPicture.
CaptureFault CaptureWindowPart(HWND window, const PixelRect& clientArea, PathRequest path,
                               WindowPicture* picture);
