// Argument text as a host may send it, through the splitter and every
// conversion the handlers make of the fields, checked against plain models
// built on the C library.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "commands/argument_splitter.h"
#include "commands/command_arguments.h"
#include "commands/conversions.h"
#include "fuzz/fuzz_check.h"
#include "imaging/color_scan.h"
#include "imaging/image_template.h"

namespace {

constexpr unsigned char kMarker = 0xA5;  // neither NUL nor anything a field holds
constexpr int kGuardFields = 2;          // before and after the destinations

// The format in terms of std::string: field i of the text, cut to lengths[i]
// characters, or nothing for a field that the text does not reach.
std::vector<std::optional<std::string>> ModelSplit(const std::string& text,
                                                   const std::vector<size_t>& lengths) {
    const int count = static_cast<int>(lengths.size());
    std::vector<std::optional<std::string>> fields(count);
    size_t p = 0;
    for (int i = 0; i < count; ++i) {
        char delimiter = ',';
        if (p < text.size() && (text[p] == '"' || text[p] == ',')) {
            if (text[p] == '"') delimiter = '"';
            ++p;
        }
        const size_t d = text.find(delimiter, p);
        const size_t end = d == std::string::npos ? text.size() : d;
        fields[i] = text.substr(p, end - p).substr(0, lengths[i]);
        if (d == std::string::npos) break;
        p = (text[d] == '"' && d + 1 < text.size() && text[d + 1] == ',') ? d + 2 : d + 1;
    }
    return fields;
}

bool AllMarker(const ArgumentField& field) {
    for (unsigned char c : field.text) {
        if (c != kMarker) return false;
    }
    return true;
}

// Splits into `count` fields between guard fields, all pre-filled with the
// marker, and checks every byte against the model. Returns the fields as the
// handlers would see them (cleared first, as the handlers clear theirs).
std::vector<ArgumentField> SplitChecked(const std::string& text, int count) {
    std::vector<ArgumentField> guarded(count + 2 * kGuardFields);
    std::memset(guarded.data(), kMarker, guarded.size() * sizeof(ArgumentField));
    ArgumentField* fields = guarded.data() + kGuardFields;
    SplitArguments(text.c_str(), fields, count);

    for (int g = 0; g < kGuardFields; ++g) {
        FUZZ_CHECK(AllMarker(guarded[g]));
        FUZZ_CHECK(AllMarker(guarded[kGuardFields + count + g]));
    }
    const std::vector<std::optional<std::string>> expected =
        ModelSplit(text, std::vector<size_t>(count, kArgumentFieldLength));
    std::vector<ArgumentField> asHandlersSeeThem(count);
    for (int i = 0; i < count; ++i) {
        if (!expected[i]) {
            FUZZ_CHECK(AllMarker(fields[i]));
            asHandlersSeeThem[i] = {};
            continue;
        }
        const void* nul = std::memchr(fields[i].text, '\0', sizeof(fields[i].text));
        FUZZ_CHECK(nul != nullptr);
        FUZZ_CHECK(*expected[i] == fields[i].text);
        asHandlersSeeThem[i] = fields[i];
    }
    return asHandlersSeeThem;
}

bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// The record a handler receives: each member of a field's kind as the
// conversion of that field as the model cuts it (to 15 characters, the path
// to its slot), an empty field where the text does not reach.
void CheckArguments(const CommandSpec& spec, const std::string& text) {
    CommandArguments a;
    ReadArguments(spec, text.c_str(), &a);
    std::vector<size_t> lengths(spec.fieldCount, kArgumentFieldLength);
    const int path = FieldIndex(spec, FieldKind::ImagePath);
    if (path >= 0) lengths[path] = kImagePathSlotBytes - 1;
    const std::vector<std::optional<std::string>> fields = ModelSplit(text, lengths);
    for (int i = 0; i < spec.fieldCount; ++i) {
        const char* f = fields[i] ? fields[i]->c_str() : "";
        switch (spec.fields[i].kind) {
            case FieldKind::Window:
                FUZZ_CHECK(a.window == static_cast<uint32_t>(ParseDecimal(f)));
                break;
            case FieldKind::X:
                FUZZ_CHECK(a.x == ParseDecimal(f));
                break;
            case FieldKind::Y:
                FUZZ_CHECK(a.y == ParseDecimal(f));
                break;
            case FieldKind::Left:
                FUZZ_CHECK(a.rect.left == ParseDecimal(f));
                break;
            case FieldKind::Top:
                FUZZ_CHECK(a.rect.top == ParseDecimal(f));
                break;
            case FieldKind::Right:
                FUZZ_CHECK(a.rect.right == ParseDecimal(f));
                break;
            case FieldKind::Bottom:
                FUZZ_CHECK(a.rect.bottom == ParseDecimal(f));
                break;
            case FieldKind::Color:
                FUZZ_CHECK(a.color == ParseHexColor(f));
                break;
            case FieldKind::StartFrom:
                FUZZ_CHECK(a.startFrom == ParseDecimal(f));
                break;
            case FieldKind::Similarity:
                FUZZ_CHECK(SameFloat(a.similarity, ParseSimilarity(f)));
                break;
            case FieldKind::ImagePath:
                FUZZ_CHECK(std::memchr(a.imagePath, '\0', sizeof(a.imagePath)) != nullptr);
                FUZZ_CHECK(std::string(f) == a.imagePath);
                break;
            case FieldKind::TransparentColor:
                FUZZ_CHECK(a.transparentColor ==
                           (f[0] == '\0' ? kNoTransparentColor : ParseHexColor(f)));
                break;
            case FieldKind::Checksum:
                FUZZ_CHECK(a.checksum == ParseChecksum(f));
                break;
            case FieldKind::Milliseconds:
                FUZZ_CHECK(a.milliseconds == ParseDecimal(f));
                break;
        }
    }
    // A path longer than any taken stays so once cut to its slot.
    if (path >= 0 && fields[path]) {
        const std::string whole =
            ModelSplit(text, std::vector<size_t>(spec.fieldCount, std::string::npos))[path].value();
        FUZZ_CHECK((whole.size() > kMaxImagePathBytes) ==
                   (std::strlen(a.imagePath) > kMaxImagePathBytes));
    }
}

// Digits at most 18, so strtoll never saturates; then wrapped to 32 bits.
int32_t ModelDecimal(const char* text) {
    return static_cast<int32_t>(static_cast<uint32_t>(std::strtoll(text, nullptr, 10)));
}

// strtoll saturates at 64 bits, and clamping that to 32 bits clamps the value.
int32_t ModelHexColor(const char* text) {
    const long long value = std::strtoll(text, nullptr, 16);
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number at the start of the text, as far as the plain decimal
// form reaches (no "inf", "nan" or hexadecimal forms), and its digit count.
std::string DecimalPrefix(const char* text, int* digits) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    if (*p == '+' || *p == '-') ++p;
    *digits = 0;
    for (; IsDigit(*p); ++p) ++*digits;
    if (*p == '.') {
        for (++p; IsDigit(*p); ++p) ++*digits;
    }
    if (*digits == 0) return std::string();
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (IsDigit(*q)) {
            while (IsDigit(*q)) ++q;
            p = q;
        }
    }
    return std::string(text, p);
}

