#include "tools/spy/template_save.h"

#include <new>

#include "commands/image/image_file.h"
#include "commands/image/pixaloom_image_commands.h"
#include "imaging/image_search.h"
#include "imaging/image_template.h"
#include "imaging/window_area.h"
#include "imaging/window_search.h"
#include "tools/host/pictures/picture_file.h"
#include "tools/host/pictures/rgb_image.h"
#include "tools/spy/point_readout.h"

namespace {

std::string RectText(const PixelRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

}  // namespace

PixelRect TemplateRect(POINT client, SIZE clientSize) {
    // Right and bottom are exclusive, so the + 1 keeps the point in the middle of 2 * kZoomRadius
    // + 1 pixels.
    const PixelRect around = {client.x - kZoomRadius, client.y - kZoomRadius,
                              client.x + kZoomRadius + 1, client.y + kZoomRadius + 1};
    const bool inside =
        client.x >= 0 && client.y >= 0 && client.x < clientSize.cx && client.y < clientSize.cy;
    // Clipping at an edge makes the template smaller: at 0,0 it spans only kZoomRadius + 1 pixels
    // each way. A point outside gives the empty rectangle that SaveTemplate turns down.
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
        // A length of 0 means failure, and one not below the buffer's size means the folder didn't
        // fit; either way the bare file name is returned.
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
        const CaptureFault fault = ReadWindowRectangle(window, rect, PathRequest::ByScreenDepth,
                                                       CaptureScope::Part, &read);
        if (fault != CaptureFault::None) return {"", CaptureFaultText(fault)};
        image = ImageFromSpan(read.span);
    }
    if (image.width != rect.right - rect.left || image.height != rect.bottom - rect.top)
        return {"", "the window's picture does not hold the whole rectangle"};
    if (!WritePictureFile(path, image)) return {"", "could not write " + path};
    // The file as FindImage reads it.
    ImageTemplate saved;
    const ImageFileFault unread = ReadImageTemplate(path.c_str(), kNoTransparentColor, &saved);
    if (unread != ImageFileFault::None)
        return {"", std::string(kFindImageSpec.name) + " can't read " + path + ": " +
                        ImageFileFaultText(unread)};

    const PixelRect client = {0, 0, clientSize.cx, clientSize.cy};
    WindowMatch first = {};
    const CaptureFault fault =
        SearchWindowImage(window, client, saved, 0, TopLeft, PathRequest::ByScreenDepth, &first);
    if (fault != CaptureFault::None) return {"", CaptureFaultText(fault)};
    const bool firstIsSaved = first.found && first.x == rect.left && first.y == rect.top;
    const PixelRect searched =
        firstIsSaved ? client : PixelRect{rect.left, rect.top, client.right, client.bottom};
    const std::string file = path.find(',') == std::string::npos ? path : "\"" + path + "\"";
    return {std::string(kFindImageSpec.name) + "(" + handleText + "," + RectText(searched) + "," +
                file + ") = " + std::to_string(rect.left) + "|" + std::to_string(rect.top),
            ""};
}
