/*
 * Runs the console's entry on string streams in place of the process's own and returns its code
 * with both texts.
 */
#include "tests/support/console_here.h"

#include <sstream>

#include "tests/support/plugin_under_test.h"
#include "tools/host/verbs/console.h"

Outcome Console(const std::vector<std::string>& arguments, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunConsole(arguments, ProgramFolder() + "Pixaloom.dll", in, out, err);
    return {code, out.str(), err.str()};
}
