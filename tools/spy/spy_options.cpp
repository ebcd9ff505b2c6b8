/*
 * Holds the inspector's usage text and turns its command line into one SpyStart, accepting either
 * no argument or a single known word.
 */
#include "tools/spy/spy_options.h"

#include "tools/host/verbs/console_options.h"

const char kSpyUsage[] =
    "Usage: PixaloomSpy [--example]\n"
    "Shows, for the point under the mouse, the window's handle, class, title and\n"
    "program, the point in screen, window and client coordinates, and the colour\n"
    "there from the window's own picture (through Pixaloom.dll in its own folder)\n"
    "beside the screen's, with the calls to paste. Ctrl+Alt+F freezes the readout\n"
    "and follows the mouse again; Copy calls puts the calls on the clipboard; Save\n"
    "template writes the pixels around the point as a PNG file in the current\n"
    "folder, with the FindImage call that finds them.\n"
    "\n"
    "  --example   opens the scripting guide's example window too, in the\n"
    "              inspector's own process: under Wine the inspector reads only\n"
    "              windows of its own process\n"
    "  -h, --help  prints this and ends\n";

SpyStart ParseSpyOptions(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return SpyStart::Inspect;
    // Two or more arguments are refused even if each would do alone: "--example --help" gives
    // Refused, not Usage.
    if (arguments.size() > 1) return SpyStart::Refused;
    if (IsHelpWord(arguments[0])) return SpyStart::Usage;
    // The match is exact and case-sensitive, so "--Example" is refused.
    return arguments[0] == "--example" ? SpyStart::Example : SpyStart::Refused;
}
