// The sums of a block of compared pixels that a place's must come near
// (image_search_parts.h): a match's pixels each lie within the tolerance of
// the template's, so its sums lie within tolerance x pixels of theirs, and
// an exact match's are theirs. Each column of the span keeps the sums of
// the block's height of its pixels, moved down a row by adding the row
// below and taking off the row above; a place's sums are its block's
// columns', taken along the row the same way.
#include <algorithm>
#include <cstdlib>

#include "imaging/color_scan_parts.h"
#include "imaging/image_search_parts.h"

namespace {

// Adds (sign 1) or takes off (sign -1) the block's columns of span row y.
void AddRow(PlaceSums* s, int32_t y, uint32_t sign) {
    const int32_t pb = s->span.pixelBytes;
    const uint8_t* pixel = ImageRow(s->span, y) + static_cast<ptrdiff_t>(pb) * s->block.left;
    uint32_t* sum = s->columnSums.data();
    for (int32_t x = 0; x < s->columns; ++x, pixel += pb, sum += 3) {
        sum[0] += sign * pixel[0];
        sum[1] += sign * pixel[1];
        sum[2] += sign * pixel[2];
    }
}

// The columns' sums for the places of row y: moved down from the row before,
// or summed afresh.
void MoveTo(PlaceSums* s, int32_t y) {
    const int32_t top = y + s->block.top;
    if (s->row >= 0 && s->row == y - 1) {
        AddRow(s, top - 1, static_cast<uint32_t>(-1));
        AddRow(s, top + s->block.height - 1, 1);
    } else {
        std::fill_n(s->columnSums.data(), 3 * static_cast<size_t>(s->columns), 0u);
        for (int32_t r = 0; r < s->block.height; ++r) AddRow(s, top + r, 1);
    }
    s->row = y;
    std::fill_n(s->passing.data(), static_cast<size_t>(s->gridWidth + 63) / 64 + 1, uint64_t{0});
    const uint32_t* sum = s->columnSums.data();
    int64_t window[3] = {0, 0, 0};
    for (int32_t x = 0; x < s->block.width; ++x)
        for (int c = 0; c < 3; ++c) window[c] += sum[3 * x + c];
    for (int32_t x = 0;; ++x) {
        bool within = true;
        for (int c = 0; c < 3; ++c)
            within = within && std::llabs(window[c] - s->target[c]) <= s->slack;
        s->passing[x / 64] |= static_cast<uint64_t>(within) << (x % 64);
        if (x + 1 == s->gridWidth) break;
        for (int c = 0; c < 3; ++c)
            window[c] += static_cast<int64_t>(sum[3 * (x + s->block.width) + c]) - sum[3 * x + c];
    }
}

}  // namespace

// Row by row, the heights of the runs of compared pixels ending in each
// column; the largest block ending in a row is the largest rectangle under
// those heights, found with a stack of rising heights.
bool LargestComparedBlock(const ImageTemplate& image, TemplateBlock* block) {
    const int32_t w = image.width;
    HeapArray<int32_t> heights, stack;
    // The last height stays 0 and empties the stack.
    if (!heights.assign(static_cast<size_t>(w) + 1, 0) ||
        !stack.allocate(static_cast<size_t>(w) + 1))
        return false;
    int64_t most = 0;
    for (int32_t y = 0; y < image.height; ++y) {
        const uint8_t* compared = image.compared.data() + static_cast<size_t>(y) * w;
        for (int32_t x = 0; x < w; ++x) heights[x] = compared[x] ? heights[x] + 1 : 0;
        int32_t depth = 0;
        for (int32_t x = 0; x <= w; ++x) {
            while (depth > 0 && heights[stack[depth - 1]] >= heights[x]) {
                const int32_t h = heights[stack[--depth]];
                const int32_t left = depth > 0 ? stack[depth - 1] + 1 : 0;
                if (static_cast<int64_t>(h) * (x - left) > most) {
                    most = static_cast<int64_t>(h) * (x - left);
                    *block = {left, y - h + 1, x - left, h};
                }
            }
            stack[depth++] = x;
        }
    }
    return most > 0;
}

bool StartPlaceSums(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                    const TemplateBlock& block, PlaceSums* s) {
    s->span = span;
    s->block = block;
    s->gridWidth = span.width - image.width + 1;
    s->columns = s->gridWidth + block.width - 1;
    if (!s->columnSums.allocate(3 * static_cast<size_t>(s->columns)) ||
        !s->passing.allocate(static_cast<size_t>(s->gridWidth + 63) / 64 + 1))
        return false;
    s->row = -1;
    for (int64_t& t : s->target) t = 0;
    for (int32_t y = block.top; y < block.top + block.height; ++y) {
        for (int32_t x = block.left; x < block.left + block.width; ++x) {
            const int32_t color = image.pixels[static_cast<size_t>(y) * image.width + x];
            s->target[0] += (color >> 16) & 0xFF;
            s->target[1] += (color >> 8) & 0xFF;
            s->target[2] += color & 0xFF;
        }
    }
    s->slack = static_cast<int64_t>(std::min(tolerance, 255)) * block.width * block.height;
    return true;
}

uint64_t PlacesWithinSums(PlaceSums* s, int32_t y, int32_t from, int32_t count) {
    if (s->row != y) MoveTo(s, y);
    const uint64_t* words = s->passing.data() + from / 64;
    const int shift = from % 64;
    uint64_t bits = words[0] >> shift;
    if (shift != 0) bits |= words[1] << (64 - shift);
    return count == 64 ? bits : bits & ((uint64_t{1} << count) - 1);
}
