#include "commands/client_offset.h"
#include "commands/command_handler.h"
#include "commands/run_command.h"
#include "imaging/pixel_buffer.h"
#include "imaging/window_capture.h"

int32_t __cdecl GetPixelColor(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        ArgumentField fields[3] = {};  // window handle, x, y
        SplitArguments(arguments, fields, 3);
        const HWND window = WindowFromField(fields[0]);

        HBITMAP picture = CaptureWindow(window);
        if (picture == nullptr) return WriteFalse(result);
        // The window may vanish between the capture and this question: then
        // no pixel can be placed, and the answer is "False", not a colour.
        ClientOffset offset;
        int32_t color = 0;
        const bool read =
            GetClientOffset(window, &offset) &&
            ReadPixelColor(picture, AddWrapping(ParseDecimal(fields[1].text), offset.dx),
                           AddWrapping(ParseDecimal(fields[2].text), offset.dy), &color);
        DeleteObject(picture);
        if (read) {
            WriteColor(result, color);
        } else {
            WriteFalse(result);
        }
    });
}
