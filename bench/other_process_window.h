// pixaloom_bench_window.exe beside the benchmarks: a window of another
// process for the inspector's benchmark, found by its title.
#pragma once

#include "platform/windows_api.h"

constexpr char kOtherProcessProgram[] = "pixaloom_bench_window.exe";
constexpr char kOtherProcessTitle[] = "Pixaloom benchmark: a window of another process";
// Sent to the window: answers its process's time on the processor so far, in
// milliseconds. Under Wine GetProcessTimes tells a process only its own.
constexpr UINT kOtherProcessCpuMs = WM_APP + 20;
