// How the plug-in reads one field of a kind (commands/command_spec.h), said
// in words: the value it uses, and why that is not what the text seems to
// say. From the conversions' own readings. No Windows types.
#pragma once

#include <string>

#include "commands/command_spec.h"

// The value the plug-in uses for the field's text, as text: "131348",
// "FF0000", "0.9 (every color matches)", "none" for an empty transparent colour.
std::string ValueText(FieldKind kind, const char* text);

// What is amiss with the field's text, said after its name and text: e.g.
// ` is read as 125: the reading stops at " "`. Empty when it reads as it looks.
std::string FieldFinding(FieldKind kind, const char* text);

// The field without the blanks around it: how it looks.
std::string Trimmed(const std::string& field);

std::string Quoted(const std::string& text);
