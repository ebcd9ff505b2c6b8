#include "tools/spy/template_save.h"

#include <new>

#include "commands/image/image_file.h"
#include "imaging/image_search.h"
#include "imaging/window_area.h"
#include "imaging/window_search.h"
#include "tools/host/picture_file.h"
#include "tools/host/rgb_image.h"
#include "tools/spy/point_readout.h"

namespace {

// Every pixel of the image compared, as 0xBBGGRR.
ImageTemplate TemplateOf(const RgbImage& image) {
    ImageTemplate t;
    t.width = image.width;
    t.height = image.height;
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    if (!t.pixels.assign(pixels, 0) || !t.compared.assign(pixels, 1)) throw std::bad_alloc();
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* rgb = image.rgb.data() + i * 3;
        t.pixels[i] = (rgb[2] << 16) | (rgb[1] << 8) | rgb[0];
    }
    return t;
}

std::string RectText(const PixelRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

}  // namespace

PixelRect TemplateRect(POINT client, SIZE clientSize) {
    const PixelRect around = {client.x - kZoomRadius, client.y - kZoomRadius,
                              client.x + kZoomRadius + 1, client.y + kZoomRadius + 1};
    const bool inside =
        client.x >= 0 && client.y >= 0 && client.x < clientSize.cx && client.y < clientSize.cy;
    return inside ? Intersection(around, {0, 0, clientSize.cx, clientSize.cy})
                  : PixelRect{0, 0, 0, 0};
}

std::string TemplatePath(const std::string& folder, const std::string& handleText,
                         const PixelRect& rect) {
    std::string name = "template-" + handleText + "-" + std::to_string(rect.left) + "-" +
                       std::to_string(rect.top) + ".png";
    std::string in = folder;
    if (in.empty()) {
        char current[MAX_PATH] = "";
        const DWORD length = GetCurrentDirectoryA(sizeof(current), current);
        if (length > 0 && length < sizeof(current)) in = current;
    }
    if (in.empty()) return name;
    const char last = in.back();
    return in + (last == '\\' || last == '/' ? "" : "\\") + name;
}

SavedTemplate SaveTemplate(HWND window, const std::string& handleText, SIZE clientSize,
                           const PixelRect& rect, const std::string& path) {
    if (IsEmpty(rect)) return {"", "the pointer is not in the client area"};
    if (path.size() > kMaxImagePathBytes)
        return {"", "its path is longer than FindImage takes (" +
                        std::to_string(kMaxImagePathBytes) + " bytes): " + path};
    RgbImage image;
    {
        RectangleRead read;
        const CaptureFault fault =
            ReadWindowRectangle(window, rect, PixelPath::ByScreenDepth, CaptureScope::Part, &read);
        if (fault != CaptureFault::None) return {"", CaptureFaultText(fault)};
        image = ImageFromSpan(read.span);
    }
    if (image.width != rect.right - rect.left || image.height != rect.bottom - rect.top)
        return {"", "the window's picture does not hold the whole rectangle"};
    if (!WritePictureFile(path, image)) return {"", "could not write " + path};

    const PixelRect client = {0, 0, clientSize.cx, clientSize.cy};
    WindowMatch first = {};
    const CaptureFault fault = SearchWindowImage(window, client, TemplateOf(image), 0, TopLeft,
                                                 PixelPath::ByScreenDepth, &first);
    if (fault != CaptureFault::None) return {"", CaptureFaultText(fault)};
    const bool firstIsSaved = first.found && first.x == rect.left && first.y == rect.top;
    const PixelRect searched =
        firstIsSaved ? client : PixelRect{rect.left, rect.top, client.right, client.bottom};
    const std::string file = path.find(',') == std::string::npos ? path : "\"" + path + "\"";
    return {"FindImage(" + handleText + "," + RectText(searched) + "," + file +
                ") = " + std::to_string(rect.left) + "|" + std::to_string(rect.top),
            ""};
}
