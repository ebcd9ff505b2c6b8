/*
 * Walks pixels one at a time, comparing blue, green and red bytes and ignoring a fourth. The
 * public functions choose a template instance by pixel size, taking any size but 4 as three bytes.
 * The centre scan keeps its state in a CenterSearch, which EvaluateMatch narrows while the loops
 * are running.
 */
#include "imaging/color_scan.h"

#include <algorithm>
#include <cstddef>

#include "imaging/color_scan_parts.h"

namespace {

// Blue, then green, then red: the first channel outside its bounds rejects.
inline bool Matches(const uint8_t* pixel, const ChannelWindow& w) {
    return pixel[0] >= w.blueLow && pixel[0] <= w.blueHigh &&    //
           pixel[1] >= w.greenLow && pixel[1] <= w.greenHigh &&  //
           pixel[2] >= w.redLow && pixel[2] <= w.redHigh;
}

template <int kPixelBytes>
ScanResult TopLeftScan(const PixelSpan& span, const ChannelWindow& window) {
    for (int32_t y = 0; y < span.height; ++y) {
        const uint8_t* row = ImageRow(span, y);
        for (int32_t x = 0; x < span.width; ++x) {
            if (Matches(row + kPixelBytes * x, window)) return {x, y};
        }
    }
    return kNoMatch;
}

// Rows from the top; in each row one walk leftward from the centre column and
// one rightward from the column after it, each ending at its first match.
template <int kPixelBytes>
ScanResult CenterScan(const PixelSpan& span, const ChannelWindow& window, CenterPoint center) {
    if (span.width <= 0 || span.height <= 0) return kNoMatch;
    CenterSearch s = StartCenterSearch(span.width, span.height, center);
    // The limits are read from s anew at each step, as a match may tighten them. With the centre
    // at (50, 50) of a 101 by 101 span, a match at (50, 40) leaves columns 40 to 60 and rows down
    // to 60.
    for (int32_t y = 0; y <= s.lastRow; ++y) {
        const uint8_t* row = ImageRow(span, y);
        for (int32_t x = s.centerColumn; x >= s.leftmost; --x) {
            if (Matches(row + kPixelBytes * x, window)) {
                EvaluateMatch(&s, x, y);
                // Columns further left in this row lie farther from the centre.
                break;
            }
        }
        // A match just found leftward has already narrowed rightmost. One equally far on this side
        // does not replace it, so the left pixel wins a tie.
        for (int32_t x = s.centerColumn + 1; x <= s.rightmost; ++x) {
            if (Matches(row + kPixelBytes * x, window)) {
                EvaluateMatch(&s, x, y);
                break;
            }
        }
    }
    return s.held;
}

// A block's strays are gathered with OR and tested once: a loop without an
// exit inside, which the compiler can unroll and vectorise.
template <int kPixelBytes>
bool EveryPixelOf(const PixelSpan& span, int32_t color, int32_t other) {
    constexpr int32_t kBlock = 16;
    const uint8_t blue = static_cast<uint8_t>(color >> 16),
                  otherBlue = static_cast<uint8_t>(other >> 16);
    const uint8_t green = static_cast<uint8_t>(color >> 8),
                  otherGreen = static_cast<uint8_t>(other >> 8);
    const uint8_t red = static_cast<uint8_t>(color), otherRed = static_cast<uint8_t>(other);
    for (int32_t y = 0; y < span.height; ++y) {
        const uint8_t* row = ImageRow(span, y);
        for (int32_t x = 0; x < span.width; x += kBlock) {
            // The last block may be short: a width of 20 gives columns 0 to 15, then 16 to 19.
            const int32_t end = std::min(span.width, x + kBlock);
            uint32_t strays = 0;
            for (int32_t i = x; i < end; ++i) {
                const uint8_t* pixel = row + kPixelBytes * i;
                // XOR leaves 0 only for equal bytes, so the OR is 0 only when all three channels
                // agree.
                const uint32_t notColor = (pixel[0] ^ blue) | (pixel[1] ^ green) | (pixel[2] ^ red);
                const uint32_t notOther =
                    (pixel[0] ^ otherBlue) | (pixel[1] ^ otherGreen) | (pixel[2] ^ otherRed);
                strays |= (notColor != 0) & (notOther != 0);
            }
            if (strays != 0) return false;
        }
    }
    return true;
}

}  // namespace

uint32_t DibPixel(int32_t color) {
    const uint32_t c = static_cast<uint32_t>(color);
    // Swaps the outer bytes: 0x112233 becomes 0x332211.
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

bool EveryPixelIsOneOf(const PixelSpan& span, int32_t color, int32_t other) {
    return span.pixelBytes == 4 ? EveryPixelOf<4>(span, color, other)
                                : EveryPixelOf<3>(span, color, other);
}

CenterPoint CenterOf(const PixelSpan& span) {
    // An even size puts the centre between pixels: width 4 gives 1.5.
    return {(span.width - 1) * 0.5, (span.height - 1) * 0.5};
}

ChannelWindow MakeChannelWindow(int32_t color, int32_t tolerance) {
    // Only the upper end is capped; a negative tolerance passes through and yields bounds that
    // nothing meets.
    const int32_t t = tolerance > 255 ? 255 : tolerance;
    const int32_t blue = (color >> 16) & 0xFF;
    const int32_t green = (color >> 8) & 0xFF;
    const int32_t red = color & 0xFF;
    // Bounds may leave the byte range: blue 16 with tolerance 32 gives -16 to 48. ByteBounds
    // clamps them for the SIMD scans.
    return {blue - t, blue + t, green - t, green + t, red - t, red + t};
}

ScanResult ScanTopLeftReference(const PixelSpan& span, const ChannelWindow& window) {
    return span.pixelBytes == 4 ? TopLeftScan<4>(span, window) : TopLeftScan<3>(span, window);
}

ScanResult ScanCenterReference(const PixelSpan& span, const ChannelWindow& window,
                               CenterPoint center) {
    return span.pixelBytes == 4 ? CenterScan<4>(span, window, center)
                                : CenterScan<3>(span, window, center);
}
