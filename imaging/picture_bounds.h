// The size and row arithmetic of pictures and pixel buffers, without
// Windows types: what memory a picture may take, which rows of it a read may
// ask for, and the move between client and picture coordinates.
#pragma once

#include <cstdint>

#include "imaging/wrapping_math.h"

// The largest picture or buffer made, in bytes: no byte offset into one
// overflows 32 bits.
constexpr int64_t kMaxPictureBytes = 0x7FFFFFFF;

// Whether `height` rows of `stride` bytes, `width` pixels each, fit in
// kMaxPictureBytes. false for a negative size.
inline bool PictureFits(int32_t width, int32_t height, int64_t stride) {
    if (width < 0 || height < 0 || stride < 0) return false;
    return stride <= kMaxPictureBytes && stride * height <= kMaxPictureBytes;
}

// The bytes of a row of 24-bit pixels, padded to a multiple of 4.
inline int64_t Rgb24Stride(int32_t width) {
    return (static_cast<int64_t>(width) * 24 + 31) / 32 * 4;
}

// Whether the rows top to top + count - 1 all lie in a picture `height` rows
// high (0 is the top row); a count of 0 asks for no row and fits anywhere
// from 0 to height.
inline bool RowsInside(int32_t top, int32_t count, int32_t height) {
    return top >= 0 && count >= 0 && count <= height - static_cast<int64_t>(top);
}

// A rectangle of pixels, right and bottom exclusive.
struct PixelRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

inline bool IsEmpty(const PixelRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// What two rectangles share; empty (all zero) when nothing.
inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const PixelRect r = {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                         a.right < b.right ? a.right : b.right,
                         a.bottom < b.bottom ? a.bottom : b.bottom};
    return IsEmpty(r) ? PixelRect{0, 0, 0, 0} : r;
}

// Whether `inner`, not empty, lies wholly in `outer`.
inline bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return !IsEmpty(inner) && inner.left >= outer.left && inner.top >= outer.top &&
           inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// Where the client area's origin lies within a picture: client coordinates
// plus this offset are picture coordinates, picture coordinates minus it
// client coordinates.
struct ClientOffset {
    int32_t dx;
    int32_t dy;
};

struct PixelPoint {
    int32_t x;
    int32_t y;
};

// A rectangle whose edges may lie beyond 32 bits, for cuts of a picture.
struct WideRect {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};

// The move between client and picture coordinates, both ways; not cut to any
// picture. Points and rectangles wrap around in 32 bits, as the commands'
// coordinates do; a wide rectangle does not.
inline WideRect ToPictureWide(const ClientOffset& offset, const PixelRect& client) {
    return {int64_t{client.left} + offset.dx, int64_t{client.top} + offset.dy,
            int64_t{client.right} + offset.dx, int64_t{client.bottom} + offset.dy};
}
inline PixelPoint ToPicture(const ClientOffset& offset, const PixelPoint& client) {
    return {AddWrapping(client.x, offset.dx), AddWrapping(client.y, offset.dy)};
}
inline PixelPoint ToClient(const ClientOffset& offset, const PixelPoint& picture) {
    return {SubtractWrapping(picture.x, offset.dx), SubtractWrapping(picture.y, offset.dy)};
}
inline PixelRect ToPicture(const ClientOffset& offset, const PixelRect& client) {
    const PixelPoint topLeft = ToPicture(offset, PixelPoint{client.left, client.top});
    const PixelPoint bottomRight = ToPicture(offset, PixelPoint{client.right, client.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}
inline PixelRect ToClient(const ClientOffset& offset, const PixelRect& picture) {
    const PixelPoint topLeft = ToClient(offset, PixelPoint{picture.left, picture.top});
    const PixelPoint bottomRight = ToClient(offset, PixelPoint{picture.right, picture.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// The offset of a picture of `part` alone (in picture coordinates): the
// client origin seen from the part's corner.
inline ClientOffset OffsetInPart(const ClientOffset& offset, const PixelRect& part) {
    return {SubtractWrapping(offset.dx, part.left), SubtractWrapping(offset.dy, part.top)};
}

// The part of a client rectangle that a picture of `width` x `height` pixels
// holds, in picture coordinates; empty (all zero) when it holds none.
inline PixelRect PartInPicture(const ClientOffset& offset, const PixelRect& client, int32_t width,
                               int32_t height) {
    return Intersection(ToPicture(offset, client), {0, 0, width, height});
}
