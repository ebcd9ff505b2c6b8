#include "tools/host/argument_warnings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "commands/argument_splitter.h"
#include "commands/conversions.h"

namespace {

enum class FieldKind { Handle, Decimal, Color, StartFrom, Similarity };

struct FieldSpec {
    const char* name;  // as the command's description names it
    FieldKind kind;
};

const FieldSpec kGetPixelColorFields[] = {
    {"window handle", FieldKind::Handle},
    {"x-coordinate", FieldKind::Decimal},
    {"y-coordinate", FieldKind::Decimal},
};
// FindColor and FindCenterColor take the first six.
const FieldSpec kFindFields[] = {
    {"window handle", FieldKind::Handle}, {"left", FieldKind::Decimal},
    {"top", FieldKind::Decimal},          {"right", FieldKind::Decimal},
    {"bottom", FieldKind::Decimal},       {"color", FieldKind::Color},
    {"start from", FieldKind::StartFrom}, {"similarity", FieldKind::Similarity},
};

struct CommandFields {
    const char* command;
    const FieldSpec* fields;
    int count;
};

const CommandFields kCommands[] = {
    {"GetPixelColor", kGetPixelColorFields, 3},
    {"FindColor", kFindFields, 6},
    {"FindCenterColor", kFindFields, 6},
    {"FindColorEx", kFindFields, 8},
};

// Fields of the text as the splitter cuts them, counted: a field that the
// splitter did not reach keeps the marker and so holds no NUL.
constexpr int kCountedFields = 16;
struct CountedSplit {
    ArgumentField fields[kCountedFields];
    int count;  // kCountedFields means that many or more
};

CountedSplit SplitCounted(const std::string& text) {
    CountedSplit split;
    std::memset(split.fields, 1, sizeof(split.fields));
    SplitArguments(text.c_str(), split.fields, kCountedFields);
    split.count = 0;
    while (split.count < kCountedFields &&
           std::memchr(split.fields[split.count].text, '\0', sizeof(ArgumentField)) != nullptr)
        ++split.count;
    // A quoted argument that closes at the text's very end leaves the
    // splitter one more field, empty, which nobody wrote.
    const bool closedAtEnd =
        !text.empty() && text.back() == '"' && std::count(text.begin(), text.end(), '"') >= 2;
    if (closedAtEnd && split.count > 1 && split.count < kCountedFields &&
        split.fields[split.count - 1].text[0] == '\0')
        --split.count;
    return split;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The parts one after another, in one string made once.
std::string Concatenated(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) text += part;
    return text;
}

// The field without the blanks around it: how it looks.
std::string Trimmed(const char* field) {
    std::string text = field;
    size_t first = 0, end = text.size();
    while (first < end && IsBlank(text[first])) ++first;
    while (end > first && IsBlank(text[end - 1])) --end;
    return text.substr(first, end - first);
}

// Where a run of characters of one class, after an optional sign, ends.
size_t SignedRunEnd(const std::string& text, bool (*inRun)(char)) {
    size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    while (at < text.size() && inRun(text[at])) ++at;
    return at;
}

// Why the reading of `text` ends at `at`.
std::string StopReason(const std::string& text, size_t at) {
    return at < text.size() ? "the reading stops at " + Quoted(text.substr(at, 1)) : "no digits";
}

// A colour as the plug-in reads it: negative ones, which it refuses, in
// decimal, and values beyond six digits as the hexadecimal number they are.
std::string ReadColorText(int32_t color) {
    if (color < 0) return std::to_string(color);
    if (color <= 0xFFFFFF) return ColorText(color);
    char text[16];
    std::snprintf(text, sizeof(text), "%X", static_cast<unsigned>(color));
    return text;
}

std::string SimilarityText(float similarity) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(similarity));
    const int32_t tolerance = ToleranceFromSimilarity(similarity);
    return std::string(text) + (tolerance >= 255 ? " (every color matches)"
                                : tolerance < 0  ? " (the answer is False)"
                                                 : "");
}

