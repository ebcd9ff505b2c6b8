// The pictures and jobs of the image search, the colour count and the
// checksum benchmarks, the same natively and under Wine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/scan_inputs.h"
#include "imaging/image_search.h"
#include "tests/support/test_image.h"

// A picture searched for a template it does not hold.
struct ImageSearchInput {
    std::string name;
    const TestImage* picture;
    ImageTemplate image;
    int32_t tolerance;
};

// Window-like pictures (a light background, panels of a dozen colours, some
// shaded, lines of dark text with grey edges): 1920x1080 and 3840x2160 of
// four-byte pixels, top-down, as painted in place, and 1920x1080 of three,
// bottom-up, as converted. And two pictures of the worst cases.
struct AreaPictures {
    std::vector<TestImage> windows;
    TestImage uniform;  // one colour all over
    TestImage checkerboard;
};

AreaPictures MakeAreaPictures();

// Templates of 16x16, 32x32 and 64x64 cut from another window-like picture
// where it holds none of them, searched exactly and at similarity 0.9.
std::vector<ImageSearchInput> MakeImageSearchInputs(const AreaPictures& pictures);

// Each search in the top-left order (the 32x32 ones in the centre order
// too) against the SSE2 byte search over the picture's bytes, the reference,
// and what `more` adds for the input. The inputs must outlive the cases.
std::vector<ScanCase> MakeImageSearchCases(
    const std::vector<ImageSearchInput>& inputs,
    const std::function<std::vector<Measure>(const ImageSearchInput&)>& more);

// The worst cases, 32x32 on 1920x1080 against the floor and the reference: a
// uniform picture and a template of its colour but for its last pixel; and
// a checkerboard picture and template, the template's last pixel turned, so
// that every other place is checked to its last pixel.
std::vector<ScanCase> MakeWorstImageSearchCases(const AreaPictures& pictures);

// CountColor at tolerance 25 over each window-like picture against the floor
// and the reference; PixelChecksum against the floor.
std::vector<ScanCase> MakeCountCases(const AreaPictures& pictures);
std::vector<ScanCase> MakeChecksumCases(const AreaPictures& pictures);
