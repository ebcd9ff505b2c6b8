#include "commands/command_handler.h"
#include "commands/image/image_commands.h"
#include "commands/run_command.h"
#include "imaging/window_area.h"

namespace {

PixelRect RectFromFields(const ArgumentField* f) {
    return {ParseDecimal(f[1].text), ParseDecimal(f[2].text), ParseDecimal(f[3].text),
            ParseDecimal(f[4].text)};
}

}  // namespace

int32_t __cdecl CountColor(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        ArgumentField fields[7] =
            {};  // window handle, left, top, right, bottom, colour, similarity
        SplitArguments(arguments, fields, 7);
        int64_t count = 0;
        if (CountWindowColor(WindowFromField(fields[0]), RectFromFields(fields),
                             ParseHexColor(fields[5].text),
                             ToleranceFromSimilarity(ParseSimilarity(fields[6].text)),
                             PixelPath::ByScreenDepth, &count) == CaptureFault::None) {
            WriteCount(result, count);
        } else {
            WriteFalse(result);
        }
    });
}

int32_t __cdecl GetAreaChecksum(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        ArgumentField fields[5] = {};  // window handle, left, top, right, bottom
        SplitArguments(arguments, fields, 5);
        uint32_t crc = 0;
        if (WindowAreaChecksum(WindowFromField(fields[0]), RectFromFields(fields),
                               PixelPath::ByScreenDepth, &crc) == CaptureFault::None) {
            WriteChecksum(result, crc);
        } else {
            WriteFalse(result);
        }
    });
}
