// PixaloomConsole's own entry, run in the test's process with the real
// plug-in beside it, where fixture windows paint themselves for it.
#pragma once

#include <string>
#include <vector>

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// The console with these command-line words, `input` as what `example` reads.
Outcome Console(const std::vector<std::string>& arguments, const std::string& input = "");
