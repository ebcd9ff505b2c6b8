// The scan benchmarks' pixels and jobs, the same natively and under Wine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/ratio_table.h"
#include "imaging/color_scan.h"
#include "tests/support/test_image.h"

struct ScanInput {
    std::string name;
    TestImage image;
    int32_t color;
    int32_t tolerance;
    // The bounds of channel 0 (blue), 1 (green) or 2 (red), unclamped.
    int32_t Low(int channel) const;
    int32_t High(int channel) const;
};

// 1920x1080 and 640x480, pixels of four bytes in rows top-down (as painted
// in place) and of three bottom-up (as converted), at tolerance 0 and 25, every pixel passing blue and
// green and failing red by one: no match anywhere, or a single match in the
// last row.
std::vector<ScanInput> MakeScanInputs();

// What a scan is measured against: a speed-up (its time over the scan's) or,
// for a floor, the scan's time over its time.
struct Measure {
    std::string heading;
    bool floor;
    std::function<void()> job;
};

// One row of the table: the scan the commands use on one input in one order.
struct ScanCase {
    std::string name;
    std::function<void()> scan;
    std::vector<Measure> against;
};

// Each order on each input against the reference scan, memchr and the SSE2
// byte search over the same bytes, then against what `more` adds for the
// input. The inputs must outlive the cases.
std::vector<ScanCase> MakeScanCases(
    const std::vector<ScanInput>& inputs,
    const std::function<std::vector<Measure>(const ScanInput&)>& more);

std::vector<std::string> HeadingsOf(const ScanCase& c);
RatioRow RatioRowOf(const ScanCase& c, double scanSeconds,
                    const std::vector<double>& againstSeconds);
