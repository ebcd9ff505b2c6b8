// The size and row bounds of pictures and pixel buffers.
#include <gtest/gtest.h>

#include "imaging/picture_bounds.h"

namespace {

// Pictures up to 2 GiB - 1 bytes are made; one byte more is refused, as is
// a size whose product overflows 32 bits.
TEST(PictureBounds, PicturesUpToTheTwoGibibyteBound) {
    const struct {
        int32_t width, height;
        int64_t stride;
        bool fits;
    } cases[] = {
        {0, 0, 0, true},
        {7680, 4320, 4 * 7680, true},
        {1, 0x7FFFFFFF, 1, true},  // 2^31 - 1 bytes
        {0x7FFFFFFF, 1, 0x7FFFFFFF, true},
        {1, 0x7FFFFFFF, 2, false},         // 2^32 - 2 bytes
        {32768, 16384, 4 * 32768, false},  // 2^31 bytes exactly
        {32768, 16383, 4 * 32768, true},
        {65536, 65536, 4 * 65536, false},  // 2^34: wraps to 0 in 32 bits
        {-1, 1, 4, false},
        {1, -1, 4, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fits, PictureFits(c.width, c.height, c.stride))
            << c.width << " x " << c.height << ", stride " << c.stride;
    EXPECT_EQ(4, Rgb24Stride(1));
    EXPECT_EQ(12, Rgb24Stride(4));
    EXPECT_EQ(16, Rgb24Stride(5));
    EXPECT_EQ(int64_t{3} * 0x7FFFFFFF + 3, Rgb24Stride(0x7FFFFFFF));
}

// The last row is inside; a row past it, or a count reaching past it, is
// not, nor a negative top or count, whatever their sum.
TEST(PictureBounds, RowsUpToTheLastOne) {
    const struct {
        int32_t top, count, height;
        bool inside;
    } cases[] = {
        {0, 10, 10, true},          {9, 1, 10, true},   {10, 0, 10, true},
        {10, 1, 10, false},         {9, 2, 10, false},  {0, 11, 10, false},
        {-1, 1, 10, false},         {1, -1, 10, false}, {0x7FFFFFFF, 0x7FFFFFFF, 10, false},
        {5, 0x7FFFFFFF, 10, false}, {0, 0, 0, true},    {0, 1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.inside, RowsInside(c.top, c.count, c.height))
            << c.top << " + " << c.count << " of " << c.height;
}

TEST(PictureBounds, PartsOfRectangles) {
    const PixelRect window = {0, 0, 300, 200};
    const PixelRect part = Intersection({-10, 190, 20, 400}, window);
    EXPECT_EQ(0, part.left);
    EXPECT_EQ(190, part.top);
    EXPECT_EQ(20, part.right);
    EXPECT_EQ(200, part.bottom);
    EXPECT_TRUE(IsEmpty(Intersection({300, 0, 310, 10}, window)));
    EXPECT_TRUE(IsEmpty(Intersection({5, 5, 5, 9}, window)));
    EXPECT_TRUE(Contains(window, {0, 0, 300, 200}));
    EXPECT_TRUE(Contains(window, {299, 199, 300, 200}));
    EXPECT_FALSE(Contains(window, {299, 199, 301, 200}));
    EXPECT_FALSE(Contains(window, {5, 5, 5, 5}));  // an empty part lies nowhere
}

// Client to picture coordinates and back by the client offset, wrapping in
// 32 bits as the commands' coordinates do, a wide rectangle not; a part's
// own picture sees the client origin from the part's corner.
TEST(PictureBounds, TheMoveBetweenClientAndPicture) {
    const ClientOffset offset = {8, 31};
    const PixelRect client = {10, 20, 110, 120};
    const PixelRect picture = ToPicture(offset, client);
    EXPECT_EQ(18, picture.left);
    EXPECT_EQ(51, picture.top);
    EXPECT_EQ(118, picture.right);
    EXPECT_EQ(151, picture.bottom);
    const PixelRect back = ToClient(offset, picture);
    EXPECT_EQ(client.left, back.left);
    EXPECT_EQ(client.bottom, back.bottom);
    const PixelPoint far = ToPicture(offset, PixelPoint{INT32_MAX, -5});
    EXPECT_EQ(INT32_MIN + 7, far.x);
    EXPECT_EQ(26, far.y);
    EXPECT_EQ(INT32_MAX, ToClient(offset, far).x);
    const WideRect wide = ToPictureWide(offset, {0, 0, INT32_MAX, INT32_MAX});
    EXPECT_EQ(int64_t{INT32_MAX} + 8, wide.right);
    EXPECT_EQ(int64_t{INT32_MAX} + 31, wide.bottom);
    const ClientOffset inPart = OffsetInPart(offset, {18, 51, 118, 151});
    EXPECT_EQ(-10, inPart.dx);
    EXPECT_EQ(-20, inPart.dy);
}

}  // namespace
