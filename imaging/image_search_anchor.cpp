// Which pixels of a template a place is tried on first (image_search_parts.h).
// Each colour goes into a cell of tolerance + 1 values a channel, read from a
// table, so that no pixel costs a division; the cells of a sample of the
// template's compared pixels are counted in one pass.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "imaging/color_scan_parts.h"
#include "imaging/image_search_parts.h"

namespace {

int32_t Channel(int32_t color, int shift) { return (color >> shift) & 0xFF; }

int32_t ColorDistance(int32_t a, int32_t b) {
    int32_t most = 0;
    for (int shift : {16, 8, 0})
        most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
    return most;
}

// The compared pixels looked at: every one of a template of up to this many
// pixels, of a larger one those on a grid spread over it and, as many
// again, where its colour changes.
constexpr size_t kSampled = 1024;
constexpr size_t kSlots = 2 * kSampled;  // of the cells' table, a power of two
constexpr uint32_t kFree = 0xFFFFFFFF;   // no cell has this key

// The anchor is chosen among this many compared pixels, of as many cells,
// by how often the span holds each on this many rows spread over it.
constexpr size_t kAnchorChoices = 8;
constexpr int32_t kSampledRows = 8;

struct Samples {
    size_t pixel[kSampled];
    uint16_t slot[kSampled];  // its cell's in the table
    size_t count;
};

// Every step-th pixel that is compared, the step spreading half the samples
// over the whole template; then, the other half shared out over the rows (of
// a template taller than that half, rows spread over it), the first
// compared pixels of each row unlike the pixel left of them,
// which hold the template's rarer colours (a single pixel unlike all the
// others among them) however the grid falls; where none of those is
// compared, the first compared pixel.
void SampleCompared(const ImageTemplate& image, Samples* s) {
    const size_t n = image.pixels.size();
    const size_t w = static_cast<size_t>(image.width);
    const size_t step = n > kSampled / 2 ? n / (kSampled / 2) : 1;
    s->count = 0;
    for (size_t i = 0; i < n && s->count < kSampled / 2; i += step)
        if (image.compared[i]) s->pixel[s->count++] = i;
    const size_t rows = static_cast<size_t>(image.height);
    const size_t perRow = std::max<size_t>(1, kSampled / 2 / rows);
    const size_t rowStep = std::max<size_t>(1, rows / (kSampled / 2));
    for (size_t row = 0; row < n && s->count < kSampled; row += rowStep * w) {
        for (size_t i = row + 1, taken = 0; i < row + w && taken < perRow && s->count < kSampled;
             ++i) {
            if (image.compared[i] && image.pixels[i] != image.pixels[i - 1]) {
                s->pixel[s->count++] = i;
                ++taken;
            }
        }
    }
    for (size_t i = 0; i < n && s->count == 0; ++i)
        if (image.compared[i]) s->pixel[s->count++] = i;
}

struct Cells {
    uint32_t key[kSlots];
    int32_t count[kSlots];
    size_t pixel[kSlots];      // of the cell's samples, the one least like the commonest colour
    int32_t distance[kSlots];  // that one's from the commonest colour
};

// How many of the samples fall into each cell, each sample's cell noted.
void CountCells(const ImageTemplate& image, int32_t tolerance, Samples* s, Cells* cells) {
    uint8_t cellOf[256];
    const int32_t width = std::min(tolerance, 255) + 1;
    for (int32_t v = 0; v < 256; ++v) cellOf[v] = static_cast<uint8_t>(v / width);
    std::fill_n(cells->key, kSlots, kFree);
    std::fill_n(cells->count, kSlots, 0);
    for (size_t i = 0; i < s->count; ++i) {
        const int32_t color = image.pixels[s->pixel[i]];
        const uint32_t key = static_cast<uint32_t>(cellOf[Channel(color, 16)]) << 16 |
                             static_cast<uint32_t>(cellOf[Channel(color, 8)]) << 8 |
                             cellOf[Channel(color, 0)];
        size_t slot = (key * 2654435761u) & (kSlots - 1);
        while (cells->key[slot] != kFree && cells->key[slot] != key)
            slot = (slot + 1) & (kSlots - 1);
        cells->key[slot] = key;
        ++cells->count[slot];
        s->slot[i] = static_cast<uint16_t>(slot);
    }
}

// Of the rarest cells, one sample each (and its cell's slot), the rarest
// first, of equally rare
// ones those least like the template's commonest colour first: a window's
// own colours, which the template shares, rarely hold them.
size_t AnchorChoices(const ImageTemplate& image, const Samples& s, Cells* cells,
                     size_t choices[kAnchorChoices], size_t slots[kAnchorChoices]) {
    size_t commonest = 0;
    for (size_t i = 1; i < s.count; ++i)
        if (cells->count[s.slot[i]] > cells->count[s.slot[commonest]]) commonest = i;
    const int32_t bulk = image.pixels[s.pixel[commonest]];
    std::fill_n(cells->distance, kSlots, -1);
    for (size_t i = 0; i < s.count; ++i) {
        const int32_t d = ColorDistance(image.pixels[s.pixel[i]], bulk);
        if (d > cells->distance[s.slot[i]]) {
            cells->distance[s.slot[i]] = d;
            cells->pixel[s.slot[i]] = s.pixel[i];
        }
    }
    size_t chosen[kAnchorChoices];  // slots
    size_t n = 0;
    auto before = [&](size_t a, size_t b) {
        if (cells->count[a] != cells->count[b]) return cells->count[a] < cells->count[b];
        return cells->distance[a] > cells->distance[b];
    };
    for (size_t i = 0; i < s.count; ++i) {
        const size_t slot = s.slot[i];
        if (std::find(chosen, chosen + n, slot) != chosen + n) continue;
        size_t at = n;
        while (at > 0 && before(slot, chosen[at - 1])) --at;
        if (at == kAnchorChoices) continue;
        n = std::min(n + 1, kAnchorChoices);
        for (size_t j = n - 1; j > at; --j) chosen[j] = chosen[j - 1];
        chosen[at] = slot;
    }
    for (size_t j = 0; j < n; ++j) {
        choices[j] = cells->pixel[chosen[j]];
        slots[j] = chosen[j];
    }
    return n;
}

// How many places of the grid's sampled rows hold the template's pixel i.
int64_t SampledMatches(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                       size_t i, CountKernel count) {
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
        matches += count(row, image.pixels[i], tolerance);
    }
    return matches;
}

}  // namespace

