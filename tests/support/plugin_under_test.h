// The real Pixaloom.dll, loaded through the console's own host code.
#pragma once

#include <string>

#include "tools/host/plugin_host.h"

// The folder of the running program, with a trailing backslash.
std::string ProgramFolder();

class PluginUnderTest {
public:
    explicit PluginUnderTest(const std::string& path = ProgramFolder() + "Pixaloom.dll");
    PluginUnderTest(const PluginUnderTest&) = delete;
    PluginUnderTest& operator=(const PluginUnderTest&) = delete;

    bool loaded() const { return static_cast<bool>(plugin_.module); }
    const std::string& error() const { return error_; }
    const PluginExports& exports() const { return plugin_.exports; }
    HMODULE module() const { return plugin_.module.get(); }

    // Calls the command of that name as a host does (fails the test when the
    // command is unknown).
    CallOutcome Call(const char* name, const std::string& arguments) const;

private:
    LoadedPlugin plugin_;
    std::string error_;
};

// The decimal text of a window handle, as scripts pass it.
std::string HandleText(HWND window);
