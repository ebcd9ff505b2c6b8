// PixaloomConsole's verbs, one row each: its name, its lines of the usage,
// whether it needs the plug-in loaded, whether it may run as a line of
// `example`, and the functions that read its operands and run it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "platform/windows_api.h"
#include "tools/host/plugin_host.h"
#include "tools/host/scripts/script_line.h"
#include "tools/host/verbs/console_options.h"

// What a verb runs with besides its operands: the options, the input, and in
// `example` the modules loaded already and the window <h> stands for.
struct VerbSetting {
    const ConsoleOptions* options = nullptr;
    std::istream* in = nullptr;
    const PluginModules* plugins = nullptr;  // null: loaded for the verb
    std::string exampleHandle;               // empty: not inside `example`
};

// A verb's operands, read: the members of its kind.
struct VerbRequest {
    ScriptLine call;           // call
    RunRequest run;            // run, and lint's FILE
    std::string titlePart;     // windows
    SnapshotRequest snapshot;  // snapshot
    HWND window = nullptr;     // check
    std::string handleText;    // check, as written
};

struct Verb {
    const char* name;
    const char* usage;  // its lines of the usage text, each ending in a line break
    bool needsPlugin;   // the modules are loaded after its operands are read
    // Why it can't run as a line of `example`; null when it can.
    const char* notInExample;
    // kOk, or what is wrong said on `err` and its code.
    int (*read)(const char* name, const Operands& operands, VerbRequest* request,
                std::ostream& err);
    // `modules`: the loaded modules when it needs them, else null.
    int (*run)(const VerbRequest& request, const PluginModules* modules, const VerbSetting& setting,
               std::ostream& out, std::ostream& err);
};

// The verb named `name`, or null.
const Verb* FindVerb(const std::string& name);

// Every verb's name, in the usage's order, separated by ", ".
std::string VerbNames();

// What --help prints: the options, each verb's lines, the exit codes.
std::string UsageText();

// Reads the verb's operands, loads the modules when it needs them and has
// none in `setting`, and runs it; returns its exit code.
int RunVerb(const Verb& verb, const Operands& operands, const VerbSetting& setting,
            std::ostream& out, std::ostream& err);
