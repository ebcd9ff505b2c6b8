// Loads a command plug-in and calls it exactly as a host does: the four
// exports, the records they hand out, and the handlers behind them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/win32_owners.h"
#include "platform/windows_api.h"

typedef int32_t(__cdecl* HostHandler)(const char* arguments, char* result);

// The record layout a host reads from the plug-in's memory.
struct HostCommand {
    const char* name;
    const char* description;
    HostHandler handler;
    int32_t argumentCount;
};

struct PluginExports {
    const char*(__cdecl* getPluginDescription)();
    int32_t(__cdecl* getCommandCount)();
    const HostCommand*(__cdecl* getCommand)(int32_t index);
    int32_t(__cdecl* getFormatVersion)();
};

enum class LoadStatus { Loaded, ModuleMissing, ExportMissing, ExportsDisagree };

// A loaded module, unloaded when it goes.
struct LoadedPlugin {
    OwnedModule module;
    PluginExports exports;  // found by name; the same addresses as by ordinal
};

// Loads the module at `path` (ANSI code page), taken by its full path (a
// relative one from the current folder), its own imports from the system's,
// its own and the program's folders only, and finds its four exports by
// name and by ordinal (GetCommand 1, GetCommandCount 2, GetFormatVersion 3,
// GetPluginDescription 4). On failure nothing stays loaded, *plugin is
// untouched and *message says why, naming the full path.
LoadStatus LoadPlugin(const char* path, LoadedPlugin* plugin, std::string* message);

// The four exports looked up in one way only.
bool FindExportsByName(HMODULE module, PluginExports* exports);
bool FindExportsByOrdinal(HMODULE module, PluginExports* exports);

// "error 126: The specified module could not be found", or only the number
// when the system has no text for it.
std::string WindowsErrorText(DWORD code);

// The full path of the running program, where a host looks for its plug-ins.
std::string ProgramPath();

// `path` made full from the current folder; as it is if it is full already
// or that fails.
std::string FullPath(const std::string& path);

// The record whose name is `name`, or null.
const HostCommand* FindCommand(const PluginExports& exports, const char* name);

// A loaded module's exports and the path it was loaded from.
struct PluginModule {
    std::string path;
    PluginExports exports;
};
// The modules a console calls, their tables searched in this order.
typedef std::vector<PluginModule> PluginModules;

// The record named `name` in the first module whose table has it, or null.
const HostCommand* FindCommand(const PluginModules& modules, const char* name);

// Every module's command names in table order, separated by ", ".
std::string CommandNames(const PluginModules& modules);

// The host's result buffer: 24 bytes, then guard bytes that a well-behaved
// handler never touches.
constexpr int kHostResultBytes = 24;
constexpr int kGuardBytes = 8;
constexpr uint8_t kGuardByte = 0xA5;

struct CallOutcome {
    int32_t returned;
    std::string text;    // the result text, up to its NUL within the 24 bytes
    bool terminated;     // a NUL was found within the 24 bytes
    bool guardIntact;    // no byte past the 24 was written
    int32_t stackDelta;  // stack pointer after the call minus before the pushes
};

// Calls a handler with the argument text, through a measured call.
CallOutcome CallHandler(HostHandler handler, const char* arguments);

// Calls any cdecl-or-not function with `count` 32-bit arguments, pushed right
// to left, and reports how far the stack pointer moved: -4 * count when the
// callee leaves the arguments to the caller (cdecl), 0 when it removes them.
extern "C" uint32_t MeasuredCall(const void* function, uint32_t count, const uint32_t* arguments,
                                 int32_t* stackDelta);
