#include "commands/command_handler.h"
#include "commands/image/find_image_fields.h"
#include "commands/image/image_commands.h"
#include "commands/image/image_file.h"
#include "commands/run_command.h"
#include "imaging/image_template.h"
#include "imaging/window_area.h"

namespace {

void FindImageWithFields(const FindImageArguments& a, int32_t origin, float similarity,
                         int32_t transparent, char* result) {
    ImageTemplate image;
    WindowMatch match;
    if (ReadImageTemplate(a.path, transparent, &image) != ImageFileFault::None ||
        SearchWindowImage(WindowFromField(a.fields[0]),
                          {ParseDecimal(a.fields[1].text), ParseDecimal(a.fields[2].text),
                           ParseDecimal(a.fields[3].text), ParseDecimal(a.fields[4].text)},
                          image, ToleranceFromSimilarity(similarity), origin,
                          PixelPath::ByScreenDepth, &match) != CaptureFault::None) {
        WriteFalse(result);
        return;
    }
    WritePoint(result, match.found ? match.x : -1, match.found ? match.y : -1);
}

}  // namespace

int32_t __cdecl FindImage(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        FindImageArguments a;
        SplitFindImageArguments(arguments, kImageFileField + 1, &a);
        FindImageWithFields(a, TopLeft, 1.0f, kNoTransparentColor, result);
    });
}

int32_t __cdecl FindImageEx(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        FindImageArguments a;
        SplitFindImageArguments(arguments, kFindImageFields, &a);
        const char* transparent = a.fields[8].text;
        FindImageWithFields(
            a, ParseDecimal(a.fields[6].text), ParseSimilarity(a.fields[7].text),
            transparent[0] == '\0' ? kNoTransparentColor : ParseHexColor(transparent), result);
    });
}
