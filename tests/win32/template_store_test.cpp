// The store of decoded image files, used directly: an image is found again
// only by a file of exactly its bytes; at most kKeptImages are kept and
// kKeptBytes together, the one unused longest going first; a hold keeps an
// image readable after the store let it go; unloading gives back all.
#include "commands/image/template_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

HeapArray<uint8_t> BytesOf(const std::string& text) {
    HeapArray<uint8_t> bytes;
    EXPECT_TRUE(bytes.assign(text.size(), 0));
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

// A 1-pixel-high image of `pixels` pixels, every byte `fill`.
DecodedImage ImageOf(int32_t pixels, uint8_t fill) {
    DecodedImage image;
    image.width = pixels;
    image.height = 1;
    EXPECT_TRUE(image.pixels.assign(4 * static_cast<size_t>(pixels), fill));
    return image;
}

bool Kept(const std::string& file) {
    return static_cast<bool>(
        FindStoredImage(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
}

class TemplateStoreTest : public testing::Test {
protected:
    void TearDown() override { ReleaseTemplateStore(); }
};

// Found by equal bytes only: not by a file of the same size with one byte
// turned, nor by one a byte shorter. What is found is what was kept.
TEST_F(TemplateStoreTest, FoundByEqualBytesAlone) {
    const std::string file = "BM a file's bytes";
    ASSERT_TRUE(KeepStoredImage(BytesOf(file), ImageOf(3, 0x5A)));
    const StoredImageHold held =
        FindStoredImage(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    ASSERT_TRUE(held);
    EXPECT_EQ(3, held.image().width);
    EXPECT_EQ(0x5A, held.image().pixels.data()[11]);
    std::string turned = file;
    turned[5] ^= 1;
    EXPECT_FALSE(Kept(turned));
    EXPECT_FALSE(Kept(file.substr(0, file.size() - 1)));
}

// One more image than the store keeps makes room by the one unused
// longest: found images count as used.
TEST_F(TemplateStoreTest, TheImageUnusedLongestGoesFirst) {
    std::vector<std::string> files;
    for (int i = 0; i <= kKeptImages; ++i) files.push_back("file " + std::to_string(i));
    for (int i = 0; i < kKeptImages; ++i)
        ASSERT_TRUE(KeepStoredImage(BytesOf(files[i]), ImageOf(1, 0)));
    ASSERT_TRUE(Kept(files[0]));  // now file 1 is unused longest
    ASSERT_TRUE(KeepStoredImage(BytesOf(files[kKeptImages]), ImageOf(1, 0)));
    EXPECT_TRUE(Kept(files[0]));
    EXPECT_FALSE(Kept(files[1]));
    for (int i = 2; i <= kKeptImages; ++i) EXPECT_TRUE(Kept(files[i])) << files[i];
}

// The bytes bound: an image that fits only once another has gone makes
// room by the one unused longest and leaves the others; one larger than
// the whole bound is held for its call alone.
TEST_F(TemplateStoreTest, BoundedInBytes) {
    const int32_t half = static_cast<int32_t>(kKeptBytes / 8);  // half the bound in pixels
    ASSERT_TRUE(KeepStoredImage(BytesOf("large 1"), ImageOf(half, 1)));
    ASSERT_TRUE(KeepStoredImage(BytesOf("small"), ImageOf(4, 2)));
    ASSERT_TRUE(KeepStoredImage(BytesOf("large 2"), ImageOf(half, 3)));
    EXPECT_FALSE(Kept("large 1"));
    EXPECT_TRUE(Kept("small"));
    EXPECT_TRUE(Kept("large 2"));
    const StoredImageHold huge =
        KeepStoredImage(BytesOf("huge"), ImageOf(static_cast<int32_t>(kKeptBytes / 4), 4));
    ASSERT_TRUE(huge);
    EXPECT_EQ(4, huge.image().pixels.data()[0]);
    EXPECT_FALSE(Kept("huge"));
    EXPECT_TRUE(Kept("small"));
    EXPECT_TRUE(Kept("large 2"));
}

// A hold outlives the store's keeping: the image let go to make room, and
// every image at unload, stay as they were for their holders.
TEST_F(TemplateStoreTest, AHeldImageStaysAfterTheStoreLetsItGo) {
    const StoredImageHold held = KeepStoredImage(BytesOf("held"), ImageOf(16, 0x7E));
    ASSERT_TRUE(held);
    for (int i = 0; i < kKeptImages; ++i)
        ASSERT_TRUE(KeepStoredImage(BytesOf("other " + std::to_string(i)), ImageOf(16, 0)));
    EXPECT_FALSE(Kept("held"));
    const StoredImageHold kept =
        FindStoredImage(reinterpret_cast<const uint8_t*>("other 0"), std::strlen("other 0"));
    ReleaseTemplateStore();
    EXPECT_FALSE(Kept("other 0"));
    for (const StoredImageHold* h : {&held, &kept}) {
        ASSERT_TRUE(*h);
        const uint8_t expected = h == &held ? 0x7E : 0;
        for (size_t i = 0; i < h->image().pixels.size(); ++i)
            ASSERT_EQ(expected, h->image().pixels.data()[i]) << i;
    }
}

// The same file kept twice, as two threads that decoded it at once do:
// one copy kept, and both holders read it.
TEST_F(TemplateStoreTest, TheSameFileKeptTwiceIsKeptOnce) {
    const StoredImageHold first = KeepStoredImage(BytesOf("twice"), ImageOf(2, 1));
    const StoredImageHold second = KeepStoredImage(BytesOf("twice"), ImageOf(2, 2));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(&first.image(), &second.image());
    for (int i = 0; i < kKeptImages - 1; ++i)
        ASSERT_TRUE(KeepStoredImage(BytesOf("other " + std::to_string(i)), ImageOf(1, 0)));
    EXPECT_TRUE(Kept("twice"));  // one slot taken, not two
}

}  // namespace
