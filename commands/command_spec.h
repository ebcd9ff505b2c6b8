// What a command is, written once: its name, the description hosts show, its
// fields in order, each with the kind its text is read as, and the kind of
// answer it writes. Each module's table, the handlers' argument records and
// the console's warnings and lint are made from these. No Windows types.
#pragma once

#include <cstdint>

// How a field's text is read, and which member of CommandArguments it fills.
enum class FieldKind : int32_t {
    Window,  // a window handle in decimal: its 32 bits
    X,       // client coordinates in decimal, wrapping at 32 bits:
    Y,       //   a pixel's,
    Left,    //   or a rectangle's, right and bottom exclusive
    Top,
    Right,
    Bottom,
    Color,             // 0xBBGGRR in hexadecimal
    StartFrom,         // decimal: 0 reading order, 1 nearest the centre
    Similarity,        // a decimal fraction from 0 to 1
    ImagePath,         // an image file's path, in a slot of a path's size
    TransparentColor,  // as Color; an empty field names none
    Checksum,          // eight hexadecimal digits, as GetAreaChecksum writes them
    Milliseconds,      // a count of milliseconds in decimal
};

struct FieldSpec {
    const char* name;  // as the command's description names it
    FieldKind kind;
};

// The fields commands share, each named as the descriptions name it.
inline constexpr FieldSpec kWindowField = {"window handle", FieldKind::Window};
inline constexpr FieldSpec kLeftField = {"left", FieldKind::Left};
inline constexpr FieldSpec kTopField = {"top", FieldKind::Top};
inline constexpr FieldSpec kRightField = {"right", FieldKind::Right};
inline constexpr FieldSpec kBottomField = {"bottom", FieldKind::Bottom};
inline constexpr FieldSpec kColorField = {"color", FieldKind::Color};
inline constexpr FieldSpec kStartFromField = {"start from", FieldKind::StartFrom};
inline constexpr FieldSpec kSimilarityField = {"similarity", FieldKind::Similarity};

// What a command writes into the result buffer besides False.
enum class AnswerKind : int32_t {
    Color,     // BBGGRR
    Point,     // x|y in client coordinates, or -1|-1
    Count,     // a number of pixels in decimal
    Checksum,  // eight capital hexadecimal digits
};

struct CommandSpec {
    const char* name;         // as scripts call it
    const char* description;  // the built-in text hosts show, the fields named in order
    const FieldSpec* fields;
    int32_t fieldCount;  // the argument count hosts read
    AnswerKind answer;
};

// A module: its built-in description and its commands in table order.
struct ModuleSpec {
    const char* description;
    const CommandSpec* const* commands;
    int32_t commandCount;
};

// The index of the first field of `kind` in `spec`, or -1.
int32_t FieldIndex(const CommandSpec& spec, FieldKind kind);

// The product's modules, Pixaloom.dll's first, and the spec of the command
// of theirs named `name` (null for none): what the tools ask.
extern const ModuleSpec* const kProductModules[2];
const CommandSpec* FindProductCommand(const char* name);
