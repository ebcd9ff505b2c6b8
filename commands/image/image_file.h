// Image files read into templates for the image search: BMP and PNG alone,
// decoded by the system's own decoders (image_decoder.h). The file is read
// at every call; its decoded pixels are kept for a file of the same bytes
// (template_store.h).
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
    NotAnImage,   // neither a BMP nor a PNG file, or a damaged one
    TooLarge,     // more bytes than kMaxImageFileBytes, or more pixels than a picture may hold
    OutOfMemory,
    NoDecoder,  // COM or the Imaging Component can't be had
};

// The reason in the words the tools show, one line, no full stop.
const char* ImageFileFaultText(ImageFileFault fault);

// The longest path taken, in bytes, without its NUL.
constexpr size_t kMaxImagePathBytes = 259;
// The largest file read, 64 MiB: a 24-bit BMP of 4096 x 4096 pixels takes 48.
constexpr int64_t kMaxImageFileBytes = int64_t{64} << 20;

// The first frame of the image file at `path` (ANSI code page; a relative
// path is taken from the current directory) as a template: pixels of alpha 0
// and of `transparent` are not compared, as TemplateFromBgra says. None with
// *image written; else the fault, *image untouched.
ImageFileFault ReadImageTemplate(const char* path, int32_t transparent, ImageTemplate* image);