// What the conversion of the field's kind makes of the text, as text.
std::string Reading(FieldKind kind, const char* text) {
    if (kind == FieldKind::Color) return ReadColorText(ParseHexColor(text));
    if (kind == FieldKind::Similarity) return SimilarityText(ParseSimilarity(text));
    return std::to_string(ParseDecimal(text));
}

// Decimal digits with an optional sign and nothing else, read as they look;
// else why not. A handle's 32 bits are the same read signed or unsigned, so
// handles may wrap once, as `windows` prints those above 0x7FFFFFFF.
std::string DecimalFinding(const char* field, bool handle) {
    const std::string looks = Trimmed(field);
    const int32_t read = ParseDecimal(field);
    const std::string readAs =
        " is read as " +
        (handle ? std::to_string(static_cast<uint32_t>(read)) : std::to_string(read));
    if (looks.empty()) return " is empty:" + readAs.substr(3);
    const size_t end = SignedRunEnd(looks, IsDigit);
    const size_t signs = looks[0] == '+' || looks[0] == '-' ? 1 : 0;
    if (end < looks.size() || end == signs) {
        const bool hex = looks.compare(signs, 2, "0x") == 0 || looks.compare(signs, 2, "0X") == 0;
        return readAs + ": " + StopReason(looks, end) + (hex ? " (the numbers are decimal)" : "");
    }
    // Fifteen characters at most: the digits' own value fits in 64 bits.
    long long value = 0;
    for (size_t i = signs; i < end; ++i) value = value * 10 + (looks[i] - '0');
    if (looks[0] == '-') value = -value;
    const bool same = value == read || (handle && value == static_cast<uint32_t>(read));
    if (!same)
        return readAs + ": beyond 32 bits the value wraps around" +
               (handle ? ", to another window" : "");
    return "";
}

std::string ColorFinding(const char* field) {
    const std::string looks = Trimmed(field);
    const std::string readAs = " is read as " + ReadColorText(ParseHexColor(field));
    if (looks.empty()) return " is empty:" + readAs.substr(3) + " (black)";
    const size_t signs = looks[0] == '+' || looks[0] == '-' ? 1 : 0;
    const bool prefixed =
        (looks.compare(signs, 2, "0x") == 0 || looks.compare(signs, 2, "0X") == 0) &&
        looks.size() > signs + 2 && IsHexDigit(looks[signs + 2]);
    size_t digitsAt = signs + (prefixed ? 2 : 0), end = digitsAt;
    while (end < looks.size() && IsHexDigit(looks[end])) ++end;
    std::string why;
    if (prefixed)
        why += "; the 0x is skipped, and the digits are BBGGRR (FF0000 is blue), not RRGGBB";
    if (end < looks.size() || end == digitsAt) why += "; " + StopReason(looks, end);
    if (end - digitsAt > 6) why += "; a color has six digits";
    if (signs == 1 && looks[0] == '-') why += "; a negative color is refused, the answer is False";
    return why.empty() ? "" : readAs + ":" + why.substr(1);
}

// Sign, digits with a decimal point, exponent: a number the reading takes whole.
bool IsSimilarityLike(const std::string& text) {
    size_t at = SignedRunEnd(text, IsDigit);
    bool digits = at > 0 && IsDigit(text[at - 1]);
    if (at < text.size() && text[at] == '.') {
        const size_t fraction = ++at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        digits = digits || at > fraction;
    }
    if (digits && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const std::string exponent = text.substr(at + 1);
        const size_t end = SignedRunEnd(exponent, IsDigit);
        if (end > 0 && IsDigit(exponent[end - 1])) at += 1 + end;
    }
    return digits && at == text.size();
}

std::string SimilarityFinding(const char* field) {
    const std::string looks = Trimmed(field);
    const std::string read = SimilarityText(ParseSimilarity(field));
    if (looks.empty()) return " is empty: read as " + read;
    if (IsSimilarityLike(looks)) return "";
    size_t taken = looks.size() - 1;
    while (taken > 0 && !IsSimilarityLike(looks.substr(0, taken))) --taken;
    return " is read as " + read + ": " + StopReason(looks, taken);
}

