#include "tools/host/console.h"

#include <new>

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
    "  run FILE              call one command a line, written as for call; blank\n"
    "                        lines and lines starting with # are skipped; with\n"
    "                        expected answers, ends with N passed, N failed. UTF-8,\n"
    "                        ANSI, or UTF-16 with a byte-order mark\n"
    "  example               open the scripting guide's example window, print its\n"
    "                        handle, and call the commands of the lines typed or\n"
    "                        piped in (as for run, <h> standing for the handle)\n"
    "                        until the input ends\n"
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
    "The plug-in defaults to Pixaloom.dll beside this program. Calls warn on the\n"
    "error stream of arguments the plug-in reads otherwise than they look (a\n"
    "colour with #, a decimal comma, ...); --quiet leaves the warnings out.\n"
    "Exit codes: 0 done, 1 an answer not the one expected, 2 usage, 3 plug-in\n"
    "missing, 4 export missing, 5 unknown command, 6 a handler broke the calling\n"
    "rules, 7 file not readable or writable, 8 window not captured, 9 the output\n"
    "could not be written (closed or full), 16 out of memory; of check: 0\n"
    "readable, 10 no such window, 11 minimised, 12 not answering, 13 painted\n"
    "nothing, 14 GPU-drawn (its picture's client area black, content on the\n"
    "screen), 15 its picture differs from the screen.\n";

enum class VerbKind { Info, Call, Run, Example, Windows, Snapshot, Check, Selftest };

struct Verb {
    const char* name;
    VerbKind kind;
};

const Verb kVerbs[] = {
    {"info", VerbKind::Info},       {"call", VerbKind::Call},
    {"run", VerbKind::Run},         {"example", VerbKind::Example},
    {"windows", VerbKind::Windows}, {"snapshot", VerbKind::Snapshot},
    {"check", VerbKind::Check},     {"selftest", VerbKind::Selftest},
};

// false, with what is wrong said, when `text` is no window handle.
bool ParseHandle(const char* verb, const std::string& text, HWND* window, std::ostream& err) {
    uint32_t handle = 0;
    if (!ParseHandleOperand(verb, text, &handle, err)) return false;
    *window = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    return true;
}

int WithPlugin(const ConsoleOptions& options, VerbKind kind, const Operands& operands,
               const ScriptLine& call, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::string& path = options.pluginPath;
    LoadedPlugin plugin;
    std::string message;
    const LoadStatus status = LoadPlugin(path.c_str(), &plugin, &message);
    if (status != LoadStatus::Loaded) {
        err << message << "\n";
        return status == LoadStatus::ModuleMissing ? kPluginMissing : kExportMissing;
    }
    CallRun run;
    run.plugin = &plugin.exports;
    run.quiet = options.quiet;
    int code = kOk;
    switch (kind) {
        case VerbKind::Info:
            code = PrintInfo(plugin.exports, path, out);
            break;
        case VerbKind::Call:
            code = RunCallLine(&run, call, "", out, err);
            break;
        case VerbKind::Run:
            code = RunScriptFile(&run, operands[0], out, err);
            break;
        case VerbKind::Selftest:
            code = RunSelftest(plugin.exports, out);
            break;
        default:
            code = RunExample(&run, in, out, err);
            break;
    }
    UnloadPlugin(&plugin);
    return code;
}

int RunVerb(const Verb& verb, const Operands& operands, const ConsoleOptions& options,
            std::istream& in, std::ostream& out, std::ostream& err) {
    int checked = kOk;
    ScriptLine call;
    switch (verb.kind) {
        case VerbKind::Windows: {
            std::string titlePart;
            checked = ParseWindowsOperands(operands, &titlePart, err);
            return checked != kOk ? checked : ListWindows(titlePart, out);
        }
        case VerbKind::Snapshot: {
            SnapshotRequest request;
            checked = ParseSnapshotOperands(operands, &request, err);
            return checked != kOk ? checked : Snapshot(request, out, err);
        }
        case VerbKind::Check: {
            HWND window = nullptr;
            checked = CheckCount("check", operands, {"HANDLE"}, err);
            if (checked != kOk) return checked;
            if (!ParseHandle("check", operands[0], &window, err)) return kUsage;
            return CheckWindow(window, operands[0], out);
        }
        case VerbKind::Call:
            checked = ParseCallOperands(operands, &call, err);
            break;
        case VerbKind::Run:
            checked = CheckCount("run", operands, {"FILE"}, err);
            break;
        default:
            checked = CheckCount(verb.name, operands, {}, err);
            break;
    }
    return checked != kOk ? checked : WithPlugin(options, verb.kind, operands, call, in, out, err);
}

}  // namespace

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
    options.pluginPath = defaultPlugin;
    const int parsed = ParseConsoleOptions(arguments, &options, err);
    if (parsed != kOk) return parsed;
    const size_t next = options.verbAt;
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
    std::string names;
    for (const Verb& verb : kVerbs) {
        if (arguments[next] == verb.name) {
            const int code = RunVerb(verb, operands, options, in, out, err);
            const int written = CheckOutput(out, err);
            return written != kOk ? written : code;
        }
        names += (names.empty() ? "" : ", ") + std::string(verb.name);
    }
    return Refuse(err, "unknown console command " + arguments[next] + " (the console's: " + names +
                           ")");
}

}  // namespace

int RunConsole(const std::vector<std::string>& arguments, const std::string& defaultPlugin,
               std::istream& in, std::ostream& out, std::ostream& err) {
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
