#include "commands/find_color.h"

#include "commands/command_handler.h"
#include "commands/run_command.h"
#include "imaging/window_search.h"

CaptureFault FindColorInWindow(HWND window, int32_t left, int32_t top, int32_t right,
                               int32_t bottom, const char* colorText, int32_t origin,
                               float similarity, char* result) {
    WindowMatch match;
    const CaptureFault fault = SearchWindowColor(
        window, {left, top, right, bottom}, ParseHexColor(colorText),
        ToleranceFromSimilarity(similarity), origin, PixelPath::ByScreenDepth, &match);
    if (fault != CaptureFault::None) {
        WriteFalse(result);
        return fault;
    }
    // "No match" is -1|-1 as it is.
    WritePoint(result, match.found ? match.x : -1, match.found ? match.y : -1);
    return fault;
}

namespace {

// Fields: window handle, left, top, right, bottom, colour, start from, similarity.
constexpr int kFindFields = 8;

void FindWithFields(const ArgumentField* f, int32_t origin, float similarity, char* result) {
    FindColorInWindow(WindowFromField(f[0]), ParseDecimal(f[1].text), ParseDecimal(f[2].text),
                      ParseDecimal(f[3].text), ParseDecimal(f[4].text), f[5].text, origin,
                      similarity, result);
}

}  // namespace

int32_t __cdecl FindColor(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        ArgumentField fields[kFindFields] = {};
        SplitArguments(arguments, fields, kFindFields);
        FindWithFields(fields, TopLeft, 1.0f, result);
    });
}

int32_t __cdecl FindCenterColor(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        ArgumentField fields[kFindFields] = {};
        SplitArguments(arguments, fields, kFindFields);
        FindWithFields(fields, Center, 1.0f, result);
    });
}

int32_t __cdecl FindColorEx(const char* arguments, char* result) {
    return RunCommand(result, [&] {
        ArgumentField fields[kFindFields] = {};
        SplitArguments(arguments, fields, kFindFields);
        FindWithFields(fields, ParseDecimal(fields[6].text), ParseSimilarity(fields[7].text),
                       result);
    });
}
