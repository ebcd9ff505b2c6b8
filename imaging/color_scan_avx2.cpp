// The scans of four-byte pixels 32 at a time, in the blocks of
// quad_blocks_avx2.h, walked as scan_walks.h walks them. Of three-byte
// pixels, the plain scans.
#include "imaging/color_scan.h"
#include "imaging/color_scan_parts.h"
#include "imaging/quad_blocks_avx2.h"
#include "imaging/scan_walks.h"

typedef QuadWalks<kQuadBlockPixels, QuadBounds256, PassingQuadBlock> Quads;

ScanResult ScanTopLeftAvx2(const PixelSpan& span, const ChannelWindow& window) {
    if (span.pixelBytes != 4) return ScanTopLeftReference(span, window);
    uint32_t low = 0, range = 0;
    if (!QuadBoundWords(window, &low, &range)) return kNoMatch;
    return TopLeftWith(span, Quads{QuadBoundsOf(low, range)});
}

ScanResult ScanCenterAvx2(const PixelSpan& span, const ChannelWindow& window, CenterPoint center) {
    if (span.pixelBytes != 4) return ScanCenterReference(span, window, center);
    uint32_t low = 0, range = 0;
    if (span.width <= 0 || span.height <= 0 || !QuadBoundWords(window, &low, &range))
        return kNoMatch;
    return CenterWith(span, Quads{QuadBoundsOf(low, range)}, center);
}
