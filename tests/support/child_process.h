// The one way tests and benchmarks start a program: a process of its own,
// its standard streams given or left alone, given back by its owner.
#pragma once

#include <string>

#include "imaging/win32_owners.h"
#include "platform/windows_api.h"

// What a started program's standard streams are, each inherited from here;
// a null stream is none.
struct ChildStreams {
    HANDLE in = nullptr;
    HANDLE out = nullptr;
    HANDLE err = nullptr;
};

// Starts the command line (its program looked for beside the running one
// first), with `streams` when given (else it inherits nothing), and gives
// back its process, with its id in *processId when asked for; null when it
// did not start.
OwnedHandle StartProgram(std::string commandLine, const ChildStreams* streams = nullptr,
                         DWORD* processId = nullptr);
