/*
 * Picks a random pixel and command, and takes the expected answer from the pattern itself instead
 * of asking the plug-in. All choices come from the caller's generator in a fixed order, so the
 * same seed and window give the same calls.
 */
#include "tests/support/planned_call.h"

#include "tests/support/hex_text.h"
#include "tests/support/plugin_under_test.h"
#include "tools/example/painted_window.h"

namespace {

// No pattern pixel has a blue byte above 0x4F.
constexpr int32_t kAbsentColor = 0x7F7F7F;

// `bound` must be above zero; results run from 0 to bound - 1.
int32_t Below(std::mt19937& random, int32_t bound) {
    return static_cast<int32_t>(random() % static_cast<uint32_t>(bound));
}

}  // namespace

PlannedCall PlanCall(std::mt19937& random, HWND window, int32_t clientWidth, int32_t clientHeight) {
    const int32_t x = Below(random, clientWidth);
    const int32_t y = Below(random, clientHeight);
    const std::string h = HandleText(window);
    const int kind = Below(random, 4);
    if (kind == 0) {
        return {"GetPixelColor", h + "," + std::to_string(x) + "," + std::to_string(y),
                ColorText(PatternColor(x, y))};
    }
    // A rectangle around (x, y), reaching into the frame now and then.
    const int32_t left = x - Below(random, 12), top = y - Below(random, 12);
    // The extra 1 keeps (x, y) inside even when the random part is 0 and the right and bottom
    // edges are exclusive.
    const int32_t right = x + 1 + Below(random, 12), bottom = y + 1 + Below(random, 12);
    // About one search in eight looks for the absent colour and expects "-1|-1".
    const bool absent = Below(random, 8) == 0;
    std::string arguments = h + "," + std::to_string(left) + "," + std::to_string(top) + "," +
                            std::to_string(right) + "," + std::to_string(bottom) + "," +
                            ColorText(absent ? kAbsentColor : PatternColor(x, y));
    const char* command = kind == 1 ? "FindColor" : kind == 2 ? "FindCenterColor" : "FindColorEx";
    if (kind == 3) arguments += Below(random, 2) ? ",1,1.0" : ",0,1";
    return {command, arguments, absent ? "-1|-1" : PointText(x, y)};
}
