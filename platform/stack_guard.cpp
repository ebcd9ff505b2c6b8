// Built without the stack protector: the guard changes under its functions.
#include "platform/stack_guard.h"

#include <cstdint>

extern "C" {

// Not zero before it is seeded, so that a guard never seeded is no known
// value. The name is the compiler's, which the protected functions read.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
uintptr_t __stack_chk_guard = 0x5EED1E55u;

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

}  // namespace

void SeedStackGuard(HINSTANCE module) {
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    FILETIME time = {};
    GetSystemTimeAsFileTime(&time);
    uint64_t seed = static_cast<uint64_t>(counter.QuadPart);
    seed = Mixed(seed ^ (uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime));
    seed = Mixed(seed ^ (uint64_t{GetCurrentProcessId()} << 32 | GetCurrentThreadId()));
    seed = Mixed(seed ^ reinterpret_cast<uintptr_t>(module) ^
                 (uint64_t{reinterpret_cast<uintptr_t>(&counter)} << 32));
    const auto guard = static_cast<uintptr_t>(seed ^ (seed >> 32));
    // Zero is what an overrun of zeros would write over it.
    __stack_chk_guard = guard != 0 ? guard : 0x5EED1E55u;
}

extern "C" {

// The compiler's names, which protected and checked functions call.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
__attribute__((noreturn)) void __stack_chk_fail() { EndProcess(); }
// NOLINTNEXTLINE(bugprone-reserved-identifier)
__attribute__((noreturn)) void __chk_fail() { EndProcess(); }

}  // extern "C"

#ifdef PIXALOOM_SEED_AS_THE_PROGRAM_STARTS
namespace {

// Before the program's static objects are made (the first of the
// constructors), with nothing of the program's on the stack yet.
__attribute__((constructor(101))) void SeedAsTheProgramStarts() {
    SeedStackGuard(GetModuleHandleW(nullptr));
}

}  // namespace
#endif
