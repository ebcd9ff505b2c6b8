// GoogleTest's main for the Windows test programs, with standard output in
// binary mode: ctest reads the list of cases (--gtest_list_tests) line by
// line, and msvcrt's text mode would leave a "\r" in every suite's name.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
