#include "tools/host/pictures/picture_file.h"

#include <cctype>
#include <vector>

#include "tools/host/pictures/bmp_encoder.h"
#include "tools/host/pictures/png_encoder.h"
#include "tools/host/scripts/text_file.h"

PictureKind PictureKindOf(const std::string& path) {
    if (path.size() < 4) return PictureKind::None;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png" ? PictureKind::Png : end == ".bmp" ? PictureKind::Bmp : PictureKind::None;
}

std::string DeviceNameOf(const std::string& path) {
    const size_t start = path.find_last_of("\\/:") + 1;  // 0 when there is none
    std::string name = path.substr(start, path.find('.', start) - start);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool numbered = name.size() == 4 && name[3] >= '1' && name[3] <= '9' &&
                          (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0);
    const bool named = name == "NUL" || name == "CON" || name == "PRN" || name == "AUX";
    return numbered || named ? name : "";
}

bool WritePictureFile(const std::string& path, const RgbImage& image) {
    const PictureKind kind = PictureKindOf(path);
    if (kind == PictureKind::None) return false;
    const std::vector<uint8_t> bytes =
        kind == PictureKind::Png ? EncodePng(image) : EncodeBmp(image);
    return !bytes.empty() && WriteWholeFile(path, bytes.data(), bytes.size());
}
