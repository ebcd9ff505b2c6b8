/*
 * Two handlers that reduce a window's rectangle to one number, a count of matching pixels or a
 * checksum. Each reads its arguments by its spec, has the imaging call fill a local, and writes
 * that local only when the call reports no fault.
 */
#include "commands/conversions.h"
#include "commands/image/image_commands.h"
#include "commands/image/pixaloom_image_commands.h"
#include "commands/run_command.h"
#include "imaging/window_area.h"

int32_t __cdecl CountColor(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        CommandArguments a;
        ReadArguments(kCountColorSpec, arguments, &a);
        int64_t count = 0;
        if (CountWindowColor(WindowOf(a), a.rect, a.color, ToleranceFromSimilarity(a.similarity),
                             PathRequest::ByScreenDepth, &count) == CaptureFault::None) {
            // A count of 0 is a valid answer and is written as a number, so callers can tell it
            // from False.
            WriteCount(result, count);
        } else {
            WriteFalse(result);
        }
    });
}

int32_t __cdecl GetAreaChecksum(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        CommandArguments a;
        ReadArguments(kGetAreaChecksumSpec, arguments, &a);
        uint32_t crc = 0;
        if (WindowAreaChecksum(WindowOf(a), a.rect, PathRequest::ByScreenDepth, &crc) ==
            CaptureFault::None) {
            WriteChecksum(result, crc);
        } else {
            WriteFalse(result);
        }
    });
}
