// A test program whose cases crash, started by crash_test.cpp: no ctest
// test of its own.
#include <gtest/gtest.h>

#include "platform/windows_api.h"

namespace {

// Read at run time, so that the compiler can't see the write is through null.
int* volatile nowhere = nullptr;

TEST(CrashingCase, WritesThroughANullPointer) { *nowhere = 1; }

// Left to the system, as a crash of a program that a test starts is.
TEST(CrashingCase, WritesThroughANullPointerUnfiltered) {
    SetUnhandledExceptionFilter(nullptr);
    *nowhere = 1;
}

}  // namespace
