/*
 * Splits a copied call by searching the line: the first "(" ends the name and the last ") = " ends
 * the arguments, which may thus hold parentheses.
 */
#include "tests/support/copied_call.h"

std::string CopiedAnswer(const std::string& line) {
    const size_t at = line.rfind(" = ");
    return at == std::string::npos ? "" : line.substr(at + 3);
}

std::string RunCopiedCall(const PluginUnderTest& module, const std::string& line) {
    const size_t open = line.find('('), close = line.rfind(") = ");
    if (open == std::string::npos || close == std::string::npos || close < open)
        return "(not a call)";
    return module.Call(line.substr(0, open).c_str(), line.substr(open + 1, close - open - 1)).text;
}
