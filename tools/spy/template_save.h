// A rectangle of a window's picture saved as a PNG template, with the
// FindImage call that finds it at the place it was cut from.
#pragma once

#include <string>

#include "imaging/picture_bounds.h"
#include "platform/windows_api.h"

// Where the inspector cuts a template for a client point: kZoomRadius pixels
// on each side of it, the part within the client area of `clientSize`;
// empty when the point lies outside it.
PixelRect TemplateRect(POINT client, SIZE clientSize);

// "template-HANDLE-X-Y.png" in `folder` (empty: the current folder, as a
// full path), named by the window's handle and the rectangle's top-left
// client pixel.
std::string TemplatePath(const std::string& folder, const std::string& handleText,
                         const PixelRect& rect);

struct SavedTemplate {
    std::string call;     // "FindImage(h,L,T,R,B,PATH) = X|Y"; empty when not saved
    std::string problem;  // why it was not saved; empty when it was
};

// Has `window` paint `rect` (within its client area of `clientSize`) as the
// commands read it, writes those pixels to `path` as a PNG file, and looks
// for them as FindImage does. The call searches the whole client area when
// the first place there in reading order is the saved one, else the part
// from the saved place to the client area's right and bottom, in which it
// is the first: either way it answers the saved place while the window
// shows what it showed. A path holding a comma is quoted, as the plug-in's
// fields are; one longer than FindImage takes is not written.
SavedTemplate SaveTemplate(HWND window, const std::string& handleText, SIZE clientSize,
                           const PixelRect& rect, const std::string& path);
