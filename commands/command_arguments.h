// A call's argument text read as its command's spec says: split as hosts
// split it, each field converted as its kind is, into the member the kind
// names. The record handlers receive. No Windows types.
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/command_spec.h"
#include "commands/image/image_file.h"
#include "imaging/picture_bounds.h"

// The path's slot holds one byte more than the longest path taken, and a
// NUL: a path cut to fit is still longer than any taken, and refused as such.
constexpr size_t kImagePathSlotBytes = kMaxImagePathBytes + 2;

// Members of kinds the command has no field of stay 0 (the path empty); a
// field the text does not reach reads as an empty one.
struct CommandArguments {
    uint32_t window = 0;
    int32_t x = 0;
    int32_t y = 0;
    PixelRect rect = {0, 0, 0, 0};
    int32_t color = 0;
    int32_t startFrom = 0;
    float similarity = 0.0f;
    int32_t transparentColor = 0;  // kNoTransparentColor for an empty field
    uint32_t checksum = 0;
    int32_t milliseconds = 0;
    char imagePath[kImagePathSlotBytes] = {};
};

// The first spec.fieldCount fields of `text` (at most 16), each into its
// member of *arguments, which is written whole.
void ReadArguments(const CommandSpec& spec, const char* text, CommandArguments* arguments);
