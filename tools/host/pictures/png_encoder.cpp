#include "tools/host/pictures/png_encoder.h"

#include <climits>

// Only the in-memory writer, its functions private to this file.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

void AppendBytes(void* file, void* bytes, int size) {
    const uint8_t* from = static_cast<const uint8_t*>(bytes);
    static_cast<std::vector<uint8_t>*>(file)->insert(
        static_cast<std::vector<uint8_t>*>(file)->end(), from, from + size);
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbImage& image) {
    // stb_image_write counts a row's bytes in an int.
    if (image.width <= 0 || image.height <= 0 || image.width > INT_MAX / 3) return {};
    std::vector<uint8_t> file;
    if (!stbi_write_png_to_func(AppendBytes, &file, image.width, image.height, 3, image.rgb.data(),
                                image.width * 3))
        return {};
    return file;
}
