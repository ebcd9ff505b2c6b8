// A window painted by itself (PrintWindow) into memory, never copied from
// the screen, so covered and off-screen parts come out as the window draws
// them: the whole window, or only the part a call reads. The captures fill
// a picture record (window_picture.h) and its free empties it; nothing is
// kept between captures.
#pragma once

#include <cstdint>

#include "imaging/window_picture.h"
#include "platform/windows_api.h"

// In the window's own DPI awareness (window_dpi.h), the window's rectangle,
// client area and state read at once and the whole window painted, frame
// included: pixel (0, 0) is the rectangle's top-left corner. A window that
// is gone, minimised or not answering (window_checks.h) is not asked to
// paint. A picture whose client area came back all black is painted once
// more with PW_RENDERFULLCONTENT, which windows drawn by the GPU need, and
// that picture is taken when its client area holds anything; where
// PrintWindow refuses the flag the first stays. A picture black all over is
// painted again over a marker colour, and the whole window over a second if
// the first stays, to tell a window that paints black from one that painted
// nothing (and one that paints the first marker's colour itself). No
// painting after the first begins once the paintings took longer than
// kAnswerTimeoutMs (NotAnswering), or when the window changed since the
// first. A window of no width or height has no pixels and is not asked to
// paint. After the painting the window must still be there, not minimised,
// of the size and client offset read before (it may have moved): else
// Changed. false, holding nothing, with *fault (when given) saying why:
// never a picture the window did not paint. Else the caller calls
// FreeWindowPicture exactly once.
bool CaptureWindowPicture(HWND window, PixelPath path, WindowPicture* picture,
                          CaptureFault* fault = nullptr);

// The same checks and the same answers for the part of `area` (client
// coordinates, right and bottom exclusive, moved into the window's with
// 32-bit wrap-around) that lies in the window, painted alone into a picture
// of that part's size: pixel (0, 0) is the part's corner and picture.offset
// the client origin seen from there, so client coordinates plus the offset
// are picture coordinates whichever picture it is. A part wholly in the
// client area is painted with PW_CLIENTONLY, which Windows and Wine both
// paint at the context's corner; one that reaches the frame is painted with
// the frame. Every painting again that a black part needs is of the same
// part with the same flags, but the last, which only tells whether the
// window paints at all: a part it leaves unpainted reads black. A part with
// no pixel of the window (outside it) is read from nothing: the whole
// window is painted only to tell that. Pixels a window copies from elsewhere in its own context
// come out as the part's copy found them, unpainted where the source lies
// outside the part.
bool CaptureWindowPart(HWND window, const RECT& area, PixelPath path, WindowPicture* picture,
                       CaptureFault* fault = nullptr);
