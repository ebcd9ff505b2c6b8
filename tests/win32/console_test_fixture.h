// What the console's tests in this process share: the windows they read
// and what the console says before pointing to --help.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixture_window.h"

class ConsoleTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ui_ = new FixtureThread;
        // A bare popup: its picture is the pattern, 300 x 200, nothing else.
        pattern_ = ui_->Create({60, 80, 300, 200, -1, false});
        // Framed: the pattern in a client area of 120 x 90 inside the frame.
        framed_ = ui_->Create({420, 80, 120, 90});
    }
    static void TearDownTestSuite() {
        delete ui_;
        ui_ = nullptr;
    }
    static FixtureThread* ui_;
    static HWND pattern_, framed_;
};

std::string Refusal(const std::string& what);
