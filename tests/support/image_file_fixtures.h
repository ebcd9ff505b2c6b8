// Image files for the tests of the image module: small pictures in every
// BMP depth and row order and every PNG colour type and depth, written into
// a scratch folder.
#pragma once

#include <string>
#include <vector>

#include "platform/windows_api.h"
#include "tests/support/image_file_writer.h"
#include "tests/support/scratch_folder.h"

// Seven by five pixels of the given colours, each row in another order. With
// alpha by pixel, every fifth pixel is clear and the one after it half so;
// by colour, the first colour is clear and the second half so (a palette's
// alpha belongs to its entry).
enum class Alpha { Opaque, ByPixel, ByColor };
TestPicture PictureOf(const std::vector<int32_t>& colors, Alpha alpha = Alpha::Opaque);

// `count` grey levels, `step` apart from black; `count` colours, none alike.
std::vector<int32_t> Greys(int32_t count, int32_t step);
std::vector<int32_t> Colours(int32_t count);

struct ImageFileFixture {
    std::string name;
    std::string bytes;
    TestPicture picture;
};

// Every BMP depth in both row orders, every PNG colour type and depth, with
// and without alpha.
std::vector<ImageFileFixture> EveryImageFormat();

// The fixtures written into the folder, under these ANSI paths (a path for
// each, written or not).
std::vector<std::string> WriteFixtures(ScratchFolder* folder,
                                       const std::vector<ImageFileFixture>& fixtures);