TelltalePixels ChooseTelltalePixels(const PixelSpan& span, const ImageTemplate& image,
                                    int32_t tolerance, CountKernel count) {
    TelltalePixels t = {{}, 1};
    while (!image.compared[t.pixel[0]]) ++t.pixel[0];
    // About 50 KB: kept off the stack of a host's thread.
    HeapArray<Samples> samples;
    HeapArray<Cells> cells;
    if (!samples.allocate(1) || !cells.allocate(1)) return t;
    Samples& s = samples[0];
    SampleCompared(image, &s);
    CountCells(image, tolerance, &s, &cells[0]);
    size_t choices[kAnchorChoices] = {}, slots[kAnchorChoices] = {};
    const size_t n = AnchorChoices(image, s, &cells[0], choices, slots);  // one at least
    // The choices in the order of how often the span holds them, fewest first.
    int64_t matches[kAnchorChoices];
    for (size_t j = 0; j < n; ++j)
        matches[j] = SampledMatches(span, image, tolerance, choices[j], count);
    size_t order[kAnchorChoices] = {};
    for (size_t j = 0; j < n; ++j) {  // by insertion: a few, and nothing allocated
        size_t at = j;
        for (; at > 0 && matches[order[at - 1]] > matches[j]; --at) order[at] = order[at - 1];
        order[at] = j;
    }
    const size_t anchor = choices[order[0]];
    // The probe: where the anchor's colour is common, the pixel least like
    // it rejects a candidate soonest.
    size_t probe = anchor;
    for (size_t i = 0; i < s.count; ++i) {
        if (ColorDistance(image.pixels[s.pixel[i]], image.pixels[anchor]) >
            ColorDistance(image.pixels[probe], image.pixels[anchor]))
            probe = s.pixel[i];
    }
    t.pixel[0] = anchor;
    auto add = [&](size_t pixel) {
        if (t.count < kTelltalePixels &&
            std::find(t.pixel, t.pixel + t.count, pixel) == t.pixel + t.count)
            t.pixel[t.count++] = pixel;
    };
    add(probe);
    for (size_t j = 1; j < n; ++j) add(choices[order[j]]);
    // Where the template has few colours, more pixels of them, elsewhere in
    // it: the rarest first.
    for (size_t j = 0; j < n && t.count < kTelltalePixels; ++j)
        for (size_t i = s.count; i-- > 0;)
            if (s.slot[i] == slots[order[j]]) add(s.pixel[i]);
    return t;
}
