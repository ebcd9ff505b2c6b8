#include "tools/host/snapshot.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "imaging/pixel_buffer.h"
#include "imaging/window_capture.h"
#include "tools/host/bmp_encoder.h"
#include "tools/host/png_encoder.h"

namespace {

bool EndsWithBmp(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".bmp";
}

}  // namespace

bool ImageOfBitmap(HBITMAP bitmap, RgbImage* image) {
    PixelBuffer buffer;
    if (!ExtractPixelBuffer(bitmap, &buffer)) return false;
    *image = ImageFromSpan(PixelSpanOf(buffer));
    ReleasePixelBuffer(&buffer);
    return image->width > 0 && image->height > 0;
}

bool SnapshotWindow(HWND window, RgbImage* image) {
    HBITMAP picture = CaptureWindow(window);
    if (picture == nullptr) return false;
    const bool read = ImageOfBitmap(picture, image);
    DeleteObject(picture);
    return read;
}

bool WritePictureFile(const std::string& path, const RgbImage& image) {
    const std::vector<uint8_t> bytes = EndsWithBmp(path) ? EncodeBmp(image) : EncodePng(image);
    if (bytes.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
