/*
 * Loads a plug-in through the host code and calls its commands by name for tests.
 */
#include "tests/support/plugin_under_test.h"

#include <gtest/gtest.h>

std::string ProgramFolder() {
    std::string folder = ProgramPath();
    // Without a separator, npos + 1 wraps to 0 and the folder is empty.
    folder.resize(folder.find_last_of("\\/") + 1);
    return folder;
}

PluginUnderTest::PluginUnderTest(const std::string& path) {
    LoadPlugin(path.c_str(), &plugin_, &error_);
}

CallOutcome PluginUnderTest::Call(const char* name, const std::string& arguments) const {
    const HostCommand* command = FindCommand(plugin_.exports, name);
    if (command == nullptr) {
        // Marks the test failed without stopping it; the caller receives an empty outcome.
        ADD_FAILURE() << "no command " << name;
        return {};
    }
    return CallHandler(command->handler, arguments.c_str());
}

std::string HandleText(HWND window) {
    return std::to_string(static_cast<long long>(reinterpret_cast<intptr_t>(window)));
}
