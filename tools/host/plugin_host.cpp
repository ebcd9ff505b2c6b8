#include "tools/host/plugin_host.h"

#include <cstring>
#include <utility>

namespace {

// Writes the address through `function` even when it is null, so a failed lookup leaves a null
// pointer, not an old one. An ordinal arrives as a MAKEINTRESOURCEA value, which GetProcAddress
// tells from a name by its zero high word.
template <typename Function>
bool Resolve(HMODULE module, LPCSTR nameOrOrdinal, Function* function) {
    *function =
        reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, nameOrOrdinal)));
    return *function != nullptr;
}

}  // namespace

// The && chain stops at the first export that is missing and leaves the later fields as the caller
// set them.
bool FindExportsByName(HMODULE module, PluginExports* e) {
    return Resolve(module, "GetPluginDescription", &e->getPluginDescription) &&
           Resolve(module, "GetCommandCount", &e->getCommandCount) &&
           Resolve(module, "GetCommand", &e->getCommand) &&
           Resolve(module, "GetFormatVersion", &e->getFormatVersion);
}

bool FindExportsByOrdinal(HMODULE module, PluginExports* e) {
    return Resolve(module, MAKEINTRESOURCEA(4), &e->getPluginDescription) &&
           Resolve(module, MAKEINTRESOURCEA(2), &e->getCommandCount) &&
           Resolve(module, MAKEINTRESOURCEA(1), &e->getCommand) &&
           Resolve(module, MAKEINTRESOURCEA(3), &e->getFormatVersion);
}

std::string FullPath(const std::string& path) {
    // A full path as it is: the system's form would drop a trailing '.',
    // which keeps the loader from adding ".dll" to a name without one.
    const bool given = (path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) ||
                       path.compare(0, 2, "\\\\") == 0;
    if (given) return path;
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
    return length == 0 || length >= sizeof(full) ? path : std::string(full, length);
}

LoadStatus LoadPlugin(const char* given, LoadedPlugin* plugin, std::string* message) {
    const std::string full = FullPath(given);
    const char* path = full.c_str();
    wchar_t wide[MAX_PATH];
    // The file itself, by its full path; what it imports from the system
    // folder, its own folder and the program's, never the current folder nor
    // the PATH.
    OwnedModule module(
        MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH) == 0
            ? nullptr
            : LoadLibraryExW(wide, nullptr,
                             LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS));
    if (!module) {
        *message = std::string("cannot load plug-in ") + path + " (" +
                   WindowsErrorText(GetLastError()) + ")";
        return LoadStatus::ModuleMissing;
    }
    PluginExports byName = {};
    PluginExports byOrdinal = {};
    LoadStatus status = LoadStatus::Loaded;
    if (!FindExportsByName(module.get(), &byName) ||
        !FindExportsByOrdinal(module.get(), &byOrdinal)) {
        *message = std::string(path) + " lacks one of the four plug-in exports";
        status = LoadStatus::ExportMissing;
    } else if (std::memcmp(&byName, &byOrdinal, sizeof(byName)) != 0) {
        *message = std::string(path) + ": exports by name and by ordinal differ";
        status = LoadStatus::ExportsDisagree;
    }
    if (status == LoadStatus::Loaded) *plugin = {std::move(module), byName};
    return status;
}

std::string WindowsErrorText(DWORD code) {
    char text[512];
    // FORMAT_MESSAGE_IGNORE_INSERTS is needed because no insert arguments are passed: some system
    // messages hold %1 and the like.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof(text), nullptr);
    // System messages usually end in a full stop and CR LF. Cutting them lets the text stand
    // inside a longer sentence, such as the parentheses in LoadPlugin's message.
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                          text[length - 1] == ' ' || text[length - 1] == '.'))
        --length;
    const std::string number = "error " + std::to_string(code);
    return length == 0 ? number : number + ": " + std::string(text, length);
}

std::string ProgramPath() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    // GetModuleFileNameA returns the buffer's size when the path was cut short and 0 when it
    // failed; both give an empty string, never a partial path.
    return std::string(path, length < sizeof(path) ? length : 0);
}

const HostCommand* FindCommand(const PluginExports& exports, const char* name) {
    const int32_t count = exports.getCommandCount();
    for (int32_t i = 0; i < count; ++i) {
        const HostCommand* command = exports.getCommand(i);
        // Null records are skipped, but a record's name has to be a real string. The comparison is
        // case-sensitive, and of two records with the same name the lower index wins.
        if (command != nullptr && std::strcmp(command->name, name) == 0) return command;
    }
    return nullptr;
}

const HostCommand* FindCommand(const PluginModules& modules, const char* name) {
    for (const PluginModule& module : modules) {
        const HostCommand* command = FindCommand(module.exports, name);
        if (command != nullptr) return command;
    }
    return nullptr;
}

std::string CommandNames(const PluginModules& modules) {
    std::string names;
    for (const PluginModule& module : modules) {
        const int32_t count = module.exports.getCommandCount();
        for (int32_t i = 0; i < count; ++i) {
            const HostCommand* command = module.exports.getCommand(i);
            if (command != nullptr)
                names += (names.empty() ? "" : ", ") + std::string(command->name);
        }
    }
    return names;
}

CallOutcome CallHandler(HostHandler handler, const char* arguments) {
    // The whole buffer starts as guard bytes, not zeros. A handler that writes no NUL is therefore
    // noticed, since the buffer holds none of its own.
    unsigned char buffer[kHostResultBytes + kGuardBytes];
    std::memset(buffer, kGuardByte, sizeof(buffer));
    // In the order of the handler's parameters. The casts need 32-bit pointers, so this builds
    // only for a 32-bit target.
    const uint32_t pushed[2] = {reinterpret_cast<uint32_t>(arguments),
                                reinterpret_cast<uint32_t>(buffer)};
    CallOutcome outcome = {};
    outcome.returned = static_cast<int32_t>(
        MeasuredCall(reinterpret_cast<const void*>(handler), 2, pushed, &outcome.stackDelta));
    const void* nul = std::memchr(buffer, '\0', kHostResultBytes);
    outcome.terminated = nul != nullptr;
    // Without a NUL the text is all 24 bytes, so the assignment never reads into the guard. A
    // handler that writes 24 characters and then a NUL puts that NUL in buffer[24]: terminated and
    // guardIntact both come out false.
    outcome.text.assign(reinterpret_cast<const char*>(buffer),
                        nul ? static_cast<const unsigned char*>(nul) - buffer : kHostResultBytes);
    outcome.guardIntact = true;
    for (int i = kHostResultBytes; i < kHostResultBytes + kGuardBytes; ++i) {
        if (buffer[i] != kGuardByte) outcome.guardIntact = false;
    }
    return outcome;
}
