#include "tools/host/pictures/bmp_encoder.h"

#include <cstddef>

namespace {

constexpr uint32_t kHeaderBytes = 14 + 40;  // file header, then BITMAPINFOHEADER

void AppendLittleEndian(std::vector<uint8_t>* out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    const uint64_t stride = (static_cast<uint64_t>(image.width) * 3 + 3) / 4 * 4;
    const uint64_t pixelBytes = stride * static_cast<uint64_t>(image.height);
    if (pixelBytes + kHeaderBytes > 0xFFFFFFFFu) return {};

    std::vector<uint8_t> file;
    file.reserve(static_cast<size_t>(pixelBytes) + kHeaderBytes);
    file.push_back('B');
    file.push_back('M');
    AppendLittleEndian(&file, static_cast<uint32_t>(pixelBytes) + kHeaderBytes, 4);
    AppendLittleEndian(&file, 0, 4);  // reserved
    AppendLittleEndian(&file, kHeaderBytes, 4);
    AppendLittleEndian(&file, 40, 4);
    AppendLittleEndian(&file, static_cast<uint32_t>(image.width), 4);
    AppendLittleEndian(&file, static_cast<uint32_t>(image.height), 4);  // positive: bottom-up
    AppendLittleEndian(&file, 1, 2);                                    // planes
    AppendLittleEndian(&file, 24, 2);                                   // bits a pixel
    AppendLittleEndian(&file, 0, 4);                                    // BI_RGB
    AppendLittleEndian(&file, static_cast<uint32_t>(pixelBytes), 4);
    AppendLittleEndian(&file, 2835, 4);  // 72 dots an inch, both ways
    AppendLittleEndian(&file, 2835, 4);
    AppendLittleEndian(&file, 0, 4);  // no palette
    AppendLittleEndian(&file, 0, 4);

    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    for (int32_t y = image.height - 1; y >= 0; --y) {
        const uint8_t* rgb = image.rgb.data() + rowBytes * y;
        for (int32_t x = 0; x < image.width; ++x, rgb += 3) {
            file.insert(file.end(), {rgb[2], rgb[1], rgb[0]});
        }
        file.resize(file.size() + static_cast<size_t>(stride - rowBytes), 0);
    }
    return file;
}
