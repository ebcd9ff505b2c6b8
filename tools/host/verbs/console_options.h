// PixaloomConsole's command line read into plain records: the options, the
// operands of each subcommand, and what is said about a line that can't be
// carried out. No Windows types.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tools/host/scripts/script_line.h"

typedef std::vector<std::string> Operands;

// A command line that can't be carried out: what is wrong, then where help
// is. Returns kUsage.
int Refuse(std::ostream& err, const std::string& what);

std::string Joined(Operands::const_iterator first, Operands::const_iterator last);

// The options before the subcommand: --plugin DLL and --quiet, in any order.
struct ConsoleOptions {
    std::string pluginPath;
    bool quiet = false;  // no warnings about arguments
    size_t verbAt = 0;   // the subcommand's index in the arguments
};
int ParseConsoleOptions(const Operands& arguments, ConsoleOptions* options, std::ostream& err);

// -h, --help, /? and help all ask for the usage.
bool IsHelpWord(const std::string& word);

// Operands named `names`, one each: what is said when some are missing or
// there are more.
int CheckCount(const char* verb, const Operands& operands, const Operands& names,
               std::ostream& err);

int ParseWindowsOperands(const Operands& operands, std::string* titlePart, std::ostream& err);

// false, with what is wrong said, when `text` is no window handle.
bool ParseHandleOperand(const char* verb, const std::string& text, uint32_t* handle,
                        std::ostream& err);

// The words of a line typed into `example`, as a command line has them:
// blanks between words, double quotes around a word that holds blanks.
Operands SplitWords(const std::string& line);

// The operands of `run`: FILE, and --handle HANDLE, the window <h> stands for.
struct RunRequest {
    std::string path;
    std::string handleText;  // as written, decimal, signed or unsigned; empty: none given
};
int ParseRunOperands(const Operands& operands, RunRequest* request, std::ostream& err);

// The operands of `call`: one line, as a script holds it, split into words
// by the shell and joined again with single spaces, so that both
// `call NAME ARGS` and `call NAME(ARGS) = EXPECTED` (what the inspector
// copies) arrive as written.
int ParseCallOperands(const Operands& operands, ScriptLine* line, std::ostream& err);

// Which part of the window's picture a snapshot writes.
enum class SnapshotArea { Window, Client, Rect };

struct SnapshotRequest {
    std::string handleText;  // as the user wrote it, for messages
    uint32_t handle = 0;
    std::string path;  // ends in .png or .bmp
    SnapshotArea area = SnapshotArea::Window;
    int32_t rect[4] = {};  // left, top, right, bottom in client coordinates, for Rect;
                           // never empty, never more pixels than a cut holds
    bool marked = false;
    int32_t mark[2] = {};  // the client point that MarkPixel rings
};
int ParseSnapshotOperands(const Operands& operands, SnapshotRequest* request, std::ostream& err);
