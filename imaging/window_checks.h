// What a capture asks of a window before and after it paints: whether it
// answers at all, and whether its picture holds anything. One function a
// check, for the capture and for tools that say why a window can't be read;
// they read pictures (window_picture.h) and never capture.
#pragma once

#include <cstdint>

#include "imaging/window_picture.h"
#include "platform/windows_api.h"

// How long a window's thread may take to answer before the window counts as
// not answering.
constexpr UINT kAnswerTimeoutMs = 2000;

// Whether the window's thread takes a message (WM_NULL) within
// kAnswerTimeoutMs; false at once for a window the system counts as hung,
// and for a handle of no window.
bool WindowAnswers(HWND window);

// The part of the picture that shows the client area (perhaps empty), in
// picture coordinates.
RECT ClientPart(const WindowPicture& picture);

// *black: whether the client part has pixels and every one of them is
// black; the same for the whole picture. They stop at the first pixel that
// is not black. false when the picture's rows can't be read.
bool ClientIsBlack(const WindowPicture& picture, bool* black);
bool PictureIsBlack(const WindowPicture& picture, bool* black);

// *every: whether every pixel of `part` (within the picture) is the 0xBBGGRR
// `color` or `other` (the same colour twice for one). false when the
// picture's rows can't be read.
bool PartIsAll(const WindowPicture& picture, const RECT& part, int32_t color, int32_t other,
               bool* every);
