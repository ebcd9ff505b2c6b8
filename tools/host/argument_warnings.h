// Arguments that the plug-in will read otherwise than they look, found by
// reading them with the plug-in's own splitter and conversions and setting
// what those made of each field beside its text. No Windows types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What is amiss with the argument text of a call of `command`, which takes
// `argumentCount` arguments, one finding a text, e.g.
// `GetPixelColor: x-coordinate "125 75" is read as 125: the reading stops at " "`.
// Beyond the argument count only the Pixaloom commands' arguments are known.
// None for a text that reads as it looks.
std::vector<std::string> ArgumentWarnings(const std::string& command, int32_t argumentCount,
                                          const std::string& arguments);
