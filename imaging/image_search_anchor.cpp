// Which pixels of a template a place is tried on first (image_search_parts.h).
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>

#include "imaging/color_count.h"
#include "imaging/color_scan_parts.h"
#include "imaging/image_search_parts.h"

namespace {

int32_t Channel(int32_t color, int shift) { return (color >> shift) & 0xFF; }

// Colours in cells of tolerance + 1 values a channel: two pixels of one cell
// are within the tolerance of each other.
uint32_t CellOf(int32_t color, int32_t cell) {
    return static_cast<uint32_t>(Channel(color, 16) / cell) << 16 |
           static_cast<uint32_t>(Channel(color, 8) / cell) << 8 |
           static_cast<uint32_t>(Channel(color, 0) / cell);
}

// For each compared pixel, how many compared pixels share its cell (0 for
// the others), counted in an open-addressed table. False when memory runs
// out.
bool CellCounts(const ImageTemplate& image, int32_t tolerance, HeapArray<int32_t>* perPixel) {
    const size_t n = image.pixels.size();
    size_t capacity = 16;
    while (capacity < 2 * n) capacity *= 2;
    constexpr uint32_t kFree = 0xFFFFFFFF;  // no cell has this key
    HeapArray<uint32_t> keys;
    HeapArray<int32_t> counts;
    HeapArray<size_t> slots;
    if (!keys.assign(capacity, kFree) || !counts.assign(capacity, 0) || !slots.assign(n, 0) ||
        !perPixel->assign(n, 0))
        return false;
    const int32_t cell = std::min(tolerance, 255) + 1;
    for (size_t i = 0; i < n; ++i) {
        if (!image.compared[i]) continue;
        const uint32_t key = CellOf(image.pixels[i], cell);
        size_t slot = (key * 2654435761u) & (capacity - 1);
        while (keys[slot] != kFree && keys[slot] != key) slot = (slot + 1) & (capacity - 1);
        keys[slot] = key;
        ++counts[slot];
        slots[i] = slot;
    }
    for (size_t i = 0; i < n; ++i) (*perPixel)[i] = image.compared[i] ? counts[slots[i]] : 0;
    return true;
}

int32_t ColorDistance(int32_t a, int32_t b) {
    int32_t most = 0;
    for (int shift : {16, 8, 0})
        most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
    return most;
}

// The anchor is chosen among this many compared pixels, of as many cells,
// by how often the span holds each on this many rows spread over it.
constexpr size_t kAnchorChoices = 8;
constexpr int32_t kSampledRows = 8;

// Compared pixels of the rarest cells in the template, one a cell, the
// rarest first, of equally rare ones the least like the template's
// commonest colour first: a window's own colours, which the template
// shares, rarely hold them, into `choices`: how many, none when no pixel is
// compared. -1 when memory runs out.
int32_t AnchorChoices(const ImageTemplate& image, int32_t tolerance,
                      size_t (&choices)[kAnchorChoices]) {
    HeapArray<int32_t> counts;
    if (!CellCounts(image, tolerance, &counts)) return -1;
    const size_t n = image.pixels.size();
    size_t commonest = n;
    for (size_t i = 0; i < n; ++i)
        if (image.compared[i] && (commonest == n || counts[i] > counts[commonest])) commonest = i;
    if (commonest == n) return 0;
    const int32_t bulk = image.pixels[commonest];
    const int32_t cell = std::min(tolerance, 255) + 1;
    auto before = [&](size_t a, size_t b) {
        if (counts[a] != counts[b]) return counts[a] < counts[b];
        return ColorDistance(image.pixels[a], bulk) > ColorDistance(image.pixels[b], bulk);
    };
    size_t* const first = choices;
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!image.compared[i]) continue;
        const uint32_t key = CellOf(image.pixels[i], cell);
        if (std::any_of(first, first + count,
                        [&](size_t c) { return CellOf(image.pixels[c], cell) == key; }))
            continue;
        size_t* const at =
            std::find_if(first, first + count, [&](size_t c) { return before(i, c); });
        if (at == first + count && count == kAnchorChoices) continue;
        // The last choice drops out when all are taken.
        size_t j = count < kAnchorChoices ? count++ : kAnchorChoices - 1;
        for (; first + j > at; --j) first[j] = first[j - 1];
        *at = i;
    }
    return static_cast<int32_t>(count);
}

// How many places of the grid's sampled rows hold the template's pixel i.
int64_t SampledMatches(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                       size_t i) {
    const int32_t gridWidth = span.width - image.width + 1;
    const int32_t gridHeight = span.height - image.height + 1;
    const int32_t tx = static_cast<int32_t>(i % image.width);
    const int32_t ty = static_cast<int32_t>(i / image.width);
    const int32_t rows = std::min(gridHeight, kSampledRows);
    int64_t matches = 0;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t y =
            rows == 1 ? 0 : static_cast<int32_t>(int64_t{r} * (gridHeight - 1) / (rows - 1));
        const PixelSpan row = {
            ImageRow(span, y + ty) + static_cast<ptrdiff_t>(span.pixelBytes) * tx, gridWidth, 1,
            span.stride, span.pixelBytes};
        matches += CountColorSse2(row, image.pixels[i], tolerance);
    }
    return matches;
}

// Of the choices, the pixel the span holds least often on the sampled rows;
// pixels.size() when no pixel is compared. False when memory runs out.
bool AnchorOf(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
              size_t* anchor) {
    size_t choices[kAnchorChoices];
    const int32_t count = AnchorChoices(image, tolerance, choices);
    if (count < 0) return false;
    *anchor = image.pixels.size();
    int64_t fewest = 0;
    for (int32_t c = 0; c < count; ++c) {
        const size_t i = choices[c];
        const int64_t matches = SampledMatches(span, image, tolerance, i);
        if (*anchor == image.pixels.size() || matches < fewest) {
            *anchor = i;
            fewest = matches;
        }
    }
    return true;
}

// The compared pixel least like the anchor: where the anchor's colour is
// common, it rejects a candidate soonest.
size_t ProbeOf(const ImageTemplate& image, size_t anchor) {
    size_t probe = anchor;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        if (image.compared[i] && ColorDistance(image.pixels[i], image.pixels[anchor]) >
                                     ColorDistance(image.pixels[probe], image.pixels[anchor]))
            probe = i;
    }
    return probe;
}

}  // namespace

bool ChooseTelltalePixels(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                          TelltalePixels* pixels) {
    size_t anchor = 0;
    if (!AnchorOf(span, image, tolerance, &anchor)) return false;
    *pixels = {anchor, anchor == image.pixels.size() ? anchor : ProbeOf(image, anchor)};
    return true;
}
