/*
 * Maps each reason an image file gave no template to a fixed phrase. The phrases are string
 * literals, so the caller never frees them and they stay valid for the life of the module.
 */
#include "commands/image/image_file.h"

// The number is spelled out in the PathTooLong phrase, so changing the constant stops the build
// until that text is changed with it.
static_assert(kMaxImagePathBytes == 259, "the path's text names the bound");

// A value without a case here fails the build (-Wswitch).
const char* ImageFileFaultText(ImageFileFault fault) {
    // A default label here would silence the warning that reports a missing case.
    switch (fault) {
        case ImageFileFault::None:
            return "readable";
        case ImageFileFault::PathTooLong:
            return "its path is longer than the 259 bytes a path may have";
        case ImageFileFault::Missing:
            return "no such file";
        case ImageFileFault::Folder:
            return "a folder, not a file";
        case ImageFileFault::Unreadable:
            return "not readable: it may not be opened, or another program has it open";
        case ImageFileFault::Empty:
            return "empty: a file of no bytes, or an image of no pixels";
        case ImageFileFault::NotAnImage:
            return "not an image in a supported format, or damaged";
        case ImageFileFault::TooLarge:
            return "more pixels than a picture may hold";
        case ImageFileFault::OutOfMemory:
            return "no memory for its pixels";
        case ImageFileFault::NoDecoder:
            return "no decoder: COM or the Windows Imaging Component can't be had";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "not read";
}
