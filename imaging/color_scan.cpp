#include "imaging/color_scan.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "imaging/color_scan_parts.h"
#include "imaging/cpu_features.h"

namespace {

// Blue, then green, then red: the first channel outside its bounds rejects.
inline bool Matches(const uint8_t* pixel, const ChannelWindow& w) {
    return pixel[0] >= w.blueLow && pixel[0] <= w.blueHigh &&   //
           pixel[1] >= w.greenLow && pixel[1] <= w.greenHigh &&  //
           pixel[2] >= w.redLow && pixel[2] <= w.redHigh;
}

bool UseSse2() {
    // The processor does not change while the module is loaded.
    static const bool sse2 = DetectCpuFeatures().sse2;
    return sse2;
}

}  // namespace

const uint8_t* ImageRow(const PixelSpan& span, int32_t y) {
    return span.bytes + static_cast<ptrdiff_t>(span.height - 1 - y) * span.stride;
}

// Best starts at infinity, not at any finite bound: a match however far from
// the centre is still a match.
CenterSearch StartCenterSearch(int32_t width, int32_t height) {
    CenterSearch s;
    s.cx = (width - 1) * 0.5;
    s.cy = (height - 1) * 0.5;
    s.best = std::numeric_limits<double>::infinity();
    s.held = kNoMatch;
    s.centerColumn = (width - 1) / 2;  // cx truncated
    s.leftmost = 0;
    s.rightmost = width - 1;
    s.lastRow = height - 1;
    return s;
}

void EvaluateMatch(CenterSearch* s, int32_t width, int32_t height, int32_t x, int32_t y) {
    const double dx = x - s->cx;
    const double dy = y - s->cy;
    const double d = dx * dx + dy * dy;
    if (!(d < s->best)) return;  // an equal distance keeps the earlier pixel
    s->best = d;
    s->held = {x, y};
    const double r = std::sqrt(d);
    const int64_t left = static_cast<int64_t>(s->cx - r);
    if (left >= 0) s->leftmost = static_cast<int32_t>(left);
    const int64_t right = static_cast<int64_t>(s->cx + r);
    if (right < width) s->rightmost = static_cast<int32_t>(right);
    const int64_t k = static_cast<int64_t>(s->cy - r);
    if (k >= 0) s->lastRow = static_cast<int32_t>((height - 1) - k);
}

ChannelWindow MakeChannelWindow(int32_t color, int32_t tolerance) {
    const int32_t t = tolerance > 255 ? 255 : tolerance;
    const int32_t blue = (color >> 16) & 0xFF;
    const int32_t green = (color >> 8) & 0xFF;
    const int32_t red = color & 0xFF;
    return {blue - t, blue + t, green - t, green + t, red - t, red + t};
}

ScanResult ScanTopLeftReference(const PixelSpan& span, const ChannelWindow& window) {
    for (int32_t y = 0; y < span.height; ++y) {
        const uint8_t* row = ImageRow(span, y);
        for (int32_t x = 0; x < span.width; ++x) {
            if (Matches(row + 3 * x, window)) return {x, y};
        }
    }
    return kNoMatch;
}

// Rows from the top; in each row one walk leftward from the centre column and
// one rightward from the column after it, each ending at its first match.
ScanResult ScanCenterReference(const PixelSpan& span, const ChannelWindow& window) {
    const int32_t w = span.width;
    const int32_t h = span.height;
    if (w <= 0 || h <= 0) return kNoMatch;
    CenterSearch s = StartCenterSearch(w, h);
    for (int32_t y = 0; y <= s.lastRow; ++y) {
        const uint8_t* row = ImageRow(span, y);
        for (int32_t x = s.centerColumn; x >= s.leftmost; --x) {
            if (Matches(row + 3 * x, window)) {
                EvaluateMatch(&s, w, h, x, y);
                break;
            }
        }
        for (int32_t x = s.centerColumn + 1; x <= s.rightmost; ++x) {
            if (Matches(row + 3 * x, window)) {
                EvaluateMatch(&s, w, h, x, y);
                break;
            }
        }
    }
    return s.held;
}

ScanResult ScanTopLeft(const PixelSpan& span, const ChannelWindow& window) {
    return UseSse2() ? ScanTopLeftSse2(span, window) : ScanTopLeftReference(span, window);
}

ScanResult ScanCenter(const PixelSpan& span, const ChannelWindow& window) {
    return UseSse2() ? ScanCenterSse2(span, window) : ScanCenterReference(span, window);
}
