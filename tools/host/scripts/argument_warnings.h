// Arguments that the plug-in will read otherwise than they look, found by
// reading them with the plug-in's own splitter and conversions, as the
// command's spec says each field is read, and setting what those made of
// each field beside its text. No Windows types.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/command_spec.h"

// A command as a call names it: its name and argument count as the
// plug-in's table has them, and its spec; null for a command of which only
// the count is known (another plug-in's).
struct CalledCommand {
    std::string name;
    int32_t argumentCount = 0;
    const CommandSpec* spec = nullptr;
};

// A command of a loaded plug-in's table, with the spec of the product's
// command of that name, if any.
CalledCommand KnownCommand(const std::string& name, int32_t argumentCount);

// What is amiss with the argument text of a call of `command`, one finding
// a text, e.g. `GetPixelColor: x-coordinate "125 75" is read as 125: the
// reading stops at " "`. Each names the value the plug-in will use. Without
// a spec only the count of arguments is checked. None for a text that reads
// as it looks.
std::vector<std::string> ArgumentWarnings(const CalledCommand& command,
                                          const std::string& arguments);

// The window a call names, for commands whose first field is a window
// handle: the 32 bits the plug-in reads from it. false for other commands.
bool CalledWindow(const CalledCommand& command, const std::string& arguments, uint32_t* handle);

// What is said when the system names no window by the handle of a call
// (CalledWindow): the answer is False, and a handle such as 1234 looks like
// a placeholder.
std::string NoWindowWarning(const std::string& command, uint32_t handle);

// For a call whose handle is written as a placeholder (1234, 11111, 4321),
// what is said without asking the system for the window; empty otherwise.
std::string PlaceholderWarning(const CalledCommand& command, const std::string& arguments);
