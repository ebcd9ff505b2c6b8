// PixaloomConsole: loads the plug-in like any host and lets a user query it,
// call its commands, find window handles and see what the commands see.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/windows_api.h"
#include "tools/host/verbs/console.h"

int main(int argc, char** argv) {
    // DLLs loaded by name, by the system's DLLs too, come from the program's
    // and the system's folders only, never from the current folder or the PATH.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    // Piped or redirected input is read byte for byte: in text mode the C
    // library ends it at the first 0x1A byte, which UTF-16 holds for many
    // characters. Typed at a console, Ctrl+Z still ends it.
    if (!_isatty(_fileno(stdin))) _setmode(_fileno(stdin), _O_BINARY);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunConsole(arguments, DefaultPluginPath(), std::cin, std::cout, std::cerr);
}
