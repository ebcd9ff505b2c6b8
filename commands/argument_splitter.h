// Cuts one line of command arguments into fixed-size text fields.
#pragma once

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
