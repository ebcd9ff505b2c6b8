// The guides are UTF-8; the plug-in's texts are 8-bit in an ANSI code page.
#pragma once

#include <string>

// `utf8` in code page `codePage` (0: the system's ANSI code page). false
// when a character has no place in that code page.
bool FromUtf8(const std::string& utf8, unsigned codePage, std::string* converted);
