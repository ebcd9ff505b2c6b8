// The console's reading of its command line and of scripts: the input as
// command-line words (one a line) through the options and every
// subcommand's operands, and as a script's bytes through the decoding, the
// script lines, lint and the warnings about their arguments. Checked:
// nothing read or written out of bounds (the sanitizers), every refusal
// says so, and what is accepted keeps its promises, a snapshot's rectangle
// above all.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "tools/host/pictures/rgb_image.h"
#include "tools/host/scripts/argument_warnings.h"
#include "tools/host/scripts/script_line.h"
#include "tools/host/scripts/script_lint.h"
#include "tools/host/scripts/script_text.h"
#include "tools/host/verbs/console_numbers.h"
#include "tools/host/verbs/console_options.h"
#include "tools/host/verbs/exit_codes.h"

namespace {

// A cut larger than this is checked for its size only, not made.
constexpr uint64_t kMadeCutPixels = 1 << 16;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Either the code is kOk, or it is kUsage and the refusal was said.
void CheckRefusal(int code, const std::ostringstream& err) {
    FUZZ_CHECK(code == kOk || code == kUsage);
    FUZZ_CHECK((code == kOk) == err.str().empty());
    if (code != kOk) FUZZ_CHECK(err.str().compare(0, 17, "PixaloomConsole: ") == 0);
}

RgbImage SmallImage() {
    RgbImage image;
    image.width = 7;
    image.height = 5;
    image.rgb.assign(7 * 5 * 3, 0x5A);
    return image;
}

// A cut of these edges, and rings around a pixel at the same place: the
// image keeps its size, the cut has the size CropFits gives.
void CheckCutAndMark(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    uint64_t width = 0, height = 0;
    const bool fits = CropFits(left, top, right, bottom, &width, &height);
    FUZZ_CHECK(!fits || (width > 0 && height > 0 && width * height <= kMaxCropPixels));
    RgbImage image = SmallImage();
    MarkPixel(&image, left, top);
    FUZZ_CHECK(image.rgb.size() == 7 * 5 * 3);
    if (fits && width * height > kMadeCutPixels) return;
    const RgbImage cut = CropImage(image, left, top, right, bottom);
    FUZZ_CHECK(static_cast<uint64_t>(cut.width) == (fits ? width : 0));
    FUZZ_CHECK(static_cast<uint64_t>(cut.height) == (fits ? height : 0));
    FUZZ_CHECK(cut.rgb.size() == static_cast<size_t>(cut.width) * cut.height * 3);
}

void CheckCommandLine(const std::vector<std::string>& words) {
    std::ostringstream err;
    ConsoleOptions options;
    CheckRefusal(ParseConsoleOptions(words, &options, err), err);
    const size_t first = options.verbAt < words.size() ? options.verbAt + 1 : words.size();
    const Operands operands(words.begin() + first, words.end());

    std::ostringstream snapshotErr;
    SnapshotRequest request;
    const int snapshot = ParseSnapshotOperands(operands, &request, snapshotErr);
    CheckRefusal(snapshot, snapshotErr);
    if (snapshot == kOk && request.area == SnapshotArea::Rect) {
        const int32_t* r = request.rect;
        FUZZ_CHECK(CropFits(r[0], r[1], r[2], r[3]));
        // Moved by a client offset as large as a window's frame may be.
        CheckCutAndMark(int64_t{r[0]} + INT32_MIN, int64_t{r[1]} + INT32_MAX,
                        int64_t{r[2]} + INT32_MIN, int64_t{r[3]} + INT32_MAX);
    }
    if (snapshot == kOk) {
        uint32_t handle = 0;
        FUZZ_CHECK(ParseHandleText(request.handleText, &handle) && handle == request.handle);
    }

    std::ostringstream windowsErr;
    std::string titlePart;
    CheckRefusal(ParseWindowsOperands(operands, &titlePart, windowsErr), windowsErr);

    std::ostringstream runErr;
    RunRequest run;
    const int ran = ParseRunOperands(operands, &run, runErr);
    CheckRefusal(ran, runErr);
    if (ran == kOk) {
        uint32_t handle = 0;
        FUZZ_CHECK(run.handleText.empty() || ParseHandleText(run.handleText, &handle));
    }

    std::ostringstream callErr;
    ScriptLine call;
    const int called = ParseCallOperands(operands, &call, callErr);
    CheckRefusal(called, callErr);
    if (called == kOk) FUZZ_CHECK(call.isCall && call.problem.empty() && !call.name.empty());

    for (const std::string& word : words) {
        int32_t values[4];
        if (ParseIntegers(word, 4, values))
            CheckCutAndMark(values[0], values[1], values[2], values[3]);
        uint32_t handle = 0;
        if (ParseHandleText(word, &handle))
            FUZZ_CHECK(ParseHandleText(DecimalHandleText(handle), &handle));
    }
}

void CheckScript(const std::string& bytes) {
    std::string text;
    if (!DecodeScriptText(bytes, &text).empty()) return;
    FUZZ_CHECK(text.find('\0') == std::string::npos);
    // As a plug-in of one command would have lint check it.
    const LintReport report = LintScript(
        text, "s",
        [](const std::string& name, CalledCommand* command) {
            *command = KnownCommand(name, 3);
            return name == "GetPixelColor";
        },
        "GetPixelColor");
    for (const std::string& finding : report.findings) FUZZ_CHECK(finding.compare(0, 2, "s:") == 0);
    // A line of words, as example splits it: none empty unless quoted.
    for (const std::string& word : SplitWords(text))
        FUZZ_CHECK(!word.empty() || text.find('"') != std::string::npos);
    for (const std::string& line : Lines(text)) {
        const ScriptLine parsed = ParseScriptLine(line);
        FUZZ_CHECK(!(parsed.isCall && !parsed.problem.empty()));
        if (!parsed.isCall) continue;
        FUZZ_CHECK(!parsed.name.empty() && line.find(parsed.name) != std::string::npos);
        FUZZ_CHECK(line.find(parsed.arguments) != std::string::npos);
        if (parsed.expects)
            FUZZ_CHECK(!parsed.expected.empty() && AnswerMatches(parsed.expected, parsed.expected));
        // As the commands of both modules and a command of another plug-in
        // take them.
        for (const char* name :
             {parsed.name.c_str(), "GetPixelColor", "FindColorEx", "FindImageEx", "CountColor"}) {
            for (const std::string& warning :
                 ArgumentWarnings(KnownCommand(name, 8), parsed.arguments))
                FUZZ_CHECK(warning.compare(0, std::string(name).size() + 2,
                                           std::string(name) + ": ") == 0);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckCommandLine(Lines(input));
    CheckScript(input);
    return 0;
}
