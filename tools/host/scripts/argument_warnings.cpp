#include "tools/host/scripts/argument_warnings.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "commands/argument_splitter.h"
#include "commands/conversions.h"
#include "tools/host/scripts/field_findings.h"

namespace {

// The text's fields as the splitter cuts them, each also whole as written,
// counted.
constexpr int kCountedFields = 16;
struct CountedSplit {
    ArgumentField fields[kCountedFields];
    std::string whole[kCountedFields];
    int count;  // kCountedFields means that many or more
};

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
    if (closedAtEnd && split.count > 1 && split.count < kCountedFields &&
        split.fields[split.count - 1].text[0] == '\0')
        --split.count;
    return split;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts one after another, in one string made once.
std::string Concatenated(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) text += part;
    return text;
}

// A field as written, and as the plug-in has it when the splitter cut it.
std::string WrittenField(const CountedSplit& split, int i) {
    const std::string& whole = split.whole[i];
    if (whole.size() <= static_cast<size_t>(kArgumentFieldLength)) return Quoted(whole);
    return Quoted(whole) + " is cut to its first " + std::to_string(kArgumentFieldLength) +
           " characters, " + Quoted(split.fields[i].text) + ", which";
}

std::string FieldWarning(const std::string& prefix, const FieldSpec& field,
                         const CountedSplit& split, int i) {
    if (field.kind == FieldKind::ImagePath) return "";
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
         ValueText(FieldKind::Similarity, split.fields[i].text), "; write ", whole, ".", fraction});
}

// Right against left, or bottom against top: the search runs one way only,
// and right and bottom are exclusive.
std::string EdgeWarning(const std::string& prefix, const CountedSplit& split, int low, int high,
                        const char* lowName, const char* highName, const char* way,
                        const char* lines) {
    // A field not written reads as 0, as the handlers have it.
    const int32_t from = ParseDecimal(split.fields[low].text),
                  to = ParseDecimal(split.fields[high].text);
    if (to > from) return "";
    const std::string edges = Concatenated({highName, " ", std::to_string(to)});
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
    const char* suffix = n % 100 / 10 == 1 ? "th"
                         : n % 10 == 1     ? "st"
                         : n % 10 == 2     ? "nd"
                         : n % 10 == 3     ? "rd"
                                           : "th";
    return std::to_string(n) + suffix;
}

std::string CountFinding(const CommandSpec* spec, int32_t takes, const CountedSplit& split) {
    const std::string has =
        std::to_string(split.count) + (split.count == kCountedFields ? " or more" : "");
    std::string finding = "takes " + std::to_string(takes) + " arguments, the text has " + has;
    if (split.count > takes) return finding + ": the " + Ordinal(takes + 1) + " on are ignored";
    finding += ":";
    for (int i = split.count; i < takes; ++i) {
        const bool named = spec != nullptr && i < spec->fieldCount;
        finding += std::string(i == split.count ? " " : "; ") +
                   (named ? spec->fields[i].name : "argument " + std::to_string(i + 1)) +
                   " missing" + (named ? ", read as " + ValueText(spec->fields[i].kind, "") : "");
    }
    return finding;
}

// Digits that a script's writer puts where a real handle goes: one digit
// over and over, or a run up or down (1234, 4321), three or more of them.
bool LooksLikePlaceholder(const std::string& text) {
    if (text.size() < 3 || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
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

// Whether the command's first field is a window handle.
bool NamesAWindow(const CalledCommand& command) {
    return command.spec != nullptr && command.spec->fieldCount > 0 &&
           command.spec->fields[0].kind == FieldKind::Window;
}

}  // namespace

CalledCommand KnownCommand(const std::string& name, int32_t argumentCount) {
    return {name, argumentCount, FindProductCommand(name.c_str())};
}

std::vector<std::string> ArgumentWarnings(const CalledCommand& command,
                                          const std::string& arguments) {
    const CommandSpec* spec = command.spec;
    const int32_t argumentCount = command.argumentCount;
    const CountedSplit split = SplitCounted(arguments);
    std::vector<std::string> warnings;
    const std::string prefix = command.name + ": ";
    auto add = [&warnings](const std::string& warning) {
        if (!warning.empty()) warnings.push_back(warning);
    };
    if (split.count != argumentCount && argumentCount >= 0)
        add(prefix + CountFinding(spec, argumentCount, split));
    if (arguments.find('"') == std::string::npos &&
        (arguments.compare(0, 1, ",") == 0 || arguments.find(",,") != std::string::npos))
        add(prefix +
            "an empty argument between commas vanishes: the arguments after it move up one "
            "place (\"\" is an empty argument that stays)");
    if (spec == nullptr) return warnings;
    for (int i = 0; i < spec->fieldCount && i < split.count; ++i) {
        const FieldSpec& field = spec->fields[i];
        const std::string warning = FieldWarning(prefix, field, split, i);
        add(warning);
        if (field.kind == FieldKind::Similarity && warning.empty())
            add(DecimalCommaWarning(prefix, split, i));
    }
    const int32_t left = FieldIndex(*spec, FieldKind::Left),
                  right = FieldIndex(*spec, FieldKind::Right);
    const int32_t top = FieldIndex(*spec, FieldKind::Top),
                  bottom = FieldIndex(*spec, FieldKind::Bottom);
    if (left >= 0 && right >= 0)
        add(EdgeWarning(prefix, split, left, right, spec->fields[left].name,
                        spec->fields[right].name, "right to left", "column"));
    if (top >= 0 && bottom >= 0)
        add(EdgeWarning(prefix, split, top, bottom, spec->fields[top].name,
                        spec->fields[bottom].name, "bottom to top", "row"));
    return warnings;
}

bool CalledWindow(const CalledCommand& command, const std::string& arguments, uint32_t* handle) {
    if (!NamesAWindow(command)) return false;
    *handle = static_cast<uint32_t>(ParseDecimal(SplitCounted(arguments).fields[0].text));
    return true;
}

std::string NoWindowWarning(const std::string& command, uint32_t handle) {
    const std::string read = std::to_string(handle);
    return Concatenated(
        {command, ": window handle ", read, " names no window, the answer is False",
         LooksLikePlaceholder(read)
             ? Concatenated({"; ", read, " looks like a placeholder: ", kPlaceholderHint})
             : " (the window has closed, or the handle is none that "
               "PixaloomConsole windows lists)"});
}

std::string PlaceholderWarning(const CalledCommand& command, const std::string& arguments) {
    if (!NamesAWindow(command)) return "";
    const std::string written = Trimmed(SplitCounted(arguments).whole[0]);
    if (!LooksLikePlaceholder(written)) return "";
    return Concatenated({command.name, ": window handle ", Quoted(written),
                         " looks like a placeholder: ", kPlaceholderHint});
}
