#include "tools/host/picture_file.h"

#include <cctype>
#include <vector>

#include "tools/host/bmp_encoder.h"
#include "tools/host/png_encoder.h"
#include "tools/host/text_file.h"

PictureKind PictureKindOf(const std::string& path) {
    if (path.size() < 4) return PictureKind::None;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png" ? PictureKind::Png : end == ".bmp" ? PictureKind::Bmp : PictureKind::None;
}

bool WritePictureFile(const std::string& path, const RgbImage& image) {
    const PictureKind kind = PictureKindOf(path);
    if (kind == PictureKind::None) return false;
    const std::vector<uint8_t> bytes =
        kind == PictureKind::Png ? EncodePng(image) : EncodeBmp(image);
    // An empty encoding returns false before the file is touched.
    return !bytes.empty() && WriteWholeFile(path, bytes.data(), bytes.size());
}
