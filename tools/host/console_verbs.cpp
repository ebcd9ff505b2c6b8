#include "tools/host/console_verbs.h"

#include <cerrno>
#include <cstring>

#include "tools/example/example_window.h"
#include "tools/host/console_numbers.h"
#include "tools/host/exit_codes.h"
#include "tools/host/file_version.h"
#include "tools/host/script_line.h"
#include "tools/host/snapshot.h"
#include "tools/host/text_file.h"
#include "tools/host/window_check.h"
#include "tools/host/window_list.h"

namespace {

constexpr char kHandleStandIn[] = "<h>";

// What the C library says about the last failed file operation, if anything.
std::string FileErrorText() { return errno == 0 ? "" : std::string(": ") + std::strerror(errno); }

std::string CommandNames(const PluginExports& plugin) {
    std::string names;
    const int32_t count = plugin.getCommandCount();
    for (int32_t i = 0; i < count; ++i) {
        const HostCommand* command = plugin.getCommand(i);
        if (command != nullptr) names += (names.empty() ? "" : ", ") + std::string(command->name);
    }
    return names;
}

// Calls with `arguments` and prints the call with `shown` as its arguments.
int CallAndShow(const PluginExports& plugin, const std::string& name, const std::string& arguments,
                const std::string& shown, const std::string& where, std::ostream& out,
                std::ostream& err) {
    const HostCommand* command = FindCommand(plugin, name.c_str());
    if (command == nullptr) {
        err << where << "unknown command: " << name << " (names are case-sensitive; the plug-in has "
            << CommandNames(plugin) << ")\n";
        return kUnknownCommand;
    }
    const CallOutcome outcome = CallHandler(command->handler, arguments.c_str());
    out << name << "(" << shown << ") = " << outcome.text << "\n";
    if (!outcome.terminated || !outcome.guardIntact || outcome.stackDelta != -8) {
        err << where << "the handler broke the calling rules\n";
        return kCallFault;
    }
    return kOk;
}

// One script line: called, or skipped when it is no call. `handle`, when
// not empty, replaces every "<h>" of the arguments.
int RunLine(const PluginExports& plugin, const std::string& text, const std::string& handle,
            const std::string& where, std::ostream& out, std::ostream& err) {
    const ScriptLine line = ParseScriptLine(text);
    if (!line.problem.empty()) {
        err << where << line.problem << "\n";
        return kUsage;
    }
    if (!line.isCall) return kOk;
    std::string arguments = line.arguments;
    if (!handle.empty()) {
        for (size_t at = arguments.find(kHandleStandIn); at != std::string::npos;
             at = arguments.find(kHandleStandIn, at + handle.size()))
            arguments.replace(at, sizeof(kHandleStandIn) - 1, handle);
    }
    return CallAndShow(plugin, line.name, arguments, line.arguments, where, out, err);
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
    return CallAndShow(plugin, name, arguments, arguments, where, out, err);
}

int RunScript(const PluginExports& plugin, const std::string& script, const std::string& source,
              std::ostream& out, std::ostream& err) {
    const std::string text = WithoutByteOrderMark(script);
    size_t lineStart = 0;
    for (int number = 1; lineStart < text.size(); ++number) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        const int code = RunLine(plugin, text.substr(lineStart, lineEnd - lineStart), "",
                                 source + ":" + std::to_string(number) + ": ", out, err);
        if (code != kOk) return code;
        lineStart = lineEnd + 1;
    }
    return kOk;
}

int RunScriptFile(const PluginExports& plugin, const std::string& path, std::ostream& out,
                  std::ostream& err) {
    std::string script;
    errno = 0;
    if (!ReadWholeFile(path, &script)) {
        err << "cannot read " << path << FileErrorText() << "\n";
        return kFileFault;
    }
    return RunScript(plugin, script, path, out, err);
}

int RunExample(const PluginExports& plugin, std::istream& in, std::ostream& out,
               std::ostream& err) {
    UiThread ui;
    const ExampleScene scene = CreateExampleScene(ui);
    // Its client size as the commands read it, in the window's own pixels.
    WindowRow row;
    if (scene.window == nullptr || !ReadWindowRow(scene.window, &row)) {
        err << "cannot open the example window\n";
        return kCaptureFailed;
    }
    const std::string handle =
        DecimalHandleText(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(scene.window)));
    out << "Example window " << handle << ", client area " << row.clientSize.cx << " x "
        << row.clientSize.cy << "; <h> in a call stands for its handle.\n"
        << "One call a line, NAME(ARGS) or NAME ARGS, until the input ends.\n";
    out.flush();
    int first = kOk;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1) line = WithoutByteOrderMark(line);
        const int code =
            RunLine(plugin, line, handle, "line " + std::to_string(number) + ": ", out, err);
        out.flush();
        if (first == kOk) first = code;
    }
    return first;
}

int ListWindows(const std::string& titlePart, std::ostream& out) {
    out << WindowListText(VisibleTopLevelWindows(titlePart));
    return kOk;
}

int Snapshot(const SnapshotRequest& request, std::ostream& out, std::ostream& err) {
    RgbImage image;
    WindowRow row;
    CaptureFault fault = CaptureFault::None;
    // Both in the window's own pixels: the capture and the row each take its
    // DPI awareness.
    if (!SnapshotWindow(request.window, &image, &fault) || !ReadWindowRow(request.window, &row)) {
        if (fault == CaptureFault::None) fault = CaptureFault::NoWindow;  // gone meanwhile
        err << "cannot capture window " << request.handleText << ": " << CaptureFaultText(fault)
            << "\n";
        return kCaptureFailed;
    }
    const int64_t dx = row.clientOffset.x, dy = row.clientOffset.y;
    if (request.marked) MarkPixel(&image, request.mark[0] + dx, request.mark[1] + dy);
    std::string what = "window " + request.handleText;
    if (request.area != SnapshotArea::Window) {
        const int32_t client[4] = {0, 0, row.clientSize.cx, row.clientSize.cy};
        const int32_t* r = request.area == SnapshotArea::Client ? client : request.rect;
        image = CropImage(image, r[0] + dx, r[1] + dy, r[2] + dx, r[3] + dy);
        what = "client rectangle " + std::to_string(r[0]) + "," + std::to_string(r[1]) + "," +
               std::to_string(r[2]) + "," + std::to_string(r[3]) + " of " + what;
        if (image.width == 0) {
            err << "cannot cut the " << what << "\n";
            return kCaptureFailed;
        }
    }
    errno = 0;
    if (!WritePictureFile(request.path, image)) {
        err << "cannot write " << request.path << FileErrorText() << "\n";
        return kFileFault;
    }
    out << request.path << ": " << image.width << " x " << image.height << " pixels of " << what
        << "\n";
    if (IsAllBlack(image))
        err << "warning: the picture is all black: the window paints black there, or is drawn "
               "by the GPU (PixaloomConsole check "
            << request.handleText << " tells which)\n";
    return kOk;
}
