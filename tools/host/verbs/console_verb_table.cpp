#include "tools/host/verbs/console_verb_table.h"

#include "imaging/win32_owners.h"
#include "tools/host/verbs/call_lines.h"
#include "tools/host/verbs/console_numbers.h"
#include "tools/host/verbs/console_verbs.h"
#include "tools/host/verbs/exit_codes.h"
#include "tools/host/verbs/selftest.h"
#include "tools/host/windows/window_readability.h"

namespace {

int ReadNothing(const char* name, const Operands& operands, VerbRequest*, std::ostream& err) {
    return CheckCount(name, operands, {}, err);
}

int ReadCall(const char*, const Operands& operands, VerbRequest* request, std::ostream& err) {
    return ParseCallOperands(operands, &request->call, err);
}

int ReadRun(const char*, const Operands& operands, VerbRequest* request, std::ostream& err) {
    return ParseRunOperands(operands, &request->run, err);
}

int ReadFile(const char* name, const Operands& operands, VerbRequest* request, std::ostream& err) {
    const int checked = CheckCount(name, operands, {"FILE"}, err);
    if (checked == kOk) request->run.path = operands[0];
    return checked;
}

int ReadWindows(const char*, const Operands& operands, VerbRequest* request, std::ostream& err) {
    return ParseWindowsOperands(operands, &request->titlePart, err);
}

int ReadSnapshot(const char*, const Operands& operands, VerbRequest* request, std::ostream& err) {
    return ParseSnapshotOperands(operands, &request->snapshot, err);
}

int ReadHandle(const char* name, const Operands& operands, VerbRequest* request,
               std::ostream& err) {
    const int checked = CheckCount(name, operands, {"HANDLE"}, err);
    if (checked != kOk) return checked;
    uint32_t handle = 0;
    if (!ParseHandleOperand(name, operands[0], &handle, err)) return kUsage;
    request->window = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    request->handleText = operands[0];
    return kOk;
}

// How `call`, `run` and `example` make their calls.
CallRun CallsOn(const PluginModules& modules, const VerbSetting& setting) {
    CallRun run;
    run.plugins = &modules;
    run.quiet = setting.options->quiet;
    run.handle = setting.exampleHandle;
    return run;
}

int RunInfo(const VerbRequest&, const PluginModules* modules, const VerbSetting&, std::ostream& out,
            std::ostream&) {
    return PrintInfo(*modules, out);
}

int RunCall(const VerbRequest& request, const PluginModules* modules, const VerbSetting& setting,
            std::ostream& out, std::ostream& err) {
    CallRun run = CallsOn(*modules, setting);
    return RunCallLine(&run, request.call, "", out, err);
}

int RunRun(const VerbRequest& request, const PluginModules* modules, const VerbSetting& setting,
           std::ostream& out, std::ostream& err) {
    CallRun run = CallsOn(*modules, setting);
    if (!request.run.handleText.empty()) run.handle = request.run.handleText;
    return RunScriptFile(&run, request.run.path, out, err);
}

int RunLint(const VerbRequest& request, const PluginModules* modules, const VerbSetting&,
            std::ostream& out, std::ostream& err) {
    return LintScriptFile(*modules, request.run.path, out, err);
}

// A line typed into `example` that starts with a verb (or asks for the
// usage): run as the command line would run it, "<h>" standing for the
// example window; false for other lines. `call`'s text is taken as it
// stands, quotes and all.
bool RunExampleLine(const PluginModules& modules, const VerbSetting& setting, CallRun* run,
                    const std::string& line, int* code, std::ostream& out, std::ostream& err) {
    const Operands words = SplitWords(line);
    if (words.empty()) return false;
    const Verb* verb = FindVerb(words[0]);
    if (verb == nullptr && !IsHelpWord(words[0])) return false;
    VerbSetting nested = setting;
    nested.plugins = &modules;
    nested.exampleHandle = run->handle;
    Operands operands;
    if (verb == nullptr) {
        out << UsageText();
        *code = kOk;
    } else if (verb->read == ReadCall) {
        const size_t at = line.find_first_not_of(" \t", line.find(words[0]) + words[0].size());
        if (at != std::string::npos) operands.push_back(line.substr(at));
        *code = RunVerb(*verb, operands, nested, out, err);
    } else {
        for (size_t i = 1; i < words.size(); ++i)
            operands.push_back(WithHandle(words[i], run->handle));
        *code = RunVerb(*verb, operands, nested, out, err);
    }
    ++(*code == kOk ? run->passed : run->failed);
    return true;
}

int RunExampleVerb(const VerbRequest&, const PluginModules* modules, const VerbSetting& setting,
                   std::ostream& out, std::ostream& err) {
    CallRun run = CallsOn(*modules, setting);
    run.commandLine = [modules, &setting](CallRun* lines, const std::string& line, int* code,
                                          std::ostream& lineOut, std::ostream& lineErr) {
        return RunExampleLine(*modules, setting, lines, line, code, lineOut, lineErr);
    };
    return RunExample(&run, *setting.in, out, err);
}

int RunWindows(const VerbRequest& request, const PluginModules*, const VerbSetting&,
               std::ostream& out, std::ostream&) {
    return ListWindows(request.titlePart, out);
}

int RunSnapshot(const VerbRequest& request, const PluginModules*, const VerbSetting&,
                std::ostream& out, std::ostream& err) {
    return Snapshot(request.snapshot, out, err);
}

int RunCheck(const VerbRequest& request, const PluginModules*, const VerbSetting&,
             std::ostream& out, std::ostream&) {
    return CheckWindow(request.window, request.handleText, out);
}

int RunSelftestVerb(const VerbRequest&, const PluginModules* modules, const VerbSetting&,
                    std::ostream& out, std::ostream&) {
    return RunSelftest(*modules, out);
}

const Verb kVerbs[] = {
    {"info", "  info                  description, file version, format version, command table\n",
     true, nullptr, ReadNothing, RunInfo},
    {"call",
     "  call NAME ARGS        call command NAME with the argument text ARGS, or\n"
     "  call NAME(ARGS)       as the guide and the inspector write calls; words are\n"
     "                        joined with single spaces; either may end in = EXPECTED,\n"
     "                        the answer expected, and then says match or MISMATCH\n",
     true, nullptr, ReadCall, RunCall},
    {"run",
     "  run FILE [--handle HANDLE]\n"
     "                        call one command a line, written as for call, <h>\n"
     "                        standing for HANDLE; blank lines and lines starting\n"
     "                        with # are skipped; every line runs, and the last\n"
     "                        says N passed, N failed, N not run. UTF-8, ANSI, or\n"
     "                        UTF-16 with a byte-order mark\n",
     true, nullptr, ReadRun, RunRun},
    {"lint",
     "  lint FILE             check a script for run without calling anything: a\n"
     "                        line FILE:LINE: message for each finding\n",
     true, nullptr, ReadFile, RunLint},
    {"example",
     "  example               open the scripting guide's example window, print its\n"
     "                        handle, and run the lines typed or piped in until the\n"
     "                        input ends or a line says exit: calls as for run, and\n"
     "                        console commands (check <h>, snapshot <h> FILE, run\n"
     "                        FILE, ...), <h> standing for the handle\n",
     true, "the example window is open already, as <h>", ReadNothing, RunExampleVerb},
    {"windows",
     "  windows [--title TEXT]\n"
     "                        visible top-level windows: handle, window rectangle,\n"
     "                        client offset, client size, class and title; with\n"
     "                        --title only those whose title contains TEXT\n",
     false, nullptr, ReadWindows, RunWindows},
    {"snapshot",
     "  snapshot HANDLE FILE [--client | --rect L,T,R,B] [--mark X,Y]\n"
     "                        write what the commands see of window HANDLE (decimal,\n"
     "                        signed or unsigned) as FILE, a .png or .bmp file: the\n"
     "                        whole window, its client area, or the rectangle L,T,R,B\n"
     "                        of client coordinates (R and B exclusive); --mark rings\n"
     "                        the client pixel X,Y\n",
     false, nullptr, ReadSnapshot, RunSnapshot},
    {"check",
     "  check HANDLE          whether the commands can read window HANDLE, and if not,\n"
     "                        why, one finding a line\n",
     false, nullptr, ReadHandle, RunCheck},
    {"selftest",
     "  selftest              open a window of each kind a script meets and compare\n"
     "                        what the plug-in reads in each with the screen\n",
     true, nullptr, ReadNothing, RunSelftestVerb},
};

// PixaloomImage.dll in the folder of a plug-in named Pixaloom.dll, whose
// commands the console reaches too; empty for a plug-in of another name.
std::string ImageModulePath(const std::string& pluginPath) {
    const size_t slash = pluginPath.find_last_of("\\/");
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    if (lstrcmpiA(pluginPath.c_str() + name, "Pixaloom.dll") != 0) return "";
    return pluginPath.substr(0, name) + "PixaloomImage.dll";
}

// Runs the verb with the plug-in of the options loaded, and the image
// module beside it.
int RunWithModules(const Verb& verb, const VerbRequest& request, const VerbSetting& setting,
                   std::ostream& out, std::ostream& err) {
    // The image module is taken from beside the plug-in the console loaded,
    // not from the current folder.
    const std::string path = FullPath(setting.options->pluginPath);
    LoadedPlugin plugin;
    std::string message;
    const LoadStatus status = LoadPlugin(path.c_str(), &plugin, &message);
    if (status != LoadStatus::Loaded) {
        err << message << "\n";
        return status == LoadStatus::ModuleMissing ? kPluginMissing : kExportMissing;
    }
    PluginModules modules = {{path, plugin.exports}};
    // Unloaded before the first, in the reverse order of loading.
    LoadedPlugin image;
    const std::string imagePath = ImageModulePath(path);
    if (!imagePath.empty() && GetFileAttributesA(imagePath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (LoadPlugin(imagePath.c_str(), &image, &message) == LoadStatus::Loaded) {
            modules.push_back({imagePath, image.exports});
        } else {
            err << message << " (its commands are left out)\n";
        }
    }
    return verb.run(request, &modules, setting, out, err);
}

}  // namespace

const Verb* FindVerb(const std::string& name) {
    for (const Verb& verb : kVerbs) {
        if (name == verb.name) return &verb;
    }
    return nullptr;
}

std::string VerbNames() {
    std::string names;
    for (const Verb& verb : kVerbs) names += (names.empty() ? "" : ", ") + std::string(verb.name);
    return names;
}

std::string UsageText() {
    std::string text = "usage: PixaloomConsole [--plugin DLL] [--quiet] COMMAND\n";
    for (const Verb& verb : kVerbs) text += verb.usage;
    return text +
           "  --help (-h, /?, help) | --version\n"
           "The plug-in defaults to Pixaloom.dll beside this program; PixaloomImage.dll\n"
           "beside Pixaloom.dll is loaded with it, and a command is looked up in both.\n"
           "Calls warn on the error stream of arguments the plug-in reads otherwise than\n"
           "they look (a colour with #, a decimal comma, ...); --quiet leaves the\n"
           "warnings out.\n"
           "Exit codes: 0 done, 1 an answer not the one expected, 2 usage (or a line\n"
           "not run), 3 plug-in missing, 4 export missing, 5 unknown command, 6 a\n"
           "handler broke the calling rules, 7 file not readable or writable, 8 window\n"
           "not captured, 9 the output could not be written (closed or full), 16 out of\n"
           "memory, 17 lint found something; of check: 0 readable, 14 GPU-drawn (its\n"
           "picture's client area black, content on the screen), 15 its picture\n"
           "differs from the screen; of check and snapshot: 10 no such window, 11\n"
           "minimised, 12 not answering, 13 painted nothing.\n";
}

int RunVerb(const Verb& verb, const Operands& operands, const VerbSetting& setting,
            std::ostream& out, std::ostream& err) {
    VerbRequest request;
    const int read = verb.read(verb.name, operands, &request, err);
    if (read != kOk) return read;
    if (!setting.exampleHandle.empty() && verb.notInExample != nullptr)
        return Refuse(err, std::string(verb.name) + ": " + verb.notInExample);
    if (!verb.needsPlugin) return verb.run(request, nullptr, setting, out, err);
    if (setting.plugins != nullptr) return verb.run(request, setting.plugins, setting, out, err);
    return RunWithModules(verb, request, setting, out, err);
}
