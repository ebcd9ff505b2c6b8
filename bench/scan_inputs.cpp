/*
 * Fills pictures with near misses of one colour and builds the timing jobs that run over them.
 * MakeScanInputs owns the pixels, MakeScanCases wraps them in closures that point into those
 * pixels, and once the caller has timed the closures, RatioRowOf and HeadingsOf give a table row
 * and its column titles. Times, ratios and headings are matched by position in `against` alone.
 */
#include "bench/scan_inputs.h"

#include <cstring>

#include "bench/byte_search_sse2.h"
#include "tests/support/scan_kernels.h"

namespace {

constexpr int32_t kTarget = 0x406080;  // blue 0x40, green 0x60, red 0x80

ScanInput MakeInput(int32_t width, int32_t height, int32_t pixelBytes, int32_t tolerance,
                    bool lastRowMatch) {
    ScanInput input = {
        std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(pixelBytes) +
            "-byte t=" + std::to_string(tolerance) + (lastRowMatch ? " last row" : " no match"),
        TestImage(width, height, 0, 0, pixelBytes, pixelBytes == 4), kTarget, tolerance};
    // At tolerance 25 this adds 26 to red: 0x80 becomes 0x9A, one over the bound 0x99, with no
    // carry into green. The fill must come before the match is set, or it would erase it.
    input.image.Fill(kTarget + tolerance + 1);  // red one beyond its bound
    if (lastRowMatch) input.image.Set(width / 3, height - 1, kTarget);
    return input;
}

// A byte value that occurs nowhere in the input, for the byte searches.
uint8_t AbsentByte(const ScanInput& input) {
    bool seen[256] = {};
    const uint8_t* bytes = input.image.memory();
    for (size_t i = 0; i < input.image.memorySize(); ++i) seen[bytes[i]] = true;
    int value = 0;
    while (value < 255 && seen[value]) ++value;
    return static_cast<uint8_t>(value);
}

// Results go here so that no job's work can be optimised away.
volatile intptr_t sink;

}  // namespace

int32_t ScanInput::Low(int channel) const {
    // Channel 0 shifts by 16, channel 2 by 0. For the target at tolerance 25, Low(0) is 64 - 25 =
    // 39.
    return ((color >> (16 - 8 * channel)) & 0xFF) - tolerance;
}

int32_t ScanInput::High(int channel) const {
    return ((color >> (16 - 8 * channel)) & 0xFF) + tolerance;
}

std::vector<ScanInput> MakeScanInputs() {
    std::vector<ScanInput> inputs;
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{640, 480}})
        for (int32_t pixelBytes : {4, 3})
            for (bool lastRowMatch : {false, true})
                for (int32_t tolerance : {0, 25})
                    inputs.push_back(MakeInput(width, height, pixelBytes, tolerance, lastRowMatch));
    return inputs;
}

std::vector<ScanCase> MakeScanCases(
    const std::vector<ScanInput>& inputs,
    const std::function<std::vector<Measure>(const ScanInput&)>& more) {
    std::vector<ScanCase> cases;
    for (const ScanInput& in : inputs) {
        const PixelSpan span = in.image.Span();
        const ChannelWindow window = MakeChannelWindow(in.color, in.tolerance);
        const CenterPoint center = CenterOf(span);
        const uint8_t* memory = in.image.memory();
        const size_t bytes = in.image.memorySize();
        // A byte that is not there makes both byte searches run to the end of the memory.
        const uint8_t absent = AbsentByte(in);
        for (const KernelPair& order : kDispatchedScans) {
            auto scan = order.scan;
            auto reference = order.reference;
            // The jobs run after this loop has ended, so they capture its locals by value.
            ScanCase c = {
                std::string(order.name) + " " + in.name,
                [=] { sink = scan(span, window, center).x; },
                {{"reference / scan", false, [=] { sink = reference(span, window, center).x; }},
                 {"scan / memchr", true,
                  [=] { sink = std::memchr(memory, absent, bytes) != nullptr; }},
                 {"scan / SSE2 byte search", true,
                  [=] { sink = ContainsByteSse2(memory, bytes, absent); }}}};
            // `more` is called anew for each order, so its measures can be moved out.
            for (Measure& m : more(in)) c.against.push_back(std::move(m));
            cases.push_back(std::move(c));
        }
    }
    return cases;
}

std::vector<std::string> HeadingsOf(const ScanCase& c) {
    std::vector<std::string> headings;
    for (const Measure& m : c.against) headings.push_back(m.heading);
    return headings;
}

RatioRow RatioRowOf(const ScanCase& c, double scanSeconds,
                    const std::vector<double>& againstSeconds) {
    RatioRow row = {c.name, {}};
    for (size_t i = 0; i < c.against.size(); ++i) {
        // Both forms read as a multiple: a reference of 12 ms against a scan of 3 ms gives 4, and
        // that scan against a floor of 1.5 ms gives 2. `againstSeconds` needs an entry for each
        // measure.
        row.ratios.push_back(c.against[i].floor ? scanSeconds / againstSeconds[i]
                                                : againstSeconds[i] / scanSeconds);
    }
    return row;
}
