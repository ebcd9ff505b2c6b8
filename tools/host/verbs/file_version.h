// The version a program or DLL carries in its version resource.
#pragma once

#include <string>

// The FileVersion text, e.g. "1.0.0"; empty when the file has no version
// resource or can't be read.
std::string FileVersionText(const std::string& path);
