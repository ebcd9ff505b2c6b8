// The module's entry, and the stack protector's guard and failure handler in
// place of the compiler runtime's (libssp): that one seeds its guard through
// the crypto API as the module starts, loading bcrypt, crypt32 and rsaenh
// under the loader lock. This guard is seeded from what the process already
// has, before the C runtime's entry runs and so before any protected
// function can. This file is built without the stack protector (the guard
// changes under its functions).
#include <cstdint>

#include "platform/windows_api.h"

extern "C" {

// Read by every protected function on its way in and out. Not zero before
// it is seeded, so that a guard never seeded is no known value.
// The name is the compiler's, which the protected functions read.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
uintptr_t __stack_chk_guard = 0x5EED1E55u;

// The C runtime's entry, which starts the runtime and then calls DllMain.
BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved);

}  // extern "C"

namespace {

// What a process ends with when a guard was found overwritten: the code the
// system uses for it, so crash reports read it as such.
constexpr UINT kStackBufferOverrun = 0xC0000409u;

// A stack was overwritten: nothing of this process can be trusted to run
// on, not even an exception filter, so it ends here.
[[noreturn]] void EndProcess() {
    TerminateProcess(GetCurrentProcess(), kStackBufferOverrun);
    __builtin_trap();
}

// SplitMix64's finaliser: every bit of the seed moves about half the bits
// of the result.
uint64_t Mixed(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// From the moment (the performance counter and the system time), who
// loads the module (process and thread), and where the system put it and
// this thread's stack (both laid out at random).
uintptr_t NewGuard(HINSTANCE instance) {
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    FILETIME time = {};
    GetSystemTimeAsFileTime(&time);
    uint64_t seed = static_cast<uint64_t>(counter.QuadPart);
    seed = Mixed(seed ^ (uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime));
    seed = Mixed(seed ^ (uint64_t{GetCurrentProcessId()} << 32 | GetCurrentThreadId()));
    seed = Mixed(seed ^ reinterpret_cast<uintptr_t>(instance) ^
                 (uint64_t{reinterpret_cast<uintptr_t>(&counter)} << 32));
    const auto guard = static_cast<uintptr_t>(seed ^ (seed >> 32));
    // Zero is what an overrun of zeros would write over it.
    return guard != 0 ? guard : 0x5EED1E55u;
}

}  // namespace

extern "C" {

// The compiler's names, which protected and checked functions call.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
__attribute__((noreturn)) void __stack_chk_fail() { EndProcess(); }
// NOLINTNEXTLINE(bugprone-reserved-identifier)
__attribute__((noreturn)) void __chk_fail() { EndProcess(); }

// The entry the module is linked with: the guard is seeded once, as the
// module is mapped, then the C runtime's entry takes every notification.
BOOL WINAPI PixaloomModuleEntry(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) __stack_chk_guard = NewGuard(instance);
    return DllMainCRTStartup(instance, reason, reserved);
}

}  // extern "C"
