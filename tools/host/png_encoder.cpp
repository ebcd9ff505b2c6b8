#include "tools/host/png_encoder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Stored deflate blocks carry at most this many bytes each.
constexpr size_t kStoredBlockBytes = 65535;
// Image data is spread over IDAT chunks of this size, far below the 2^31 limit.
constexpr size_t kDataChunkBytes = 1 << 20;

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table = {};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void AppendBigEndian(std::vector<uint8_t>* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChunk(std::vector<uint8_t>* out, const char type[4], const uint8_t* data, size_t length) {
    AppendBigEndian(out, static_cast<uint32_t>(length));
    const size_t typeAt = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data, data + length);
    AppendBigEndian(out, Crc32(out->data() + typeAt, length + 4));
}

// Rows, each behind filter byte 0 (none), as a zlib stream of stored blocks.
std::vector<uint8_t> StoredZlibStream(const RgbImage& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * image.height);
    for (int32_t y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const uint8_t* row = image.rgb.data() + rowBytes * y;
        raw.insert(raw.end(), row, row + rowBytes);
    }

    std::vector<uint8_t> stream = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    size_t at = 0;
    do {
        const size_t length = std::min(kStoredBlockBytes, raw.size() - at);
        const bool last = at + length == raw.size();
        stream.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00: stored
        const uint16_t len = static_cast<uint16_t>(length);
        const uint16_t nlen = static_cast<uint16_t>(~len);
        for (uint16_t v : {len, nlen}) {
            stream.push_back(static_cast<uint8_t>(v));
            stream.push_back(static_cast<uint8_t>(v >> 8));
        }
        stream.insert(stream.end(), raw.begin() + at, raw.begin() + at + length);
        at += length;
    } while (at < raw.size());
    AppendBigEndian(&stream, Adler32(raw.data(), raw.size()));
    return stream;
}

}  // namespace

uint32_t Crc32(const uint8_t* bytes, size_t length, uint32_t crc) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = ~crc;
    for (size_t i = 0; i < length; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

uint32_t Adler32(const uint8_t* bytes, size_t length) {
    constexpr uint32_t kModulus = 65521;
    // 5552 bytes is the most that can be summed before 32 bits overflow.
    constexpr size_t kRun = 5552;
    uint32_t a = 1;
    uint32_t b = 0;
    while (length > 0) {
        const size_t run = std::min(length, kRun);
        for (size_t i = 0; i < run; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= kModulus;
        b %= kModulus;
        bytes += run;
        length -= run;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> EncodePng(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<uint8_t> header;
    AppendBigEndian(&header, static_cast<uint32_t>(image.width));
    AppendBigEndian(&header, static_cast<uint32_t>(image.height));
    // Bit depth 8, colour type 2 (RGB), deflate, filter method 0, no interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    AppendChunk(&file, "IHDR", header.data(), header.size());

    const std::vector<uint8_t> stream = StoredZlibStream(image);
    for (size_t at = 0; at < stream.size(); at += kDataChunkBytes) {
        AppendChunk(&file, "IDAT", stream.data() + at, std::min(kDataChunkBytes, stream.size() - at));
    }
    AppendChunk(&file, "IEND", nullptr, 0);
    return file;
}
