// PixaloomImage.dll's four commands, each its spec (commands/command_spec.h),
// and the module they make; their handlers are in image_commands.h. No
// Windows types.
#pragma once

#include "commands/command_spec.h"

// FindImage takes the first six, GetAreaChecksum the first five.
inline constexpr FieldSpec kFindImageFields[] = {
    kWindowField,    kLeftField,       kTopField,
    kRightField,     kBottomField,     {"image file", FieldKind::ImagePath},
    kStartFromField, kSimilarityField, {"transparent color", FieldKind::TransparentColor},
};

inline constexpr FieldSpec kCountColorFields[] = {
    kWindowField, kLeftField, kTopField, kRightField, kBottomField, kColorField, kSimilarityField,
};

inline constexpr CommandSpec kFindImageSpec = {
    "FindImage",
    "Find image in background window(window handle, left, top, right, bottom, image file) "
    "[return the coordinates separated by | ]",
    kFindImageFields, 6, AnswerKind::Point};

inline constexpr CommandSpec kFindImageExSpec = {
    "FindImageEx",
    "Find image in background window(window handle, left, top, right, bottom, image file, "
    "start from, similarity, transparent color) [return the coordinates separated by | ]",
    kFindImageFields, 9, AnswerKind::Point};

inline constexpr CommandSpec kCountColorSpec = {
    "CountColor",
    "Count color in background window(window handle, left, top, right, bottom, color, "
    "similarity) [return the number of pixels]",
    kCountColorFields, 7, AnswerKind::Count};

inline constexpr CommandSpec kGetAreaChecksumSpec = {
    "GetAreaChecksum",
    "Get checksum of area in background window(window handle, left, top, right, bottom) "
    "[return the checksum]",
    kFindImageFields, 5, AnswerKind::Checksum};

// The module: its description and the four in table order.
inline constexpr const CommandSpec* kPixaloomImageCommands[] = {
    &kFindImageSpec, &kFindImageExSpec, &kCountColorSpec, &kGetAreaChecksumSpec};
inline constexpr ModuleSpec kPixaloomImageModule = {"Find image in background window",
                                                    kPixaloomImageCommands, 4};
