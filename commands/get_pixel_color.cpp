/*
 * Answers with the colour of a single window pixel: the arguments are read by the command's spec,
 * the pixel at x, y is fetched, and its colour or False is written.
 */
#include "commands/command_handler.h"
#include "commands/pixaloom_commands.h"
#include "commands/run_command.h"
#include "imaging/window_search.h"

int32_t __cdecl GetPixelColor(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        CommandArguments a;
        ReadArguments(kGetPixelColorSpec, arguments, &a);
        int32_t color = 0;
        if (ReadWindowPixel(WindowOf(a), a.x, a.y, PathRequest::ByScreenDepth, &color) ==
            CaptureFault::None) {
            WriteColor(result, color);
        } else {
            WriteFalse(result);
        }
    });
}
