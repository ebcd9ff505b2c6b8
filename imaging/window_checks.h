// What a capture asks of a window before it paints, and of its picture
// after: one function a check, for the capture and for the tools that say
// why a window can't be read. They read pictures and never capture.
#pragma once

#include <cstdint>

#include "imaging/capture_fault.h"
#include "imaging/window_picture.h"
#include "platform/windows_api.h"

// Whether the window's thread takes a message (WM_NULL) within
// kAnswerTimeoutMs; false at once for a window the system counts as hung,
// and for a handle of no window.
bool WindowAnswers(HWND window);

// *every: whether every pixel of `part` (picture coordinates, within the
// picture) is the 0xBBGGRR `color` or `other` (the same twice for one
// colour). Stops at the first that is neither. Faults as ReadPictureRows.
CaptureFault PartIsAll(const WindowPicture& picture, const PixelRect& part, int32_t color,
                       int32_t other, bool* every);

// *black: whether the client part has pixels and every one is black; the
// same for the whole picture. Faults as ReadPictureRows.
CaptureFault ClientIsBlack(const WindowPicture& picture, bool* black);
CaptureFault PictureIsBlack(const WindowPicture& picture, bool* black);
