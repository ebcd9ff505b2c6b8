// Image files read into templates for the image search: any format a codec
// of the Windows Imaging Component installed on the system decodes (BMP and
// PNG wherever it runs), for the call alone; nothing is kept.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/image_search.h"

// Why a file gave no template.
enum class ImageFileFault : int32_t {
    None,
    PathTooLong,  // more than kMaxImagePathBytes
    Missing,      // no such file, or bytes that name none in the ANSI code page
    Folder,       // the path names a folder
    Unreadable,   // the file is there, but may not be opened or is in use
    Empty,        // a file of no bytes, or an image of no pixels
    NotAnImage,   // no decoder knows it, or it is damaged
    TooLarge,     // more pixels than a picture may hold
    OutOfMemory,
    NoDecoder,  // COM or the Imaging Component can't be had
};

// The reason in the words the tools show, one line, no full stop.
const char* ImageFileFaultText(ImageFileFault fault);

// The longest path taken, in bytes, without its NUL.
constexpr size_t kMaxImagePathBytes = 259;

// The first frame of the image file at `path` (ANSI code page; a relative
// path is taken from the current directory) as a template: pixels of alpha 0
// and of `transparent` are not compared, as TemplateFromBgra says. None with
// *image written; else the fault, *image untouched. COM is entered for the
// call only where the thread has none, and the thread left as it was.
ImageFileFault ReadImageTemplate(const char* path, int32_t transparent, ImageTemplate* image);
