#include "commands/command_handler.h"
#include "commands/run_command.h"
#include "imaging/window_search.h"

int32_t __cdecl GetPixelColor(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        ArgumentField fields[3] = {};  // window handle, x, y
        SplitArguments(arguments, fields, 3);
        int32_t color = 0;
        if (ReadWindowPixel(WindowFromField(fields[0]), ParseDecimal(fields[1].text),
                            ParseDecimal(fields[2].text), PixelPath::ByScreenDepth,
                            &color) == CaptureFault::None) {
            WriteColor(result, color);
        } else {
            WriteFalse(result);
        }
    });
}
