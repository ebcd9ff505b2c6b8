// Cuts one line of command arguments into text fields.
#pragma once

#include <cstddef>

// One argument as the handlers see it: at most 15 characters and a NUL.
struct ArgumentField {
    char text[16];
};
static_assert(sizeof(ArgumentField) == 16, "the field is 16 bytes, as hosts and handlers assume");

constexpr int kArgumentFieldLength = 15;

// Splits comma-separated, optionally double-quoted text into at most `count`
// fields; field i of the text goes to fields[i]. Fields the text does not
// reach keep what the caller put there (callers clear them first). Text longer
// than a field holds is cut to its first 15 characters.
void SplitArguments(const char* text, ArgumentField* fields, int count);

// A field of any size: `capacity` bytes, its text cut to capacity - 1 and a NUL.
struct FieldSlot {
    char* text;
    size_t capacity;
};

// The same rules into slots of their own sizes, such as a path's.
void SplitArgumentsInto(const char* text, const FieldSlot* slots, int count);

// One field of the text, whole: where it starts and how long it is before
// the cut, for the tools that quote what was written.
struct ArgumentSpan {
    const char* start;
    size_t length;
};

// The field that begins at `p` (the text's start, or what the last call
// returned); returns where the next one begins, or null after the last.
const char* NextArgument(const char* p, ArgumentSpan* span);
