// A call as the inspector copies it, "NAME(ARGS) = ANSWER", taken apart and
// run again.
#pragma once

#include <string>

#include "tests/support/plugin_under_test.h"

// The answer the line says the call gives: the text after " = ".
std::string CopiedAnswer(const std::string& line);

// The line's call run through `module`'s handler as a host runs it: its
// answer; "(not a call)" when the line is none.
std::string RunCopiedCall(const PluginUnderTest& module, const std::string& line);
