#include "tools/host/console.h"

#include "tools/host/console_verbs.h"
#include "tools/host/exit_codes.h"
#include "tools/host/file_version.h"
#include "tools/host/plugin_host.h"

namespace {

const char kUsageText[] =
    "usage: PixaloomConsole [--plugin DLL] COMMAND\n"
    "  info                  description, file version, format version, command table\n"
    "  call NAME ARGS        call command NAME with the argument text ARGS\n"
    "  run FILE              call one command a line, written NAME ARGS;\n"
    "                        blank lines and lines starting with # are skipped\n"
    "  windows               visible top-level windows: handle, window rectangle,\n"
    "                        client offset, class and title\n"
    "  snapshot HANDLE FILE  write what the commands see of window HANDLE (decimal)\n"
    "                        as a PNG file, or BMP when FILE ends in .bmp\n"
    "  --help | --version\n"
    "The plug-in defaults to Pixaloom.dll beside this program.\n"
    "Exit codes: 0 done, 2 usage, 3 plug-in missing, 4 export missing, 5 unknown\n"
    "command, 6 a handler broke the calling rules, 7 file not readable or writable,\n"
    "8 window not captured.\n";

enum class VerbKind { Info, Call, Run, Windows, Snapshot };

struct Verb {
    const char* name;
    size_t operands;
    VerbKind kind;
};

const Verb kVerbs[] = {
    {"info", 0, VerbKind::Info},       {"call", 2, VerbKind::Call},
    {"run", 1, VerbKind::Run},         {"windows", 0, VerbKind::Windows},
    {"snapshot", 2, VerbKind::Snapshot},
};

const Verb* FindVerb(const std::string& name, size_t operands) {
    for (const Verb& verb : kVerbs) {
        if (name == verb.name && operands == verb.operands) return &verb;
    }
    return nullptr;
}

int WithPlugin(const std::string& path, VerbKind kind, const std::string* operands,
               std::ostream& out, std::ostream& err) {
    LoadedPlugin plugin;
    std::string message;
    const LoadStatus status = LoadPlugin(path.c_str(), &plugin, &message);
    if (status != LoadStatus::Loaded) {
        err << message << "\n";
        return status == LoadStatus::ModuleMissing ? kPluginMissing : kExportMissing;
    }
    const int code =
        kind == VerbKind::Info   ? PrintInfo(plugin.exports, path, out)
        : kind == VerbKind::Call ? CallAndPrint(plugin.exports, operands[0], operands[1], "", out, err)
                                 : RunScriptFile(plugin.exports, operands[0], out, err);
    UnloadPlugin(&plugin);
    return code;
}

}  // namespace

std::string DefaultPluginPath() {
    std::string folder = ProgramPath();
    const size_t slash = folder.find_last_of("\\/");
    folder.resize(slash == std::string::npos ? 0 : slash + 1);
    return folder + "Pixaloom.dll";
}

int RunConsole(const std::vector<std::string>& arguments, const std::string& defaultPlugin,
               std::ostream& out, std::ostream& err) {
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
    if (arguments.size() >= 2 && arguments[0] == "--plugin") {
        pluginPath = arguments[1];
        next = 2;
    }
    const Verb* verb =
        next < arguments.size() ? FindVerb(arguments[next], arguments.size() - next - 1) : nullptr;
    if (verb == nullptr) {
        err << kUsageText;
        return kUsage;
    }
    const std::string* operands = arguments.data() + next + 1;
    switch (verb->kind) {
        case VerbKind::Windows:
            return ListWindows(out);
        case VerbKind::Snapshot:
            return Snapshot(operands[0], operands[1], out, err);
        default:
            return WithPlugin(pluginPath, verb->kind, operands, out, err);
    }
}
