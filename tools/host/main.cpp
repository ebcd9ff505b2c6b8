// PixaloomConsole: loads the plug-in like any host and lets a user query it
// and call its commands.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/host/plugin_host.h"

namespace {

enum ExitCode {
    kOk = 0,
    kUsage = 2,
    kPluginMissing = 3,
    kExportMissing = 4,
    kUnknownCommand = 5,
    kCallFault = 6,
};

const char kUsageText[] =
    "usage: PixaloomConsole [--plugin DLL] COMMAND\n"
    "  info              description, format version and command table\n"
    "  call NAME ARGS    call command NAME with the argument text ARGS\n"
    "The plug-in defaults to Pixaloom.dll beside this program.\n";

std::string DefaultPluginPath() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string folder(path, length < sizeof(path) ? length : 0);
    const size_t slash = folder.find_last_of("\\/");
    folder.resize(slash == std::string::npos ? 0 : slash + 1);
    return folder + "Pixaloom.dll";
}

int PrintInfo(const PluginExports& e) {
    std::printf("description: %s\n", e.getPluginDescription());
    std::printf("format version: %d\n", static_cast<int>(e.getFormatVersion()));
    const int32_t count = e.getCommandCount();
    std::printf("commands: %d\n", static_cast<int>(count));
    for (int32_t i = 0; i < count; ++i) {
        const HostCommand* c = e.getCommand(i);
        if (c == nullptr) continue;
        std::printf("  %d %s (%d arguments): %s\n", static_cast<int>(i), c->name,
                    static_cast<int>(c->argumentCount), c->description);
    }
    return kOk;
}

int CallByName(const PluginExports& e, const char* name, const char* arguments) {
    const HostCommand* command = FindCommand(e, name);
    if (command == nullptr) {
        std::fprintf(stderr, "unknown command: %s\n", name);
        return kUnknownCommand;
    }
    const CallOutcome outcome = CallHandler(command->handler, arguments);
    std::printf("%s(%s) = %s\n", name, arguments, outcome.text.c_str());
    if (!outcome.terminated || !outcome.guardIntact || outcome.stackDelta != -8) {
        std::fprintf(stderr, "the handler broke the calling rules\n");
        return kCallFault;
    }
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    int next = 1;
    std::string pluginPath;
    if (next + 1 < argc && std::strcmp(argv[next], "--plugin") == 0) {
        pluginPath = argv[next + 1];
        next += 2;
    } else {
        pluginPath = DefaultPluginPath();
    }
    if (next >= argc) {
        std::fputs(kUsageText, stderr);
        return kUsage;
    }
    const char* verb = argv[next];
    const bool isInfo = std::strcmp(verb, "info") == 0 && argc == next + 1;
    const bool isCall = std::strcmp(verb, "call") == 0 && argc == next + 3;
    if (!isInfo && !isCall) {
        std::fputs(kUsageText, stderr);
        return kUsage;
    }

    LoadedPlugin plugin;
    std::string message;
    switch (LoadPlugin(pluginPath.c_str(), &plugin, &message)) {
        case LoadStatus::Loaded:
            break;
        case LoadStatus::ModuleMissing:
            std::fprintf(stderr, "%s\n", message.c_str());
            return kPluginMissing;
        default:
            std::fprintf(stderr, "%s\n", message.c_str());
            return kExportMissing;
    }
    const int code = isInfo ? PrintInfo(plugin.exports)
                            : CallByName(plugin.exports, argv[next + 1], argv[next + 2]);
    UnloadPlugin(&plugin);
    return code;
}
