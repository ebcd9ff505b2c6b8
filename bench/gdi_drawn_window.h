// A window drawn as many programs draw theirs, with many small GDI calls: its
// client area in cells of kGdiCell pixels, each filled, labelled and edged
// with two lines, every cell at every painting even where the context clips
// it away (its paint code never asks for its clip box). Beside the painted
// windows' one blit, it shows what a call costs on a window whose painting
// does not follow the part asked for. Made and used on a UI thread.
#pragma once

#include <cstdint>

#include "platform/windows_api.h"

constexpr int32_t kGdiCell = 32;

// A bare popup of width x height at 0,0, shown and painted, on the calling
// thread, whose messages it takes until it is destroyed.
HWND CreateGdiDrawnWindow(int32_t width, int32_t height);

// The fill of the cell holding client point x,y (0xBBGGRR): the pixel's own
// colour in its cell's first two columns and rows, which the label and the
// lines leave alone. No fill is within 25 of kCoverColor, nor black.
int32_t GdiCellColor(int32_t x, int32_t y);
