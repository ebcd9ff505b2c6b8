#include "tools/host/console.h"

#include "tools/host/console_numbers.h"
#include "tools/host/console_verbs.h"
#include "tools/host/exit_codes.h"
#include "tools/host/file_version.h"
#include "tools/host/plugin_host.h"
#include "tools/host/selftest.h"
#include "tools/host/snapshot.h"
#include "tools/host/window_check.h"

namespace {

const char kUsageText[] =
    "usage: PixaloomConsole [--plugin DLL] COMMAND\n"
    "  info                  description, file version, format version, command table\n"
    "  call NAME ARGS        call command NAME with the argument text ARGS; ARGS given\n"
    "                        as several words are joined with single spaces\n"
    "  run FILE              call one command a line, written NAME ARGS or NAME(ARGS);\n"
    "                        blank lines and lines starting with # are skipped\n"
    "  example               open the scripting guide's example window, print its\n"
    "                        handle, and call the commands of the lines typed or piped\n"
    "                        in (NAME ARGS or NAME(ARGS), <h> standing for the handle)\n"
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
    "  --help | --version\n"
    "The plug-in defaults to Pixaloom.dll beside this program.\n"
    "Exit codes: 0 done, 2 usage, 3 plug-in missing, 4 export missing, 5 unknown\n"
    "command, 6 a handler broke the calling rules, 7 file not readable or writable,\n"
    "8 window not captured; of check: 0 readable, 10 no such window, 11 minimised,\n"
    "12 not answering, 13 painted nothing, 14 GPU-drawn (its picture's client area\n"
    "black, content on the screen), 15 its picture differs from the screen.\n";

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

typedef std::vector<std::string> Operands;

// A command line that can't be carried out: what is wrong, then where help is.
int Refuse(std::ostream& err, const std::string& what) {
    err << "PixaloomConsole: " << what << "\n(PixaloomConsole --help shows the usage)\n";
    return kUsage;
}

std::string Joined(Operands::const_iterator first, Operands::const_iterator last) {
    std::string text;
    for (auto word = first; word != last; ++word) text += (word == first ? "" : " ") + *word;
    return text;
}

// Operands named `names`, one each: what is said when some are missing or
// there are more.
int CheckCount(const char* verb, const Operands& operands, const Operands& names,
               std::ostream& err) {
    if (operands.size() < names.size()) {
        std::string missing;
        for (size_t i = operands.size(); i < names.size(); ++i)
            missing += (missing.empty() ? "" : " and ") + names[i];
        return Refuse(err, std::string(verb) + ": " + missing + " missing");
    }
    if (operands.size() > names.size())
        return Refuse(err, std::string(verb) + " takes " +
                               (names.empty() ? "nothing" : Joined(names.begin(), names.end())) +
                               ", not also: " +
                               Joined(operands.begin() + names.size(), operands.end()));
    return kOk;
}

int ParseWindowsOperands(const Operands& operands, std::string* titlePart, std::ostream& err) {
    if (operands.empty()) return kOk;
    if (operands[0] != "--title") return Refuse(err, "windows: unknown option " + operands[0]);
    if (operands.size() == 1) return Refuse(err, "windows: --title needs the TEXT to look for");
    if (operands.size() > 2) return Refuse(err, "windows takes --title TEXT, not also: " +
                                                    Joined(operands.begin() + 2, operands.end()));
    *titlePart = operands[1];
    return kOk;
}

// false, with what is wrong said, when `text` is no window handle.
bool ParseHandle(const char* verb, const std::string& text, HWND* window, std::ostream& err) {
    uint32_t handle = 0;
    if (!ParseHandleText(text, &handle)) {
        Refuse(err, std::string(verb) + ": HANDLE must be a window handle in decimal (as `windows` "
                                        "lists them, or signed), not " + text);
        return false;
    }
    *window = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    return true;
}

int ParseSnapshotOperands(const Operands& operands, SnapshotRequest* request, std::ostream& err) {
    Operands positional;
    bool client = false, rect = false;
    for (size_t i = 0; i < operands.size(); ++i) {
        const std::string& word = operands[i];
        const bool takesValue = word == "--rect" || word == "--mark";
        if (takesValue && i + 1 == operands.size())
            return Refuse(err, "snapshot: " + word + " needs its value, " +
                                   (word == "--rect" ? "L,T,R,B" : "X,Y"));
        if (word == "--client") {
            client = true;
        } else if (word == "--rect") {
            rect = true;
            int32_t* r = request->rect;
            if (!ParseIntegers(operands[++i], 4, r))
                return Refuse(err, "snapshot: --rect wants L,T,R,B, four whole numbers in client "
                                   "coordinates, not " + operands[i]);
            if (r[2] <= r[0] || r[3] <= r[1] ||
                (int64_t{r[2]} - r[0]) * (int64_t{r[3]} - r[1]) > kMaxCropPixels)
                return Refuse(err, "snapshot: --rect " + operands[i] +
                                       " is empty (R must exceed L, B exceed T) or too large");
        } else if (word == "--mark") {
            request->marked = true;
            if (!ParseIntegers(operands[++i], 2, request->mark))
                return Refuse(err, "snapshot: --mark wants X,Y, two whole numbers in client "
                                   "coordinates, not " + operands[i]);
        } else if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
            return Refuse(err, "snapshot: unknown option " + word);
        } else {
            positional.push_back(word);
        }
    }
    if (client && rect) return Refuse(err, "snapshot: --client and --rect exclude each other");
    request->area = client ? SnapshotArea::Client : rect ? SnapshotArea::Rect : SnapshotArea::Window;
    const int counted = CheckCount("snapshot", positional, {"HANDLE", "FILE"}, err);
    if (counted != kOk) return counted;
    request->handleText = positional[0];
    request->path = positional[1];
    if (!ParseHandle("snapshot", request->handleText, &request->window, err)) return kUsage;
    if (PictureKindOf(request->path) == PictureKind::None)
        return Refuse(err, "snapshot: FILE must end in .png or .bmp, not " + request->path);
    return kOk;
}

