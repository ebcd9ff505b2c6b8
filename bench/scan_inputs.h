// The pixels the scan benchmarks run on, the same natively and under Wine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/color_scan.h"
#include "tests/support/test_image.h"

struct ScanInput {
    std::string name;
    TestImage image;
    int32_t color;
    int32_t tolerance;
    // The search target and its bounds in the layout OpenCV takes them:
    // blue, green, red.
    int32_t Low(int channel) const;
    int32_t High(int channel) const;
    size_t ByteCount() const;
};

// 1920x1080 and 640x480 at tolerance 0 and 25, every pixel passing blue and
// green and failing red by one: no match anywhere, or a single match in the
// last row.
std::vector<ScanInput> MakeScanInputs();

// A byte value that occurs nowhere in the input, for memchr to look for.
uint8_t AbsentByte(const ScanInput& input);

struct ScanOrder {
    const char* name;
    ScanResult (*scan)(const PixelSpan&, const ChannelWindow&);
    ScanResult (*reference)(const PixelSpan&, const ChannelWindow&);
};

extern const ScanOrder kScanOrders[2];
