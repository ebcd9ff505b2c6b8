/*
 * Prints the modules' details, lints a script, lists windows, writes window pictures and tests the
 * output stream, leaving the reading, capturing and checking to the helpers it calls. The
 * functions share no state: they take what they need as arguments and hand back an exit code. The
 * two that deal with files stop at the first step that fails, so a later step can count on the
 * earlier ones. The printing functions don't test their writes; CheckOutput does that for the
 * stream as a whole, so it belongs after the last of them.
 */
#include "tools/host/verbs/console_verbs.h"

#include <cerrno>

#include "tools/host/pictures/picture_file.h"
#include "tools/host/pictures/snapshot.h"
#include "tools/host/scripts/script_lint.h"
#include "tools/host/scripts/script_text.h"
#include "tools/host/scripts/text_file.h"
#include "tools/host/verbs/exit_codes.h"
#include "tools/host/verbs/file_version.h"
#include "tools/host/windows/window_list.h"

int PrintInfo(const PluginModules& modules, std::ostream& out) {
    for (const PluginModule& module : modules) {
        if (modules.size() > 1) {
            const size_t slash = module.path.find_last_of("\\/");
            // The first module is told by its address, which works because the loop holds a
            // reference into the vector and not a copy. A path without a slash is shown whole.
            out << (&module == &modules[0] ? "" : "\n")
                << "plug-in: " << module.path.substr(slash == std::string::npos ? 0 : slash + 1)
                << "\n";
        }
        const PluginExports& plugin = module.exports;
        const std::string version = FileVersionText(module.path);
        out << "description: " << plugin.getPluginDescription() << "\n";
        out << "file version: " << (version.empty() ? "none" : version) << "\n";
        out << "format version: " << plugin.getFormatVersion() << "\n";
        const int32_t count = plugin.getCommandCount();
        out << "commands: " << count << "\n";
        for (int32_t i = 0; i < count; ++i) {
            const HostCommand* c = plugin.getCommand(i);
            // A null entry is skipped but keeps its number, so the rows can be fewer than the
            // count printed above them.
            if (c == nullptr) continue;
            out << "  " << i << " " << c->name << " (" << c->argumentCount
                << " arguments): " << c->description << "\n";
        }
    }
    return kOk;
}

int LintScriptFile(const PluginModules& modules, const std::string& path, std::ostream& out,
                   std::ostream& err) {
    std::string script, text;
    // Library calls that succeed don't reset errno, so an older error could otherwise be reported
    // as this file's.
    errno = 0;
    if (!ReadWholeFile(path, &script)) {
        err << "cannot read " << path << FileErrorText() << "\n";
        return kFileFault;
    }
    const std::string problem = DecodeScriptText(script, &text);
    if (!problem.empty()) {
        err << "cannot read " << path << ": " << problem << "\n";
        return kFileFault;
    }
    // Holds the modules by reference, so it must not outlive this call. For an unknown name it
    // returns false and leaves *called as it was.
    const CommandLookup lookup = [&modules](const std::string& name, CalledCommand* called) {
        const HostCommand* command = FindCommand(modules, name.c_str());
        if (command != nullptr) *called = KnownCommand(name, command->argumentCount);
        return command != nullptr;
    };
    const LintReport report = LintScript(text, path, lookup, CommandNames(modules));
    for (const std::string& finding : report.findings) out << finding << "\n";
    const size_t found = report.findings.size();
    // One call without findings reads "1 call, no findings"; three calls with one finding read "3
    // calls, 1 finding".
    out << path << ": " << report.calls << (report.calls == 1 ? " call, " : " calls, ")
        << (found == 0 ? "no" : std::to_string(found))
        << (found == 1 ? " finding\n" : " findings\n");
    return found == 0 ? kOk : kLintFindings;
}

// A write that failed earlier leaves the stream in its failed state, and flush returns that same
// stream, so the one test catches both earlier failures and text still waiting in the buffer.
int CheckOutput(std::ostream& out, std::ostream& err) {
    errno = 0;
    if (out.flush()) return kOk;
    err << "PixaloomConsole: the output could not be written (closed, or its disk full)"
        << FileErrorText() << "\n";
    return kOutputFault;
}

int ListWindows(const std::string& titlePart, std::ostream& out) {
    out << WindowListText(VisibleTopLevelWindows(titlePart));
    return kOk;
}

int Snapshot(const SnapshotRequest& request, std::ostream& out, std::ostream& err) {
    // Tested before the window is touched, so a refused name costs no capture.
    const std::string device = DeviceNameOf(request.path);
    if (!device.empty()) {
        err << "cannot write " << request.path << ": " << device
            << " names a device on Windows, not a file; choose another name\n";
        return kFileFault;
    }
    const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(request.handle));
    WindowSnapshot shot;
    const CaptureFault fault = SnapshotWindow(window, &shot);
    if (fault != CaptureFault::None) {
        err << "cannot capture window " << request.handleText << ": " << CaptureFaultText(fault)
            << "\n";
        return ExitCodeOf(fault);
    }
    RgbImage& image = shot.image;
    // By the picture's own client offset, in the window's own pixels.
    if (request.marked) {
        // Marked before the cut: the offset belongs to the whole picture and would no longer fit a
        // cropped one.
        const PixelPoint mark =
            ToPicture(shot.offset, PixelPoint{request.mark[0], request.mark[1]});
        MarkPixel(&image, mark.x, mark.y);
    }
    std::string what = "window " + request.handleText;
    if (request.area != SnapshotArea::Window) {
        // For a client area of 640 x 480 this is 0,0,640,480. It is declared outside the choice
        // below because r points into it.
        const int32_t client[4] = {0, 0, shot.clientWidth, shot.clientHeight};
        const int32_t* r = request.area == SnapshotArea::Client ? client : request.rect;
        const WideRect cut = ToPictureWide(shot.offset, {r[0], r[1], r[2], r[3]});
        image = CropImage(image, cut.left, cut.top, cut.right, cut.bottom);
        // Reworded before the test, so that the complaint and the final line both name the
        // rectangle.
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
    // Only a warning: the file is written by now and the code stays kOk. It judges the picture as
    // cut, not the whole window.
    if (IsAllBlack(image))
        err << "warning: the picture is all black: the window paints black there, or is drawn "
               "by the GPU (PixaloomConsole check "
            << request.handleText << " tells which)\n";
    return kOk;
}
