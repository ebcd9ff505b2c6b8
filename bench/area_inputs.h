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

// A picture searched for a template.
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

// Templates cut from each picture itself, so made of its own colours: a
// present one where it was cut (found there or at an earlier place that
// holds the same pixels), an absent one with its last pixel turned into
// another of the picture's colours, farther than the tolerance from it, so
// that no place holds it (of 1x1, a colour near the picture's that it
// lacks). Of 1x1, 8x8, 32x32, 128x128 and 512x512 on the 1920x1080 picture
// of four-byte pixels, exact and at similarity 0.9.
std::vector<ImageSearchInput> MakeImageSearchInputs(const AreaPictures& pictures);

// Of 32x32 on each picture, absent, exact and at similarity 0.9.
std::vector<ImageSearchInput> MakeReferenceSearchInputs(const AreaPictures& pictures);

// Each search in the top-left order (those of 32x32 and 128x128 in the
// centre order too) against the SSE2 byte search over the picture's bytes,
// and what `more` adds for the input. The inputs must outlive the cases.
std::vector<ScanCase> MakeImageSearchCases(
    const std::vector<ImageSearchInput>& inputs,
    const std::function<std::vector<Measure>(const ImageSearchInput&)>& more);

// Each search in both orders against the floor and the reference.
std::vector<ScanCase> MakeReferenceSearchCases(const std::vector<ImageSearchInput>& inputs);

// The worst cases on 1920x1080 against the floor: a checkerboard of
// one-pixel squares and a 32x32 and a 128x128 template of it with its last
// pixel turned, so that every other place holds all but that pixel, exact
// and at tolerance 25; and a uniform picture and templates of its colour but
// for their last pixel.
std::vector<ScanCase> MakeWorstImageSearchCases(const AreaPictures& pictures);

// CountColor at tolerance 25 over each window-like picture against the floor
// and the reference; PixelChecksum against the floor.
std::vector<ScanCase> MakeCountCases(const AreaPictures& pictures);
std::vector<ScanCase> MakeChecksumCases(const AreaPictures& pictures);
