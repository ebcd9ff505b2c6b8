// The fields of FindImage and FindImageEx, the image file's in a slot of a
// path's size. No Windows types.
#pragma once

#include "commands/argument_splitter.h"
#include "commands/image/image_file.h"

// Fields: window handle, left, top, right, bottom, image file, start from,
// similarity, transparent colour.
constexpr int kFindImageFields = 9;
constexpr int kImageFileField = 5;

// The path's slot holds one byte more than the longest path taken, and a
// NUL: a path cut to fit is still longer than any taken, and refused as such.
constexpr size_t kImagePathSlotBytes = kMaxImagePathBytes + 2;

struct FindImageArguments {
    ArgumentField fields[kFindImageFields] = {};  // fields[kImageFileField] unused
    char path[kImagePathSlotBytes] = {};
};

// The first `count` fields of the text (at most kFindImageFields), as
// SplitArgumentsInto reads them; fields the text does not reach stay empty.
void SplitFindImageArguments(const char* text, int count, FindImageArguments* arguments);
