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
// Each names the value the plug-in will use. Beyond the argument count only
// the arguments of the commands of Pixaloom.dll and PixaloomImage.dll are
// known. None for a text that reads as it looks.
std::vector<std::string> ArgumentWarnings(const std::string& command, int32_t argumentCount,
                                          const std::string& arguments);

// The window a call of `command` names, for the commands whose first
// argument is a window handle: the 32 bits the plug-in reads from it. false
// for other commands.
bool CalledWindow(const std::string& command, const std::string& arguments, uint32_t* handle);

// What is said when the system names no window by the handle of a call
// (CalledWindow): the answer is False, and a handle such as 1234 looks like
// a placeholder.
std::string NoWindowWarning(const std::string& command, uint32_t handle);

// For a call whose handle is written as a placeholder (1234, 11111, 4321),
// what is said without asking the system for the window; empty otherwise.
std::string PlaceholderWarning(const std::string& command, const std::string& arguments);

// For an expected answer that no call of `command` can give (a GetPixelColor
// answer that is no six hex digits, a find answer that is no x|y, a count
// that is no whole number, a checksum that is no eight hex digits, anything
// longer than the result buffer holds), what is said; empty otherwise.
std::string ExpectedAnswerFinding(const std::string& command, const std::string& expected);
