#include "tools/host/console_verbs.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "tools/host/exit_codes.h"
#include "tools/host/file_version.h"
#include "tools/host/script_line.h"
#include "tools/host/snapshot.h"
#include "tools/host/text_file.h"
#include "tools/host/window_list.h"

namespace {

// A window handle as scripts write it: decimal digits and nothing else.
bool ParseHandle(const std::string& text, HWND* window) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || value > UINTPTR_MAX) return false;
    *window = reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
    return true;
}

}  // namespace

int PrintInfo(const PluginExports& plugin, const std::string& pluginPath, std::ostream& out) {
    const std::string version = FileVersionText(pluginPath);
    out << "description: " << plugin.getPluginDescription() << "\n";
    out << "file version: " << (version.empty() ? "none" : version) << "\n";
    out << "format version: " << plugin.getFormatVersion() << "\n";
    const int32_t count = plugin.getCommandCount();
    out << "commands: " << count << "\n";
    for (int32_t i = 0; i < count; ++i) {
        const HostCommand* c = plugin.getCommand(i);
        if (c == nullptr) continue;
        out << "  " << i << " " << c->name << " (" << c->argumentCount
            << " arguments): " << c->description << "\n";
    }
    return kOk;
}

int CallAndPrint(const PluginExports& plugin, const std::string& name,
                 const std::string& arguments, const std::string& where, std::ostream& out,
                 std::ostream& err) {
    const HostCommand* command = FindCommand(plugin, name.c_str());
    if (command == nullptr) {
        err << where << "unknown command: " << name << "\n";
        return kUnknownCommand;
    }
    const CallOutcome outcome = CallHandler(command->handler, arguments.c_str());
    out << name << "(" << arguments << ") = " << outcome.text << "\n";
    if (!outcome.terminated || !outcome.guardIntact || outcome.stackDelta != -8) {
        err << where << "the handler broke the calling rules\n";
        return kCallFault;
    }
    return kOk;
}

int RunScript(const PluginExports& plugin, const std::string& script, const std::string& source,
              std::ostream& out, std::ostream& err) {
    size_t lineStart = 0;
    for (int number = 1; lineStart < script.size(); ++number) {
        size_t lineEnd = script.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = script.size();
        const ScriptLine line = ParseScriptLine(script.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        if (!line.isCall) continue;
        const int code = CallAndPrint(plugin, line.name, line.arguments,
                                      source + ":" + std::to_string(number) + ": ", out, err);
        if (code != kOk) return code;
    }
    return kOk;
}

int RunScriptFile(const PluginExports& plugin, const std::string& path, std::ostream& out,
                  std::ostream& err) {
    std::string script;
    if (!ReadWholeFile(path, &script)) {
        err << "cannot read " << path << "\n";
        return kFileFault;
    }
    return RunScript(plugin, script, path, out, err);
}

int ListWindows(std::ostream& out) {
    out << WindowListText(VisibleTopLevelWindows());
    return kOk;
}

int Snapshot(const std::string& handleText, const std::string& path, std::ostream& out,
             std::ostream& err) {
    HWND window = nullptr;
    if (!ParseHandle(handleText, &window)) {
        err << "not a decimal window handle: " << handleText << "\n";
        return kUsage;
    }
    RgbImage image;
    if (!SnapshotWindow(window, &image)) {
        err << "cannot capture window " << handleText << "\n";
        return kCaptureFailed;
    }
    if (!WritePictureFile(path, image)) {
        err << "cannot write " << path << "\n";
        return kFileFault;
    }
    out << path << ": " << image.width << " x " << image.height << " pixels of window "
        << handleText << "\n";
    return kOk;
}
