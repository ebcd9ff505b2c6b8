#include "tools/host/argument_warnings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "commands/argument_splitter.h"
#include "commands/conversions.h"

namespace {

// Path: an image file's, in a slot of a path's size, so never cut at 15
// characters; TransparentColor: empty for none.
enum class FieldKind { Handle, Decimal, Color, StartFrom, Similarity, Path, TransparentColor };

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
// FindImage takes the first six; GetAreaChecksum takes kFindFields' first five.
const FieldSpec kFindImageFields[] = {
    {"window handle", FieldKind::Handle},
    {"left", FieldKind::Decimal},
    {"top", FieldKind::Decimal},
    {"right", FieldKind::Decimal},
    {"bottom", FieldKind::Decimal},
    {"image file", FieldKind::Path},
    {"start from", FieldKind::StartFrom},
    {"similarity", FieldKind::Similarity},
    {"transparent color", FieldKind::TransparentColor},
};
// A table of its own, as similarity follows the color directly here: the first seven of
// kFindFields would put "start from" in its place.
const FieldSpec kCountColorFields[] = {
    {"window handle", FieldKind::Handle},  {"left", FieldKind::Decimal},
    {"top", FieldKind::Decimal},           {"right", FieldKind::Decimal},
    {"bottom", FieldKind::Decimal},        {"color", FieldKind::Color},
    {"similarity", FieldKind::Similarity},
};

// What a command writes into the result buffer besides False.
enum class AnswerKind { Color, Point, Count, Checksum };

// `fields` may point to a table longer than the command's own list, so a walk over it must stop at
// `count`: FindColor uses six of the eight entries in kFindFields.
struct CommandFields {
    const char* command;
    const FieldSpec* fields;
    int count;
    AnswerKind answer;
    bool rectangle;  // fields 1 to 4 are left, top, right, bottom
};

// A command marked as having a rectangle must keep the edges at fields 1 to 4, since
// ArgumentWarnings passes those positions to EdgeWarning as fixed numbers.
const CommandFields kCommands[] = {
    {"GetPixelColor", kGetPixelColorFields, 3, AnswerKind::Color, false},
    {"FindColor", kFindFields, 6, AnswerKind::Point, true},
    {"FindCenterColor", kFindFields, 6, AnswerKind::Point, true},
    {"FindColorEx", kFindFields, 8, AnswerKind::Point, true},
    {"FindImage", kFindImageFields, 6, AnswerKind::Point, true},
    {"FindImageEx", kFindImageFields, 9, AnswerKind::Point, true},
    {"CountColor", kCountColorFields, 7, AnswerKind::Count, true},
    {"GetAreaChecksum", kFindFields, 5, AnswerKind::Checksum, true},
};

// The name must match exactly, case included. The pointer leads into the constant table, so it
// stays valid; null means that nothing is known of the fields.
const CommandFields* KnownCommand(const std::string& command) {
    for (const CommandFields& fields : kCommands) {
        if (command == fields.command) return &fields;
    }
    return nullptr;
}

// The text's fields as the splitter cuts them, each also whole as written,
// counted.
constexpr int kCountedFields = 16;
// `fields` has what the conversions are given, possibly cut, and `whole` the same argument uncut;
// both use the same index. From `count` on, what was not written is an empty string.
struct CountedSplit {
    ArgumentField fields[kCountedFields];
    std::string whole[kCountedFields];
    int count;  // kCountedFields means that many or more
};

// Goes over the text twice: SplitArguments fills the fields as they are cut, then NextArgument
// gives the uncut spans and the count. The fields are zeroed first, so that one the splitter does
// not fill reads as empty. Even an empty text counts as one field, because the loop runs once
// before NextArgument can return null.
CountedSplit SplitCounted(const std::string& text) {
    CountedSplit split;
    std::memset(split.fields, 0, sizeof(split.fields));
    SplitArguments(text.c_str(), split.fields, kCountedFields);
    split.count = 0;
    for (const char* p = text.c_str(); p != nullptr && split.count < kCountedFields;
         ++split.count) {
        ArgumentSpan span;
        p = NextArgument(p, &span);
        split.whole[split.count].assign(span.start, span.length);
    }
    // A quoted argument that closes at the text's very end leaves the
    // splitter one more field, empty, which nobody wrote.
    const bool closedAtEnd =
        !text.empty() && text.back() == '"' && std::count(text.begin(), text.end(), '"') >= 2;
    // For example, 5,"a" is counted as three fields and becomes two. A full count stays as it is,
    // since it stands for "that many or more", and one field is the least that is left.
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
std::string Trimmed(const std::string& field) {
    // For a field of blanks alone the first loop runs to the end, and the result is an empty
    // string, which the callers report as empty.
    size_t first = 0, end = field.size();
    while (first < end && IsBlank(field[first])) ++first;
    while (end > first && IsBlank(field[end - 1])) --end;
    return field.substr(first, end - first);
}

// Why the reading stopped, when what follows it is more than blanks.
std::string StopReason(const char* field, const Reading& reading) {
    const char* rest = field + reading.stop;
    if (Trimmed(rest).empty()) return reading.why == ReadingEnd::NoNumber ? "no digits" : "";
    return "the reading stops at " + Quoted(std::string(rest, 1));
}

// %g keeps six significant digits and drops trailing zeros, so a float nearest to 0.9 prints as
// 0.9 and not as 0.899999976.
std::string Formatted(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// A colour as the search uses it: a negative one, which it refuses, in
// decimal; else its low six digits, which are all it compares.
std::string ReadColorText(int32_t color) {
    return color < 0 ? std::to_string(color) : ColorText(color);
}

// The tolerance is tested before the similarity itself, so the note on a value above 1 is given
// only when its tolerance is within 0 to 254.
std::string SimilarityText(float similarity) {
    const int32_t tolerance = ToleranceFromSimilarity(similarity);
    return Formatted(similarity) + (tolerance >= 255    ? " (every color matches)"
                                    : tolerance < 0     ? " (the answer is False)"
                                    : similarity > 1.0f ? " (the color exactly, as 1)"
                                                        : "");
}

// What the conversion of the field's kind makes of the text, as text.
std::string ValueText(FieldKind kind, const char* text) {
    if (kind == FieldKind::Path)
        return text[0] == '\0' ? "no file (the answer is False)" : Quoted(text);
    if (kind == FieldKind::TransparentColor && text[0] == '\0') return "none";
    if (kind == FieldKind::Color || kind == FieldKind::TransparentColor)
        return ReadColorText(ParseHexColor(text));
    if (kind == FieldKind::Similarity) return SimilarityText(ParseSimilarity(text));
    if (kind == FieldKind::Handle) return std::to_string(static_cast<uint32_t>(ParseDecimal(text)));
    return std::to_string(ParseDecimal(text));
}

// Decimal digits with an optional sign and nothing else, read as they look;
// else why not. A handle's 32 bits are the same read signed or unsigned, so
// handles may wrap once, as `windows` prints those above 0x7FFFFFFF.
std::string DecimalFinding(const char* field, bool handle) {
    Reading reading;
    const int32_t read = ParseDecimal(field, &reading);
    const std::string readAs =
        " is read as " + ValueText(handle ? FieldKind::Handle : FieldKind::Decimal, field);
    if (Trimmed(field).empty()) return " is empty:" + readAs.substr(3);
    const std::string stop = StopReason(field, reading);
    if (!stop.empty()) {
        const char* digits = field + reading.digitsAt;
        const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
        return readAs + ": " + stop + (hex ? " (the numbers are decimal)" : "");
    }
    const bool same =
        reading.whole == read || (handle && reading.whole == static_cast<uint32_t>(read));
    if (!same)
        return readAs + ": beyond 32 bits the value wraps around" +
               (handle ? ", to another window" : "");
    return "";
}

// Why hex digits beyond six change the colour: the reading holds the value
// at 7FFFFFFF, and the search compares the low six digits alone.
std::string LongColorReason(const std::string& digits, bool held) {
    const size_t first = digits.find_first_not_of('0');
    const size_t significant = first == std::string::npos ? 0 : digits.size() - first;
    if (significant <= 6) return "";
    std::string why =
        held ? "; a value beyond 7FFFFFFF is held at 7FFFFFFF, and only the low six "
               "digits count"
             : "; only the low six of its " + std::to_string(significant) + " digits count";
    if (digits.find_first_not_of("0123456789") == std::string::npos) {
        // Fifteen digits at most: their decimal value fits in 64 bits.
        unsigned long long decimal = 0;
        for (char c : digits) decimal = decimal * 10 + static_cast<unsigned>(c - '0');
        if (decimal <= 0xFFFFFF)
            why += " (the digits are hexadecimal: " + digits.substr(first) + " in decimal is " +
                   ColorText(static_cast<int32_t>(decimal)) + ")";
    }
    return why;
}

// `negative`: what a negative value makes of the call.
std::string ColorFinding(const char* field, const char* negative) {
    Reading reading;
    const int32_t color = ParseHexColor(field, &reading);
    const std::string readAs = " is read as " + ReadColorText(color);
    if (Trimmed(field).empty()) return " is empty:" + readAs.substr(3) + " (black)";
    std::string why;
    if (reading.prefixed)
        why += "; the 0x is skipped, and the digits are BBGGRR (FF0000 is blue), not RRGGBB";
    const std::string stop = StopReason(field, reading);
    if (!stop.empty()) why += "; " + stop;
    if (color < 0)
        why += std::string("; a negative color ") + negative;
    else
        why +=
            LongColorReason(std::string(field + reading.digitsAt, reading.stop - reading.digitsAt),
                            reading.whole > INT32_MAX);
    return why.empty() ? "" : readAs + ":" + why.substr(1);
}

std::string SimilarityFinding(const char* field) {
    Reading reading;
    const float similarity = ParseSimilarity(field, &reading);
    const std::string read = SimilarityText(similarity);
    if (Trimmed(field).empty()) return " is empty: read as " + read;
    std::string why = StopReason(field, reading);
    if (!(similarity >= 0.0f && similarity <= 1.0f)) {
        why += std::string(why.empty() ? "" : "; ") + "a similarity runs from 0 to 1";
        // 90 meant as 90 %.
        if (similarity >= 2.0f && similarity <= 100.0f)
            why += ", so for " + Formatted(similarity) + " % write " +
                   Formatted(static_cast<double>(similarity) / 100.0);
    }
    return why.empty() ? "" : " is read as " + read + ": " + why;
}

// Judges the value as well as the spelling: "2" reads just as it looks and is still reported,
// because the search accepts 0 and 1 alone. With either of those, a finding on the spelling gets
// the starting point added, and a clean field gives nothing.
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

// The text returned starts with a space and a verb, ready to follow the quoted field; an empty one
// means that the field reads as it looks.
std::string FieldFinding(FieldKind kind, const char* field) {
    switch (kind) {
        case FieldKind::Color:
            return ColorFinding(field, "is refused, the answer is False");
        case FieldKind::TransparentColor:
            // Only a field left empty names no colour; a blank is black.
            return field[0] == '\0' ? "" : ColorFinding(field, "names none, no pixel is left out");
        case FieldKind::Path:
            return "";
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

// A field as written, and as the plug-in has it when the splitter cut it.
std::string WrittenField(const CountedSplit& split, int i) {
    // The longer form ends in ", which" so that a finding such as " is read as 5" completes the
    // sentence. FieldWarning therefore has to supply a finding for a cut field.
    const std::string& whole = split.whole[i];
    if (whole.size() <= static_cast<size_t>(kArgumentFieldLength)) return Quoted(whole);
    return Quoted(whole) + " is cut to its first " + std::to_string(kArgumentFieldLength) +
           " characters, " + Quoted(split.fields[i].text) + ", which";
}

std::string FieldWarning(const std::string& prefix, const FieldSpec& field,
                         const CountedSplit& split, int i) {
    if (field.kind == FieldKind::Path) return "";
    const char* text = split.fields[i].text;
    std::string finding = FieldFinding(field.kind, text);
    const bool cut = split.whole[i].size() > static_cast<size_t>(kArgumentFieldLength);
    if (finding.empty() && !cut) return "";
    if (finding.empty()) finding = " is read as " + ValueText(field.kind, text);
    return Concatenated({prefix, field.name, " ", WrittenField(split, i), finding});
}

// A decimal comma splits a similarity in two whole numbers.
std::string DecimalCommaWarning(const std::string& prefix, const CountedSplit& split, int i) {
    const std::string whole = Trimmed(split.fields[i].text);
    Reading reading;
    ParseDecimal(whole.c_str(), &reading);
    if (i + 1 >= split.count || reading.why != ReadingEnd::TextEnd ||
        !IsDigit(Trimmed(split.fields[i + 1].text).c_str()[0]))
        return "";
    const std::string fraction = Trimmed(split.fields[i + 1].text);
    return Concatenated(
        {prefix, "similarity ", whole, " and the argument after it, ", fraction, ", look like ",
         whole, ",", fraction, " with a decimal comma: the similarity is read as ",
         SimilarityText(ParseSimilarity(split.fields[i].text)), "; write ", whole, ".", fraction});
}

// Right against left, or bottom against top: the search runs one way only,
// and right and bottom are exclusive.
std::string EdgeWarning(const std::string& prefix, const CountedSplit& split, int low, int high,
                        const char* lowName, const char* highName, const char* way,
                        const char* lines) {
    // A field not written reads as 0, as the handlers have it.
    const int32_t from = ParseDecimal(split.fields[low].text),
                  to = ParseDecimal(split.fields[high].text);
    // The two values are compared as converted, so a mistyped edge that reads as 0 is judged as 0.
    if (to > from) return "";
    const std::string edges = Concatenated({highName, " ", std::to_string(to)});
    // With left and right both 100, the advice is that right 101 takes in column 100. The sum is
    // made in 64 bits, since an edge of 2147483647 plus one would overflow an int32_t.
    if (to == from)
        return Concatenated({prefix, edges, " is ", lowName, " ", std::to_string(from),
                             ": the rectangle is empty, the answer is False (", highName,
                             " is exclusive: ", highName, " ", std::to_string(from + 1LL),
                             " takes in ", lines, " ", std::to_string(from), ")"});
    return Concatenated({prefix, edges, " is less than ", lowName, " ", std::to_string(from),
                         ": the rectangle is empty, the answer is False (no search runs ", way,
                         ": swap them)"});
}

std::string Ordinal(int n) {
    // The tens digit is tested first, so 11, 12 and 13 get "th" before their last digit is looked
    // at, while 21 gets "st".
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
                   " missing" + (named ? ", read as " + ValueText(known->fields[i].kind, "") : "");
    }
    return finding;
}

// Digits that a script's writer puts where a real handle goes: one digit
// over and over, or a run up or down (1234, 4321), three or more of them.
bool LooksLikePlaceholder(const std::string& text) {
    // Ten digits are the most that a 32-bit handle has in decimal; a sign or a blank rules the
    // text out.
    if (text.size() < 3 || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // The steps are differences modulo 10: 0 repeats a digit, 1 runs up and 9 runs down. Adding 10
    // keeps the difference from going negative: in 4321, 3 - 4 + 10 gives 9. The run may pass from
    // 9 to 0, as in 7890, and 1235 fails at its last digit.
    for (int step : {0, 1, 9}) {
        size_t i = 1;
        while (i < text.size() && (text[i] - text[i - 1] + 10) % 10 == step) ++i;
        if (i == text.size()) return true;
    }
    return false;
}

const char kPlaceholderHint[] =
    "write a handle that PixaloomConsole windows lists, or <h> and give the handle with run "
    "--handle";

}  // namespace

// The warnings come in a fixed order: the count, vanished arguments, the fields from left to
// right, then the edges. A command that is not in the table gets the first two checks, which need
// no field descriptions.
std::vector<std::string> ArgumentWarnings(const std::string& command, int32_t argumentCount,
                                          const std::string& arguments) {
    const CommandFields* known = KnownCommand(command);
    const CountedSplit split = SplitCounted(arguments);
    std::vector<std::string> warnings;
    const std::string prefix = command + ": ";
    auto add = [&warnings](const std::string& warning) {
        if (!warning.empty()) warnings.push_back(warning);
    };
    // A negative argumentCount switches this check off.
    if (split.count != argumentCount && argumentCount >= 0)
        add(prefix + CountFinding(known, argumentCount, split));
    // A text with any quote is passed over, since a comma in it may belong to a quoted argument.
    if (arguments.find('"') == std::string::npos &&
        (arguments.compare(0, 1, ",") == 0 || arguments.find(",,") != std::string::npos))
        add(prefix +
            "an empty argument between commas vanishes: the arguments after it move up one "
            "place (\"\" is an empty argument that stays)");
    if (known == nullptr) return warnings;
    // Stops at the last field written; a missing one is left to CountFinding, so it is not also
    // reported as empty.
    for (int i = 0; i < known->count && i < split.count; ++i) {
        const FieldSpec& field = known->fields[i];
        const std::string warning = FieldWarning(prefix, field, split, i);
        add(warning);
        if (field.kind == FieldKind::Similarity && warning.empty())
            add(DecimalCommaWarning(prefix, split, i));
    }
    // Not limited to the fields written: a missing edge is an empty string in the split and is
    // compared by its reading.
    if (known->rectangle) {
        add(EdgeWarning(prefix, split, 1, 3, "left", "right", "right to left", "column"));
        add(EdgeWarning(prefix, split, 2, 4, "top", "bottom", "bottom to top", "row"));
    }
    return warnings;
}

// Gives the handle as the command would read it, from the cut field and as unsigned. When it
// returns false, `*handle` is left as it was.
bool CalledWindow(const std::string& command, const std::string& arguments, uint32_t* handle) {
    const CommandFields* known = KnownCommand(command);
    if (known == nullptr || known->fields[0].kind != FieldKind::Handle) return false;
    *handle = static_cast<uint32_t>(ParseDecimal(SplitCounted(arguments).fields[0].text));
    return true;
}

// Does no lookup itself: the caller must have found that the handle names no window. The digits
// tested are those of the value read, so "+123" in the script is tested here as 123.
std::string NoWindowWarning(const std::string& command, uint32_t handle) {
    const std::string read = std::to_string(handle);
    return Concatenated(
        {command, ": window handle ", read, " names no window, the answer is False",
         LooksLikePlaceholder(read)
             ? Concatenated({"; ", read, " looks like a placeholder: ", kPlaceholderHint})
             : " (the window has closed, or the handle is none that "
               "PixaloomConsole windows lists)"});
}

// Tests the handle as written, trimmed but uncut, without asking whether such a window exists. A
// sign in front therefore keeps it from being taken for a placeholder.
std::string PlaceholderWarning(const std::string& command, const std::string& arguments) {
    const CommandFields* known = KnownCommand(command);
    if (known == nullptr || known->fields[0].kind != FieldKind::Handle) return "";
    const std::string written = Trimmed(SplitCounted(arguments).whole[0]);
    if (!LooksLikePlaceholder(written)) return "";
    return Concatenated({command, ": window handle ", Quoted(written),
                         " looks like a placeholder: ", kPlaceholderHint});
}

std::string ExpectedAnswerFinding(const std::string& command, const std::string& expected) {
    // The result buffer's 24 bytes end in a NUL.
    constexpr size_t kLongestAnswer = 23;
    const std::string quoted = Quoted(expected);
    // The length is checked before the command is looked up, as the buffer's limit holds for
    // unknown commands too.
    if (expected.size() > kLongestAnswer)
        return Concatenated({command, ": the answer expected, ", quoted, ", is ",
                             std::to_string(expected.size()),
                             " characters long, and an answer holds at most ",
                             std::to_string(kLongestAnswer), ": the line can never match"});
    const CommandFields* known = KnownCommand(command);
    if (known == nullptr) return "";
    // False is accepted in any mix of cases; the conversion covers A to Z alone and does not
    // depend on the locale.
    std::string lower = expected;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (lower == "false") return "";
    // One to ten digits after an optional minus, ten being the most an int32_t has. The value is
    // not checked against the range, and a lone "-" fails.
    auto integer = [](const std::string& text) {
        const size_t at = text.compare(0, 1, "-") == 0 ? 1 : 0;
        return text.size() > at && text.size() <= at + 10 &&
               text.find_first_not_of("0123456789", at) == std::string::npos;
    };
    const auto hexDigits = [&expected](size_t count) {
        return expected.size() == count &&
               std::all_of(expected.begin(), expected.end(), IsHexDigit);
    };
    const size_t bar = expected.find('|');
    bool fits = false;
    const char* gives = "";
    switch (known->answer) {
        case AnswerKind::Color:
            fits = hexDigits(6);
            gives = "six hex digits, BBGGRR";
            break;
        case AnswerKind::Point:
            // Splits at the first bar, so in 12|34|56 the second half is 34|56, which is no
            // integer, and the text does not fit.
            fits = bar != std::string::npos && integer(expected.substr(0, bar)) &&
                   integer(expected.substr(bar + 1));
            gives = "x|y, -1|-1";
            break;
        case AnswerKind::Count:
            // An empty text may be indexed at 0, which gives a NUL, and is then refused by
            // `integer`.
            fits = expected[0] != '-' && integer(expected);
            gives = "a count of pixels";
            break;
        case AnswerKind::Checksum:
            fits = hexDigits(8);
            gives = "eight hex digits";
            break;
    }
    if (fits) return "";
    return Concatenated({command, ": the answer expected, ", quoted, ", is none ", command,
                         " gives (", gives, ", or False): the line can never match"});
}
