#include "tools/host/verbs/console.h"

#include <new>

#include "tools/host/plugin_host.h"
#include "tools/host/verbs/console_options.h"
#include "tools/host/verbs/console_verb_table.h"
#include "tools/host/verbs/console_verbs.h"
#include "tools/host/verbs/exit_codes.h"
#include "tools/host/verbs/file_version.h"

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
        err << UsageText();
        return kUsage;
    }
    if (IsHelpWord(arguments[next])) {
        out << UsageText();
        return CheckOutput(out, err);
    }
    if (arguments[next] == "--version") {
        const std::string version = FileVersionText(ProgramPath());
        out << "PixaloomConsole " << (version.empty() ? "(no version)" : version) << "\n";
        return CheckOutput(out, err);
    }
    const Verb* verb = FindVerb(arguments[next]);
    if (verb == nullptr)
        return Refuse(err, "unknown console command " + arguments[next] +
                               " (the console's: " + VerbNames() + ")");
    VerbSetting setting;
    setting.options = &options;
    setting.in = &in;
    const Operands operands(arguments.begin() + next + 1, arguments.end());
    const int code = RunVerb(*verb, operands, setting, out, err);
    const int written = CheckOutput(out, err);
    return written != kOk ? written : code;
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
