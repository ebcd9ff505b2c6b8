// PixaloomConsole's subcommands, callable from tests as well. Each writes
// its results to `out` and its complaints to `err`, and returns its exit code.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "tools/host/plugin_host.h"

// Description, file version, format version and command table.
int PrintInfo(const PluginExports& plugin, const std::string& pluginPath, std::ostream& out);

// Calls one command as a host does and prints "NAME(ARGS) = RESULT".
// `where` goes before complaints, e.g. "script.txt:3: ".
int CallAndPrint(const PluginExports& plugin, const std::string& name,
                 const std::string& arguments, const std::string& where, std::ostream& out,
                 std::ostream& err);

// Calls the command of every line of `script` (see ParseScriptLine; a
// byte-order mark at the start is skipped), in order, and stops at the first
// line that fails; `source` names the script in complaints.
int RunScript(const PluginExports& plugin, const std::string& script, const std::string& source,
              std::ostream& out, std::ostream& err);
int RunScriptFile(const PluginExports& plugin, const std::string& path, std::ostream& out,
                  std::ostream& err);

// Opens the scripting guide's example window in this process, prints its
// handle, then calls the command of each line read from `in` until its end,
// "<h>" in the arguments standing for the handle, each printed as typed with
// its result. A line that fails is reported and the next one read; the exit
// code is that of the first failure.
int RunExample(const PluginExports& plugin, std::istream& in, std::ostream& out,
               std::ostream& err);

// The visible top-level windows whose title contains `titlePart` (WindowListText).
int ListWindows(const std::string& titlePart, std::ostream& out);

// Which part of the window's picture a snapshot writes.
enum class SnapshotArea { Window, Client, Rect };

struct SnapshotRequest {
    std::string handleText;  // as the user wrote it, for messages
    HWND window = nullptr;
    std::string path;        // ends in .png or .bmp
    SnapshotArea area = SnapshotArea::Window;
    int32_t rect[4] = {};    // left, top, right, bottom in client coordinates, for Rect
    bool marked = false;
    int32_t mark[2] = {};    // the client point that MarkPixel rings
};

// Writes what the commands see of the window (SnapshotWindow), or of a
// rectangle of its client coordinates, to the file (WritePictureFile).
int Snapshot(const SnapshotRequest& request, std::ostream& out, std::ostream& err);
