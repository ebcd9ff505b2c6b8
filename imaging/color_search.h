// Searches a bitmap for a colour within a per-channel tolerance.
#pragma once

#include <cstdint>

#include "imaging/color_scan.h"
#include "imaging/win32.h"

// 1 when the search ran: *x, *y hold the match in the bitmap's own
// coordinates, or -1, -1 when no pixel matches. 0, outputs untouched, for a
// negative colour or tolerance, an origin other than TopLeft and Center, or a
// bitmap whose pixels can't be read.
int32_t SearchColor(HBITMAP bitmap, int32_t color, int32_t tolerance, int32_t origin, int32_t* x,
                    int32_t* y);

// The same over one rectangle of the bitmap (right and bottom exclusive),
// which must lie within it; only its rows are converted, and the match is in
// the rectangle's own coordinates. 0 also for a rectangle reaching beyond the
// bitmap.
int32_t SearchColorInRegion(HBITMAP bitmap, const RECT* region, int32_t color, int32_t tolerance,
                            int32_t origin, int32_t* x, int32_t* y);
