// Pictures as PNG or BMP files, chosen by the file's name. No Windows types.
#pragma once

#include <string>

#include "tools/host/pictures/rgb_image.h"

enum class PictureKind { None, Png, Bmp };

// By the path's extension, .png or .bmp in any case; None for any other.
PictureKind PictureKindOf(const std::string& path);

// The device that Windows opens in place of a file of this path, or empty:
// a last path component named NUL, CON, PRN, AUX, COM1 to COM9 or LPT1 to
// LPT9, in any case, before any extension and trailing blanks ("dir\\nul.png",
// "Com1 .bmp"). Writing there writes no file.
std::string DeviceNameOf(const std::string& path);

// PNG or BMP by the path's extension. false when the extension is neither
// or the file can't be written.
bool WritePictureFile(const std::string& path, const RgbImage& image);
