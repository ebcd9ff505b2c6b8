/*
 * Three handlers share one search: each reads its argument text by its own spec, then
 * FindColorWith searches the window and writes the answer. They differ in the origin and
 * similarity they pass on, fixed in FindColor and FindCenterColor and taken from the arguments in
 * FindColorEx.
 */
#include "commands/command_handler.h"
#include "commands/conversions.h"
#include "commands/pixaloom_commands.h"
#include "commands/run_command.h"
#include "imaging/window_search.h"

namespace {

// The rectangle searched for the colour: "x|y" in client coordinates,
// "-1|-1", or "False" for any fault.
void FindColorWith(const CommandArguments& a, int32_t origin, float similarity, char* result) {
    WindowMatch match;
    // Similarity 1.0 gives a tolerance of (1 - 1) * 255 = 0, an exact match; 0.5 gives 127.5, cut
    // to 127 per channel.
    if (SearchWindowColor(WindowOf(a), a.rect, a.color, ToleranceFromSimilarity(similarity), origin,
                          PathRequest::ByScreenDepth, &match) != CaptureFault::None) {
        WriteFalse(result);
        return;
    }
    // A colour not found is no fault, so match's coordinates are used only when found is set.
    WritePoint(result, match.found ? match.x : -1, match.found ? match.y : -1);
}

}  // namespace

int32_t __cdecl FindColor(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        CommandArguments a;
        ReadArguments(kFindColorSpec, arguments, &a);
        FindColorWith(a, TopLeft, 1.0f, result);
    });
}

int32_t __cdecl FindCenterColor(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        CommandArguments a;
        ReadArguments(kFindCenterColorSpec, arguments, &a);
        FindColorWith(a, Center, 1.0f, result);
    });
}

int32_t __cdecl FindColorEx(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        CommandArguments a;
        ReadArguments(kFindColorExSpec, arguments, &a);
        FindColorWith(a, a.startFrom, a.similarity, result);
    });
}
