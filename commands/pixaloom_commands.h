// Pixaloom.dll's four commands, each its spec (command_spec.h), and the
// module they make; their handlers are in command_handler.h. No Windows types.
#pragma once

#include "commands/command_spec.h"

inline constexpr FieldSpec kPixelFields[] = {
    kWindowField,
    {"x-coordinate", FieldKind::X},
    {"y-coordinate", FieldKind::Y},
};

// FindColor and FindCenterColor take the first six.
inline constexpr FieldSpec kFindColorFields[] = {
    kWindowField, kLeftField,  kTopField,       kRightField,
    kBottomField, kColorField, kStartFromField, kSimilarityField,
};

inline constexpr CommandSpec kGetPixelColorSpec = {
    "GetPixelColor",
    "Get pixel color in background window(window handle, x-coordinate, y-coordinate) "
    "[return the color]",
    kPixelFields, 3, AnswerKind::Color};

inline constexpr CommandSpec kFindColorSpec = {
    "FindColor",
    "Find color in background window(window handle, left, top, right, bottom, color) "
    "[return the coordinates separated by | ]",
    kFindColorFields, 6, AnswerKind::Point};

inline constexpr CommandSpec kFindCenterColorSpec = {
    "FindCenterColor",
    "Find color in background window from center point(window handle, left, top, right, "
    "bottom, color) [return the coordinates separated by | ]",
    kFindColorFields, 6, AnswerKind::Point};

inline constexpr CommandSpec kFindColorExSpec = {
    "FindColorEx",
    "Find fuzzy color in background window(window handle, left, top, right, bottom, color, "
    "start from, similarity) [return the coordinates separated by | ]",
    kFindColorFields, 8, AnswerKind::Point};

// The module: its description and the four in table order.
inline constexpr const CommandSpec* kPixaloomCommands[] = {
    &kGetPixelColorSpec, &kFindColorSpec, &kFindCenterColorSpec, &kFindColorExSpec};
inline constexpr ModuleSpec kPixaloomModule = {"Get/Find color in background window",
                                               kPixaloomCommands, 4};
