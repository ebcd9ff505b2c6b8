/*
 * Builds whole BMP and PNG files in memory as strings, from pixels whose values the caller knows.
 * Each public function appends header fields and then pixel rows through the Put helpers, which
 * fix the byte order whatever the machine's own: low byte first for BMP, high byte first for PNG.
 * Palette indices and packed samples go through PackSamples in both formats. PNG rows are first
 * gathered into one buffer, which Stored wraps as a zlib stream and PngChunk as a checksummed
 * chunk. No state outlives a call.
 */
#include "tests/support/image_file_writer.h"

#include <algorithm>

#include "imaging/checksum.h"

namespace {

// Low byte first. The casts drop everything above bit 15, so a wider value loses its upper half
// here.
void Put16(std::string* out, uint32_t v) {
    out->push_back(static_cast<char>(v));
    out->push_back(static_cast<char>(v >> 8));
}

void Put32(std::string* out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutBig32(std::string* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(v >> shift));
}

int32_t Blue(int32_t c) { return (c >> 16) & 0xFF; }
int32_t Green(int32_t c) { return (c >> 8) & 0xFF; }
int32_t Red(int32_t c) { return c & 0xFF; }

// The distinct colours in order of first appearance: A, B, A, C gives A, B, C, and the pixels
// become 0, 1, 0, 2. The file's palette and the pixel indices must both come from this one vector.
std::vector<int32_t> PaletteOf(const TestPicture& p) {
    std::vector<int32_t> palette;
    for (int32_t c : p.colors)
        if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
    return palette;
}

// A colour outside the palette would give palette.size(), so callers pass only colours the palette
// was built from.
int32_t IndexOf(const std::vector<int32_t>& palette, int32_t color) {
    return static_cast<int32_t>(std::find(palette.begin(), palette.end(), color) - palette.begin());
}

// Samples of `bits` each, packed from the high bits of each byte down.
void PackSamples(const std::vector<uint32_t>& samples, int32_t bits, std::string* out) {
    uint32_t byte = 0;
    int32_t filled = 0;
    for (uint32_t s : samples) {
        // Whole-byte samples go out high byte first: 16 bits take shifts 8 and 0, 8 bits only
        // shift 0.
        if (bits >= 8) {
            for (int32_t shift = bits - 8; shift >= 0; shift -= 8)
                out->push_back(static_cast<char>(s >> shift));
            continue;
        }
        // A sample must fit in `bits`, or it would spill into its neighbour. Depths 1, 2 and 4
        // divide 8, so `filled` meets 8 exactly. At 4 bits the samples 1, 2, 3 give 0x12 and leave
        // 3 over.
        byte = byte << bits | s;
        filled += bits;
        if (filled == 8) {
            out->push_back(static_cast<char>(byte));
            byte = 0;
            filled = 0;
        }
    }
    // Moves the leftover samples to the high end, where readers look first: the single 4-bit
    // sample 3 becomes 0x30.
    if (filled > 0) out->push_back(static_cast<char>(byte << (8 - filled)));
}

void PngChunk(std::string* png, const char* type, const std::string& data) {
    PutBig32(png, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so these two are joined first.
    const std::string typed = std::string(type, 4) + data;
    *png += typed;
    PutBig32(png, Crc32(0, reinterpret_cast<const uint8_t*>(typed.data()), typed.size()));
}

// A zlib stream of stored deflate blocks.
std::string Stored(const std::string& raw) {
    std::string z = "\x78\x01";
    size_t at = 0;
    // The body runs at least once, so that empty input still gets its final block, of length 0.
    do {
        // A stored block's length field has 16 bits. 70000 bytes become blocks of 65535 and 4465,
        // and only the second carries the last-block flag.
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);  // last block, stored
        Put16(&z, static_cast<uint32_t>(n));
        // The format repeats the length as its complement, which a decoder checks.
        Put16(&z, static_cast<uint32_t>(~n & 0xFFFF));
        z += raw.substr(at, n);
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, not of the blocks. Both sums stay below 65521, so each
    // fits its 16-bit half of the result.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(&z, b << 16 | a);
    return z;
}

}  // namespace

std::string BmpFile(const TestPicture& p, int32_t bits, bool topDown, bool bitfields565) {
    const std::vector<int32_t> palette = bits <= 8 ? PaletteOf(p) : std::vector<int32_t>();
    // Four bytes for each of 2^bits entries: 8, 64 or 1024. The 5-6-5 form has three 4-byte masks
    // in the same place.
    const uint32_t paletteBytes = bits <= 8 ? 4u << bits : bitfields565 ? 12 : 0;
    // Rows are rounded up to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes, the last one padding.
    const uint32_t stride = (static_cast<uint32_t>(p.width) * bits + 31) / 32 * 4;
    const uint32_t offset = 14 + 40 + paletteBytes;
    std::string bmp = "BM";
    Put32(&bmp, offset + stride * p.height);
    Put32(&bmp, 0);
    Put32(&bmp, offset);
    Put32(&bmp, 40);
    Put32(&bmp, static_cast<uint32_t>(p.width));
    // A negative height is how BMP marks rows stored top first.
    Put32(&bmp, static_cast<uint32_t>(topDown ? -p.height : p.height));
    Put16(&bmp, 1);
    Put16(&bmp, static_cast<uint32_t>(bits));
    Put32(&bmp, bitfields565 ? 3 : 0);  // BI_BITFIELDS or BI_RGB
    // Among these fields is the count of colours used, where 0 stands for the full 2^bits, so the
    // loop below must write every entry.
    for (int i = 0; i < 5; ++i) Put32(&bmp, 0);
    if (bits <= 8) {
        for (uint32_t i = 0; i < (1u << bits); ++i) {
            const int32_t c = i < palette.size() ? palette[i] : 0;
            // Put32 sends the low byte first, so blue has to be lowest here: 0xFF0000, pure blue,
            // becomes 0x0000FF and is stored as FF 00 00 00.
            Put32(&bmp, static_cast<uint32_t>(Blue(c) | Green(c) << 8 | Red(c) << 16));
        }
    } else if (bitfields565) {
        Put32(&bmp, 0xF800);
        Put32(&bmp, 0x07E0);
        Put32(&bmp, 0x001F);
    }
    for (int32_t row = 0; row < p.height; ++row) {
        const int32_t y = topDown ? row : p.height - 1 - row;
        std::string line;
        std::vector<uint32_t> samples;
        for (int32_t x = 0; x < p.width; ++x) {
            const int32_t c = p.colors[static_cast<size_t>(y) * p.width + x];
            const uint32_t b = Blue(c), g = Green(c), r = Red(c);
            if (bits <= 8) {
                samples.push_back(static_cast<uint32_t>(IndexOf(palette, c)));
            } else if (bits == 16) {
                // The low bits of each channel are cut off: red 255 becomes 31, which gives 0xF800
                // in 5-6-5 and 0x7C00 in 5-5-5.
                Put16(&line, bitfields565 ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
                                          : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
            } else {
                line += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
                if (bits == 32) line.push_back(0);
            }
        }
        if (bits <= 8) PackSamples(samples, bits, &line);
        // Pads the row with zeros to the stride that the size field was computed from.
        line.resize(stride, '\0');
        bmp += line;
    }
    return bmp;
}

std::string Bmp32File(const TestPicture& p, BmpHeader header) {
    const uint32_t headerBytes = header == BmpHeader::V5 ? 124 : 40;
    const uint32_t offset = 14 + headerBytes;
    // No padding term is needed, as rows of 4-byte pixels already end on a 4-byte boundary.
    const uint32_t pixelBytes = 4u * static_cast<uint32_t>(p.width) * p.height;
    std::string bmp = "BM";
    Put32(&bmp, offset + pixelBytes);
    Put32(&bmp, 0);
    Put32(&bmp, offset);
    Put32(&bmp, headerBytes);
    Put32(&bmp, static_cast<uint32_t>(p.width));
    Put32(&bmp, static_cast<uint32_t>(p.height));
    Put16(&bmp, 1);
    Put16(&bmp, 32);
    Put32(&bmp, header == BmpHeader::V5 ? 3 : 0);  // BI_BITFIELDS or BI_RGB
    Put32(&bmp, pixelBytes);
    for (int i = 0; i < 4; ++i) Put32(&bmp, 0);
    // The longer header adds 84 bytes to the first 40: 16 of masks, 4, 48, 4 and 12. The sum must
    // match headerBytes, or the pixel offset would be wrong.
    if (header == BmpHeader::V5) {
        for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            Put32(&bmp, mask);
        Put32(&bmp, 0x73524742);                      // LCS_sRGB
        for (int i = 0; i < 12; ++i) Put32(&bmp, 0);  // end points and gamma, unused
        Put32(&bmp, 4);                               // LCS_GM_IMAGES
        for (int i = 0; i < 3; ++i) Put32(&bmp, 0);   // no profile
    }
    for (int32_t y = p.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < p.width; ++x) {
            const size_t i = static_cast<size_t>(y) * p.width + x;
            const int32_t c = p.colors[i];
            // Read as a little-endian 32-bit number, these four bytes line up with the masks
            // above, alpha on top.
            bmp += {static_cast<char>(Blue(c)), static_cast<char>(Green(c)),
                    static_cast<char>(Red(c)), static_cast<char>(p.alpha[i])};
        }
    }
    return bmp;
}

std::string PngFile(const TestPicture& p, int32_t colorType, int32_t bitDepth) {
    const std::vector<int32_t> palette = colorType == 3 ? PaletteOf(p) : std::vector<int32_t>();
    std::string png = "\x89PNG\r\n\x1A\n";
    std::string header;
    PutBig32(&header, static_cast<uint32_t>(p.width));
    PutBig32(&header, static_cast<uint32_t>(p.height));
    header += {static_cast<char>(bitDepth), static_cast<char>(colorType), 0, 0, 0};
    PngChunk(&png, "IHDR", header);
    if (colorType == 3) {
        std::string entries, alphas;
        bool translucent = false;
        for (int32_t c : palette) {
            entries += {static_cast<char>(Red(c)), static_cast<char>(Green(c)),
                        static_cast<char>(Blue(c))};
            // An entry has room for one alpha, taken from the first pixel of its colour, so pixels
            // of one colour need to share their alpha.
            const size_t first = static_cast<size_t>(
                std::find(p.colors.begin(), p.colors.end(), c) - p.colors.begin());
            alphas.push_back(static_cast<char>(p.alpha[first]));
            translucent |= p.alpha[first] != 255;
        }
        PngChunk(&png, "PLTE", entries);
        // This chunk has to stand after PLTE and before IDAT.
        if (translucent) PngChunk(&png, "tRNS", alphas);
    }
    // Each sample as `bitDepth` bits: 16-bit ones the 8-bit value twice,
    // narrower grey levels the value's share of the depth's range.
    const uint32_t levels = (1u << (bitDepth > 8 ? 8 : bitDepth)) - 1;
    auto sample = [&](int32_t v8) {
        return bitDepth == 16 ? static_cast<uint32_t>(v8) * 257
                              : static_cast<uint32_t>(v8) * levels / 255;
    };
    std::string raw;
    for (int32_t y = 0; y < p.height; ++y) {
        raw.push_back(0);  // no filter
        std::vector<uint32_t> samples;
        for (int32_t x = 0; x < p.width; ++x) {
            const size_t i = static_cast<size_t>(y) * p.width + x;
            const int32_t c = p.colors[i];
            if (colorType == 3) {
                samples.push_back(static_cast<uint32_t>(IndexOf(palette, c)));
                continue;
            }
            // Grey is read from the red channel alone.
            if (colorType == 0 || colorType == 4) samples.push_back(sample(Red(c)));
            if (colorType == 2 || colorType == 6) {
                for (int32_t v : {Red(c), Green(c), Blue(c)}) samples.push_back(sample(v));
            }
            if (colorType == 4 || colorType == 6) samples.push_back(sample(p.alpha[i]));
        }
        // Packed row by row, so that each row starts on a fresh byte, as PNG requires.
        PackSamples(samples, bitDepth, &raw);
    }
    PngChunk(&png, "IDAT", Stored(raw));
    PngChunk(&png, "IEND", "");
    return png;
}
