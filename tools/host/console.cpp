#include "tools/host/console.h"

#include <new>

#include "imaging/win32_owners.h"
#include "tools/host/console_numbers.h"
#include "tools/host/console_options.h"
#include "tools/host/console_verbs.h"
#include "tools/host/exit_codes.h"
#include "tools/host/file_version.h"
#include "tools/host/plugin_host.h"
#include "tools/host/selftest.h"
#include "tools/host/snapshot.h"
#include "tools/host/window_check.h"

namespace {

const char kUsageText[] =
    "usage: PixaloomConsole [--plugin DLL] [--quiet] COMMAND\n"
    "  info                  description, file version, format version, command table\n"
    "  call NAME ARGS        call command NAME with the argument text ARGS, or\n"
    "  call NAME(ARGS)       as the guide and the inspector write calls; words are\n"
    "                        joined with single spaces; either may end in = EXPECTED,\n"
    "                        the answer expected, and then says match or MISMATCH\n"
    "  run FILE [--handle HANDLE]\n"
    "                        call one command a line, written as for call, <h>\n"
    "                        standing for HANDLE; blank lines and lines starting\n"
    "                        with # are skipped; every line runs, and the last\n"
    "                        says N passed, N failed, N not run. UTF-8, ANSI, or\n"
    "                        UTF-16 with a byte-order mark\n"
    "  lint FILE             check a script for run without calling anything: a\n"
    "                        line FILE:LINE: message for each finding\n"
    "  example               open the scripting guide's example window, print its\n"
    "                        handle, and run the lines typed or piped in until the\n"
    "                        input ends or a line says exit: calls as for run, and\n"
    "                        console commands (check <h>, snapshot <h> FILE, run\n"
    "                        FILE, ...), <h> standing for the handle\n"
    "  windows [--title TEXT]\n"
    "                        visible top-level windows: handle, window rectangle,\n"
    "                        client offset, client size, class and title; with\n"
    "                        --title only those whose title contains TEXT\n"
    "  snapshot HANDLE FILE [--client | --rect L,T,R,B] [--mark X,Y]\n"
    "                        write what the commands see of window HANDLE (decimal,\n"
    "                        signed or unsigned) as FILE, a .png or .bmp file: the\n"
    "                        whole window, its client area, or the rectangle L,T,R,B\n"
    "                        of client coordinates (R and B exclusive); --mark rings\n"
    "                        the client pixel X,Y\n"
    "  check HANDLE          whether the commands can read window HANDLE, and if not,\n"
    "                        why, one finding a line\n"
    "  selftest              open a window of each kind a script meets and compare\n"
    "                        what the plug-in reads in each with the screen\n"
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
    "memory, 17 lint found something; of check: 0 readable, 10 no such window,\n"
    "11 minimised, 12 not answering, 13 painted nothing, 14 GPU-drawn (its\n"
    "picture's client area black, content on the screen), 15 its picture\n"
    "differs from the screen.\n";

// Windows, Snapshot and Check are finished in RunVerb without the plug-in; the other kinds go on
// through WithPlugin. A new kind needs a row in kVerbs and, if it takes operands, a case in
// RunVerb, whose default accepts none.
enum class VerbKind { Info, Call, Run, Lint, Example, Windows, Snapshot, Check, Selftest };

struct Verb {
    const char* name;
    VerbKind kind;
};

const Verb kVerbs[] = {
    {"info", VerbKind::Info},         {"call", VerbKind::Call},
    {"run", VerbKind::Run},           {"lint", VerbKind::Lint},
    {"example", VerbKind::Example},   {"windows", VerbKind::Windows},
    {"snapshot", VerbKind::Snapshot}, {"check", VerbKind::Check},
    {"selftest", VerbKind::Selftest},
};

// Names are compared exactly, so case counts. The pointer leads into the static table and stays
// valid; null means no such subcommand.
const Verb* FindVerb(const std::string& name) {
    for (const Verb& verb : kVerbs) {
        if (name == verb.name) return &verb;
    }
    return nullptr;
}

// What a subcommand runs with besides its operands: the options, the input,
// and in `example` the modules loaded already and the window <h> stands for.
struct VerbSetting {
    // Both pointers are borrowed from RunCommandLine, whose locals and parameters outlive every
    // subcommand, nested ones included.
    const ConsoleOptions* options;
    std::istream* in;
    const PluginModules* plugins = nullptr;  // null: loaded for the subcommand
    // Empty outside `example`. RunPluginVerb takes a filled one as the sign that an example window
    // is already open.
    std::string exampleHandle;
};

// The operands of the subcommands that call the plug-in, read.
struct PluginRequest {
    // Only the part that belongs to the subcommand is filled: `call` for call, `run` for run, and
    // of that just the path for lint.
    ScriptLine call;
    RunRequest run;
};

// false, with what is wrong said, when `text` is no window handle.
bool ParseHandle(const char* verb, const std::string& text, HWND* window, std::ostream& err) {
    // The handle is read as 32 bits and widened without its sign, so -1 and 4294967295 name the
    // same window.
    uint32_t handle = 0;
    if (!ParseHandleOperand(verb, text, &handle, err)) return false;
    *window = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    return true;
}

// Declared ahead because the calls form a ring: RunVerb, WithPlugin, RunPluginVerb,
// RunExampleCommand, and RunVerb again.
int RunVerb(const Verb& verb, const Operands& operands, const VerbSetting& setting,
            std::ostream& out, std::ostream& err);

// A line typed into `example` that starts with a console command: run as the
// command line would run it, "<h>" standing for the example window; false
// for other lines. `call`'s text is taken as it stands, quotes and all.
bool RunExampleCommand(const PluginModules& plugins, const VerbSetting& setting, CallRun* run,
                       const std::string& line, int* code, std::ostream& out, std::ostream& err) {
    // These words only decide whether the line is a console command. When it is not, `code` and
    // the tallies are left untouched for the caller to handle the line otherwise.
    const Operands words = SplitWords(line);
    if (words.empty()) return false;
    const Verb* verb = FindVerb(words[0]);
    if (verb == nullptr && !IsHelpWord(words[0])) return false;
    // A copy, so that what is set for this one line does not reach the outer setting.
    VerbSetting nested = setting;
    nested.plugins = &plugins;
    nested.exampleHandle = run->handle;
    Operands operands;
    if (verb == nullptr) {
        out << kUsageText;
        *code = kOk;
    } else if (verb->kind == VerbKind::Call) {
        // Everything after the word `call` and its blanks becomes a single operand, so inner
        // spaces and quotes survive. With nothing after it the operands stay empty, and
        // ParseCallOperands refuses the line.
        const size_t at = line.find_first_not_of(" \t", line.find(words[0]) + words[0].size());
        if (at != std::string::npos) operands.push_back(line.substr(at));
        *code = RunVerb(*verb, operands, nested, out, err);
    } else {
        // The quotes are already off here, so a quoted file name with blanks is one operand. <h>
        // is replaced in each word after the command's own.
        for (size_t i = 1; i < words.size(); ++i)
            operands.push_back(WithHandle(words[i], run->handle));
        *code = RunVerb(*verb, operands, nested, out, err);
    }
    // Any code but kOk counts as a failed line, so a `check` that ends with 11 for a minimised
    // window does too. Asking for help counts as passed.
    ++(*code == kOk ? run->passed : run->failed);
    return true;
}

// Carries out a subcommand whose operands have been read, with the modules loaded. `plugins` and
// `setting` must live until it returns, since the run keeps a pointer to the one and the example
// callback refers to both.
int RunPluginVerb(const PluginModules& plugins, VerbKind kind, const PluginRequest& request,
                  const VerbSetting& setting, std::ostream& out, std::ostream& err) {
    // Each subcommand gets its own run and tallies. A script run from within `example` therefore
    // adds one passed or failed line to the outer count, whatever the number of its lines.
    CallRun run;
    run.plugins = &plugins;
    run.quiet = setting.options->quiet;
    run.handle = setting.exampleHandle;
    switch (kind) {
        case VerbKind::Info:
            return PrintInfo(plugins, out);
        case VerbKind::Call:
            return RunCallLine(&run, request.call, "", out, err);
        case VerbKind::Run:
            // A handle given with --handle outranks the example window's, which stands in only
            // when none was given.
            if (!request.run.handleText.empty()) run.handle = request.run.handleText;
            return RunScriptFile(&run, request.run.path, out, err);
        case VerbKind::Lint:
            return LintScriptFile(plugins, request.run.path, out, err);
        case VerbKind::Selftest:
            return RunSelftest(plugins, out);
        // Only Example leaves the switch here; its work follows below.
        default:
            break;
    }
    // A filled handle means this call came from a line typed into `example`. Opening a second
    // window there would leave <h> with two meanings.
    if (!setting.exampleHandle.empty())
        return Refuse(err, "example: the example window is open already, as <h>");
    // Lets RunExample hand lines back to this file's dispatch. The captures are references, which
    // holds because the callback is used while RunExample below is still running.
    run.commandLine = [&plugins, &setting](CallRun* lines, const std::string& line, int* code,
                                           std::ostream& lineOut, std::ostream& lineErr) {
        return RunExampleCommand(plugins, setting, lines, line, code, lineOut, lineErr);
    };
    return RunExample(&run, *setting.in, out, err);
}

using OwnedModule = Owned<HMODULE, FreeLibrary>;

// PixaloomImage.dll in the folder of a plug-in named Pixaloom.dll, whose
// commands the console reaches too; empty for a plug-in of another name.
std::string ImageModulePath(const std::string& pluginPath) {
    // The name starts after the last slash of either kind: in C:\tools\Pixaloom.dll the slash is
    // at 8 and the name at 9, which gives C:\tools\PixaloomImage.dll. A path without a folder
    // gives the bare file name.
    const size_t slash = pluginPath.find_last_of("\\/");
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    // The comparison ignores case, so pixaloom.DLL has its companion looked for as well.
    if (lstrcmpiA(pluginPath.c_str() + name, "Pixaloom.dll") != 0) return "";
    return pluginPath.substr(0, name) + "PixaloomImage.dll";
}

int WithPlugin(const VerbSetting& setting, VerbKind kind, const PluginRequest& request,
               std::ostream& out, std::ostream& err) {
    if (setting.plugins != nullptr)
        return RunPluginVerb(*setting.plugins, kind, request, setting, out, err);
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
    const OwnedModule first(plugin.module);
    PluginModules plugins = {{path, plugin.exports}};
    // Given back before the first, in the reverse order of loading.
    OwnedModule image;
    const std::string imagePath = ImageModulePath(path);
    if (!imagePath.empty() && GetFileAttributesA(imagePath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        LoadedPlugin second;
        if (LoadPlugin(imagePath.c_str(), &second, &message) == LoadStatus::Loaded) {
            image = OwnedModule(second.module);
            plugins.push_back({imagePath, second.exports});
        } else {
            err << message << " (its commands are left out)\n";
        }
    }
    return RunPluginVerb(plugins, kind, request, setting, out, err);
}

// Checks a subcommand's operands before anything is loaded, so a usage mistake is reported even
// where the plug-in is missing. The three window subcommands return from their cases; the rest
// fill `request` and meet at the last line.
int RunVerb(const Verb& verb, const Operands& operands, const VerbSetting& setting,
            std::ostream& out, std::ostream& err) {
    int checked = kOk;
    PluginRequest request;
    switch (verb.kind) {
        case VerbKind::Windows: {
            std::string titlePart;
            checked = ParseWindowsOperands(operands, &titlePart, err);
            return checked != kOk ? checked : ListWindows(titlePart, out);
        }
        case VerbKind::Snapshot: {
            SnapshotRequest snapshot;
            checked = ParseSnapshotOperands(operands, &snapshot, err);
            return checked != kOk ? checked : Snapshot(snapshot, out, err);
        }
        case VerbKind::Check: {
            HWND window = nullptr;
            checked = CheckCount("check", operands, {"HANDLE"}, err);
            if (checked != kOk) return checked;
            // operands[0] may be read only because CheckCount has just made sure of exactly one
            // operand.
            if (!ParseHandle("check", operands[0], &window, err)) return kUsage;
            return CheckWindow(window, operands[0], out);
        }
        case VerbKind::Call:
            checked = ParseCallOperands(operands, &request.call, err);
            break;
        case VerbKind::Run:
            checked = ParseRunOperands(operands, &request.run, err);
            break;
        case VerbKind::Lint:
            checked = CheckCount("lint", operands, {"FILE"}, err);
            if (checked == kOk) request.run.path = operands[0];
            break;
        // Info, Example and Selftest take no operands: the empty list of names makes CheckCount
        // refuse any.
        default:
            checked = CheckCount(verb.name, operands, {}, err);
            break;
    }
    return checked != kOk ? checked : WithPlugin(setting, verb.kind, request, out, err);
}

}  // namespace

// Keeps the program's folder with its closing slash and appends the name. Without a slash the
// folder is cut to nothing, and the bare file name is left for the system to search for.
std::string DefaultPluginPath() {
    std::string folder = ProgramPath();
    const size_t slash = folder.find_last_of("\\/");
    folder.resize(slash == std::string::npos ? 0 : slash + 1);
    return folder + "Pixaloom.dll";
}

namespace {

// RunConsole but for memory that runs out.
int RunCommandLine(const std::vector<std::string>& arguments, const std::string& defaultPlugin,
                   std::istream& in, std::ostream& out, std::ostream& err) {
    ConsoleOptions options;
    // Set before the options are read, so that --plugin simply overwrites it.
    options.pluginPath = defaultPlugin;
    const int parsed = ParseConsoleOptions(arguments, &options, err);
    if (parsed != kOk) return parsed;
    const size_t next = options.verbAt;
    // No subcommand at all is a usage error, so the text goes to `err`; help that was asked for
    // goes to `out` and succeeds. Past this test `next` is a valid index.
    if (next == arguments.size()) {
        err << kUsageText;
        return kUsage;
    }
    if (IsHelpWord(arguments[next])) {
        out << kUsageText;
        return CheckOutput(out, err);
    }
    if (arguments[next] == "--version") {
        const std::string version = FileVersionText(ProgramPath());
        out << "PixaloomConsole " << (version.empty() ? "(no version)" : version) << "\n";
        return CheckOutput(out, err);
    }
    const Operands operands(arguments.begin() + next + 1, arguments.end());
    const Verb* verb = FindVerb(arguments[next]);
    if (verb != nullptr) {
        VerbSetting setting;
        setting.options = &options;
        setting.in = &in;
        const int code = RunVerb(*verb, operands, setting, out, err);
        // Output that could not be written outranks the subcommand's own result: a `check` that
        // found 11 returns 9 when its finding was lost, since the caller never saw it.
        const int written = CheckOutput(out, err);
        return written != kOk ? written : code;
    }
    std::string names;
    for (const Verb& known : kVerbs) names += (names.empty() ? "" : ", ") + std::string(known.name);
    return Refuse(err,
                  "unknown console command " + arguments[next] + " (the console's: " + names + ")");
}

}  // namespace

int RunConsole(const std::vector<std::string>& arguments, const std::string& defaultPlugin,
               std::istream& in, std::ostream& out, std::ostream& err) {
    // By the time the handler runs, unwinding has released the modules that were held. Exceptions
    // of other types pass through to the caller.
    try {
        return RunCommandLine(arguments, defaultPlugin, in, out, err);
    } catch (const std::bad_alloc&) {
        // A 32-bit program's address space runs out long before the
        // machine's memory: a large snapshot or script can need more.
        err << "PixaloomConsole: out of memory; the command stopped there (a smaller snapshot "
               "rectangle or a shorter script needs less)\n";
        return kOutOfMemory;
    }
}