int WithPlugin(const std::string& path, VerbKind kind, const Operands& operands, std::istream& in,
               std::ostream& out, std::ostream& err) {
    LoadedPlugin plugin;
    std::string message;
    const LoadStatus status = LoadPlugin(path.c_str(), &plugin, &message);
    if (status != LoadStatus::Loaded) {
        err << message << "\n";
        return status == LoadStatus::ModuleMissing ? kPluginMissing : kExportMissing;
    }
    int code = kOk;
    switch (kind) {
        case VerbKind::Info:
            code = PrintInfo(plugin.exports, path, out);
            break;
        case VerbKind::Call:
            code = CallAndPrint(plugin.exports, operands[0],
                                Joined(operands.begin() + 1, operands.end()), "", out, err);
            break;
        case VerbKind::Run:
            code = RunScriptFile(plugin.exports, operands[0], out, err);
            break;
        case VerbKind::Selftest:
            code = RunSelftest(plugin.exports, out);
            break;
        default:
            code = RunExample(plugin.exports, in, out, err);
            break;
    }
    UnloadPlugin(&plugin);
    return code;
}

int RunVerb(const Verb& verb, const Operands& operands, const std::string& pluginPath,
            std::istream& in, std::ostream& out, std::ostream& err) {
    int checked = kOk;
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
            if (operands.size() < 2)
                checked = Refuse(err, operands.empty()
                                          ? "call: NAME and ARGS missing"
                                          : "call: ARGS missing after " + operands[0] +
                                                " (the argument text, e.g. 0,125,75; \"\" for none)");
            break;
        case VerbKind::Run:
            checked = CheckCount("run", operands, {"FILE"}, err);
            break;
        default:
            checked = CheckCount(verb.name, operands, {}, err);
            break;
    }
    return checked != kOk ? checked : WithPlugin(pluginPath, verb.kind, operands, in, out, err);
}

}  // namespace

std::string DefaultPluginPath() {
    std::string folder = ProgramPath();
    const size_t slash = folder.find_last_of("\\/");
    folder.resize(slash == std::string::npos ? 0 : slash + 1);
    return folder + "Pixaloom.dll";
}

int RunConsole(const std::vector<std::string>& arguments, const std::string& defaultPlugin,
               std::istream& in, std::ostream& out, std::ostream& err) {
    if (arguments.size() == 1 && arguments[0] == "--help") {
        out << kUsageText;
        return kOk;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        const std::string version = FileVersionText(ProgramPath());
        out << "PixaloomConsole " << (version.empty() ? "(no version)" : version) << "\n";
        return kOk;
    }
    size_t next = 0;
    std::string pluginPath = defaultPlugin;
    if (!arguments.empty() && arguments[0] == "--plugin") {
        if (arguments.size() == 1) return Refuse(err, "--plugin: the DLL's path is missing");
        pluginPath = arguments[1];
        next = 2;
    }
    if (next == arguments.size()) {
        err << kUsageText;
        return kUsage;
    }
    const Operands operands(arguments.begin() + next + 1, arguments.end());
    std::string names;
    for (const Verb& verb : kVerbs) {
        if (arguments[next] == verb.name) return RunVerb(verb, operands, pluginPath, in, out, err);
        names += (names.empty() ? "" : ", ") + std::string(verb.name);
    }
    return Refuse(err, "unknown console command " + arguments[next] + " (the console's: " + names +
                           ")");
}
