#include "imaging/color_scan_parts.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// v rounded down, as a column or row within low..high.
int32_t FloorWithin(double v, int32_t low, int32_t high) {
    const double f = std::floor(v);
    return f < low ? low : f > high ? high : static_cast<int32_t>(f);
}

}  // namespace

bool ByteBounds(const ChannelWindow& w, int32_t low[3], int32_t high[3]) {
    const int32_t lows[3] = {w.blueLow, w.greenLow, w.redLow};
    const int32_t highs[3] = {w.blueHigh, w.greenHigh, w.redHigh};
    for (int c = 0; c < 3; ++c) {
        low[c] = lows[c] < 0 ? 0 : lows[c];
        high[c] = highs[c] > 255 ? 255 : highs[c];
        if (low[c] > high[c]) return false;
    }
    return true;
}

bool QuadBoundWords(const ChannelWindow& w, uint32_t* low, uint32_t* range) {
    int32_t lows[3], highs[3];
    if (!ByteBounds(w, lows, highs)) return false;
    *low = 0x80000000u;
    *range = 0x7F000000u;
    for (int c = 0; c < 3; ++c) {
        *low |= static_cast<uint32_t>(lows[c] ^ 0x80) << (8 * c);
        *range |= static_cast<uint32_t>((highs[c] - lows[c]) ^ 0x80) << (8 * c);
    }
    return true;
}

const uint8_t* ImageRow(const PixelSpan& span, int32_t y) {
    return span.bytes + static_cast<ptrdiff_t>(y) * span.stride;
}

// Best starts at infinity, not at any finite bound: a match however far from
// the centre is still a match.
CenterSearch StartCenterSearch(int32_t width, int32_t height, CenterPoint center) {
    CenterSearch s;
    s.cx = center.x;
    s.cy = center.y;
    s.best = std::numeric_limits<double>::infinity();
    s.held = kNoMatch;
    // A centre left of the span leaves the leftward walk nothing, one right
    // of it leaves the rightward walk nothing.
    s.centerColumn = FloorWithin(center.x, -1, width - 1);
    s.leftmost = 0;
    s.rightmost = width - 1;
    s.lastRow = height - 1;
    return s;
}

// Only columns within r of the centre and rows down to r below it can hold a
// nearer pixel. Rows above are visited already.
void EvaluateMatch(CenterSearch* s, int32_t x, int32_t y) {
    const double dx = x - s->cx;
    const double dy = y - s->cy;
    const double d = dx * dx + dy * dy;
    if (!(d < s->best)) return;  // an equal distance keeps the earlier pixel
    s->best = d;
    s->held = {x, y};
    const double r = std::sqrt(d);
    s->leftmost = FloorWithin(s->cx - r, s->leftmost, x);
    s->rightmost = FloorWithin(s->cx + r, x, s->rightmost);
    s->lastRow = FloorWithin(s->cy + r, y, s->lastRow);
}