// strtod is correctly rounded; the double is then rounded to float.
float ModelSimilarity(const std::string& prefix) {
    return static_cast<float>(std::strtod(prefix.c_str(), nullptr));
}

int32_t ModelTolerance(float similarity) {
    const double t = (1.0 - static_cast<double>(similarity)) * 255.0;
    if (std::isnan(t) || t <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    if (t >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(static_cast<int64_t>(std::trunc(t)));
}

// Where a reading stopped is where the C library's stopped, and without a
// number there is none.
void CheckStop(const char* text, const Reading& reading, const char* end) {
    if (end == text) {
        FUZZ_CHECK(reading.why == ReadingEnd::NoNumber);
        return;
    }
    FUZZ_CHECK(reading.stop == static_cast<size_t>(end - text));
    FUZZ_CHECK(reading.why == (*end == '\0' ? ReadingEnd::TextEnd : ReadingEnd::Character));
}

void CheckDecimal(const char* text) {
    size_t digits = 0;
    for (const char* p = text; *p != '\0'; ++p) digits += IsDigit(*p);
    Reading reading;
    const int32_t value = ParseDecimal(text, &reading);
    FUZZ_CHECK(value == ParseDecimal(text));
    if (digits > 18) return;
    FUZZ_CHECK(value == ModelDecimal(text));
    char* end = nullptr;
    FUZZ_CHECK(reading.whole == std::strtoll(text, &end, 10));
    CheckStop(text, reading, end);
}

void CheckHexColor(const char* text) {
    Reading reading;
    const int32_t value = ParseHexColor(text, &reading);
    FUZZ_CHECK(value == ModelHexColor(text));
    char* end = nullptr;
    std::strtoll(text, &end, 16);
    CheckStop(text, reading, end);
}

void CheckSimilarity(const char* text) {
    int digits = 0;
    const std::string prefix = DecimalPrefix(text, &digits);
    // A mantissa of at most 15 digits is exact, so both sides round the same
    // value; longer ones are cut by the parser, which no field reaches.
    Reading reading;
    const float similarity = ParseSimilarity(text, &reading);
    if (digits <= 15) FUZZ_CHECK(SameFloat(similarity, ModelSimilarity(prefix)));
    FUZZ_CHECK(digits == 0 ? reading.why == ReadingEnd::NoNumber
                           : reading.stop == prefix.size() && reading.why != ReadingEnd::NoNumber);
    FUZZ_CHECK(ToleranceFromSimilarity(similarity) == ModelTolerance(similarity));
}

// The bounds accept a channel value exactly when it lies within the
// tolerance of the target's channel.
void CheckChannelWindow(int32_t color, int32_t tolerance) {
    if (color < 0 || tolerance < 0) return;  // refused before the window is made
    const ChannelWindow w = MakeChannelWindow(color, tolerance);
    const struct {
        int32_t target, low, high;
    } channels[] = {{(color >> 16) & 0xFF, w.blueLow, w.blueHigh},
                    {(color >> 8) & 0xFF, w.greenLow, w.greenHigh},
                    {color & 0xFF, w.redLow, w.redHigh}};
    for (const auto& c : channels) {
        for (int64_t v = 0; v <= 255; ++v) {
            const bool inBounds = v >= c.low && v <= c.high;
            FUZZ_CHECK(inBounds == (std::llabs(v - c.target) <= tolerance));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The host's text ends at its first NUL.
    const std::string text(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));

    // GetPixelColor: window handle, x, y.
    for (const ArgumentField& field : SplitChecked(text, 3)) CheckDecimal(field.text);

    // The find commands: handle, left, top, right, bottom, colour, start
    // from, similarity.
    const std::vector<ArgumentField> f = SplitChecked(text, 8);
    for (int i : {0, 1, 2, 3, 4, 6}) CheckDecimal(f[i].text);
    CheckHexColor(f[5].text);
    CheckSimilarity(f[7].text);
    CheckChannelWindow(ParseHexColor(f[5].text),
                       ToleranceFromSimilarity(ParseSimilarity(f[7].text)));
    // The fixed similarity of FindColor and FindCenterColor.
    CheckChannelWindow(ParseHexColor(f[5].text), ToleranceFromSimilarity(1.0f));

    // Every command's record, the image file's path in its slot.
    for (const ModuleSpec* module : kProductModules) {
        for (int32_t i = 0; i < module->commandCount; ++i)
            CheckArguments(*module->commands[i], text);
    }

    // The conversions take text of any length, not only fields.
    CheckDecimal(text.c_str());
    CheckHexColor(text.c_str());
    CheckSimilarity(text.c_str());
    return 0;
}
