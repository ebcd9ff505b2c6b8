/*
 * Two handlers look for an image file's picture inside a window through one helper, which turns
 * the file into a template, searches the rectangle for it and writes the place. FindImage fixes
 * the origin, similarity and transparent colour; FindImageEx takes them from its arguments.
 */
#include "commands/conversions.h"
#include "commands/image/image_commands.h"
#include "commands/image/image_file.h"
#include "commands/image/pixaloom_image_commands.h"
#include "commands/run_command.h"
#include "imaging/image_template.h"
#include "imaging/window_area.h"

namespace {

void FindImageWith(const CommandArguments& a, int32_t origin, float similarity, int32_t transparent,
                   char* result) {
    ImageTemplate image;
    WindowMatch match;
    // The order matters: the search needs the template, and || skips it when the file could not be
    // read, so either failure ends in the same False.
    if (ReadImageTemplate(a.imagePath, transparent, &image) != ImageFileFault::None ||
        SearchWindowImage(WindowOf(a), a.rect, image, ToleranceFromSimilarity(similarity), origin,
                          PathRequest::ByScreenDepth, &match) != CaptureFault::None) {
        WriteFalse(result);
        return;
    }
    WritePoint(result, match.found ? match.x : -1, match.found ? match.y : -1);
}

}  // namespace

int32_t __cdecl FindImage(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        CommandArguments a;
        ReadArguments(kFindImageSpec, arguments, &a);
        // Even without a transparent colour, template pixels of alpha 0 are left out of the
        // comparison.
        FindImageWith(a, TopLeft, 1.0f, kNoTransparentColor, result);
    });
}

int32_t __cdecl FindImageEx(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        CommandArguments a;
        ReadArguments(kFindImageExSpec, arguments, &a);
        FindImageWith(a, a.startFrom, a.similarity, a.transparentColor, result);
    });
}