std::string StartFromFinding(const char* field) {
    const std::string finding = DecimalFinding(field, false);
    const int32_t read = ParseDecimal(field);
    if (read == 0 || read == 1)
        return finding.empty()
                   ? ""
                   : finding + (read == 0 ? " (from the top-left)" : " (from the centre)");
    return (finding.empty() ? " is read as " + std::to_string(read) : finding) +
           ": only 0 (from the top-left) and 1 (from the centre) search, the answer is False";
}

std::string FieldFinding(FieldKind kind, const char* field) {
    switch (kind) {
        case FieldKind::Color:
            return ColorFinding(field);
        case FieldKind::StartFrom:
            return StartFromFinding(field);
        case FieldKind::Similarity:
            return SimilarityFinding(field);
        case FieldKind::Handle:
            return DecimalFinding(field, true);
        default:
            return DecimalFinding(field, false);
    }
}

std::string Ordinal(int n) {
    const char* suffix = n % 100 / 10 == 1 ? "th"
                         : n % 10 == 1     ? "st"
                         : n % 10 == 2     ? "nd"
                         : n % 10 == 3     ? "rd"
                                           : "th";
    return std::to_string(n) + suffix;
}

std::string CountFinding(const CommandFields* known, int32_t takes, const CountedSplit& split) {
    const std::string has =
        std::to_string(split.count) + (split.count == kCountedFields ? " or more" : "");
    std::string finding = "takes " + std::to_string(takes) + " arguments, the text has " + has;
    if (split.count > takes) return finding + ": the " + Ordinal(takes + 1) + " on are ignored";
    finding += ":";
    for (int i = split.count; i < takes; ++i) {
        const bool named = known != nullptr && i < known->count;
        finding += std::string(i == split.count ? " " : "; ") +
                   (named ? known->fields[i].name : "argument " + std::to_string(i + 1)) +
                   " missing" + (named ? ", read as " + Reading(known->fields[i].kind, "") : "");
    }
    return finding;
}

}  // namespace

std::vector<std::string> ArgumentWarnings(const std::string& command, int32_t argumentCount,
                                          const std::string& arguments) {
    const CommandFields* known = nullptr;
    for (const CommandFields& fields : kCommands) {
        if (command == fields.command) known = &fields;
    }
    const CountedSplit split = SplitCounted(arguments);
    std::vector<std::string> warnings;
    const std::string prefix = command + ": ";
    if (split.count != argumentCount && argumentCount >= 0)
        warnings.push_back(prefix + CountFinding(known, argumentCount, split));
    if (arguments.find('"') == std::string::npos &&
        (arguments.compare(0, 1, ",") == 0 || arguments.find(",,") != std::string::npos))
        warnings.push_back(prefix +
                           "an empty argument between commas vanishes: the arguments after "
                           "it move up one place (\"\" is an empty argument that stays)");
    if (known == nullptr) return warnings;
    for (int i = 0; i < known->count && i < split.count; ++i) {
        const FieldSpec& field = known->fields[i];
        const char* text = split.fields[i].text;
        const std::string finding = FieldFinding(field.kind, text);
        if (!finding.empty())
            warnings.push_back(Concatenated({prefix, field.name, " ", Quoted(text), finding}));
        // A decimal comma splits a similarity in two whole numbers.
        if (field.kind == FieldKind::Similarity && finding.empty() && i + 1 < split.count &&
            SignedRunEnd(Trimmed(text), IsDigit) == Trimmed(text).size() &&
            IsDigit(Trimmed(split.fields[i + 1].text).c_str()[0])) {
            const std::string whole = Trimmed(text), fraction = Trimmed(split.fields[i + 1].text);
            warnings.push_back(Concatenated(
                {prefix, "similarity ", whole, " and the argument after it, ", fraction,
                 ", look like ", whole, ",", fraction,
                 " with a decimal comma: the similarity is read as ",
                 SimilarityText(ParseSimilarity(text)), "; write ", whole, ".", fraction}));
        }
    }
    return warnings;
}
