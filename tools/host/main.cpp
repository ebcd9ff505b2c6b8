// PixaloomConsole: loads the plug-in like any host and lets a user query it,
// call its commands, find window handles and see what the commands see.
#include <iostream>
#include <string>
#include <vector>

#include "tools/host/console.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunConsole(arguments, DefaultPluginPath(), std::cin, std::cout, std::cerr);
}
