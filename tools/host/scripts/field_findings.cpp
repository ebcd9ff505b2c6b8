/*
 * Puts into words how a field's text is read and where that differs from how it looks. ValueText
 * and FieldFinding get a pair of functions from WordsOf, chosen by the field's kind, and call one
 * of the two. The number findings run the field's conversion with a Reading beside it and judge
 * the text by what that records: where the reading stopped, whether it found a number, and the
 * value before it was narrowed. An empty finding means there is nothing to say. Other findings
 * begin with a blank, so that a caller can put the field's name and text in front. No state is
 * kept between calls.
 */
#include "tools/host/scripts/field_findings.h"

#include <cstdio>

#include "commands/conversions.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Why the reading stopped, when what follows it is more than blanks.
std::string StopReason(const char* field, const Reading& reading) {
    // `stop` counts from the start of the field, so `rest` begins at the first character that was
    // not read: for "125 75" it is 3 and `rest` is " 75".
    const char* rest = field + reading.stop;
    // Blanks after a number are no finding. A text without a number is one, even when nothing
    // follows the place where the reading stopped.
    if (Trimmed(rest).empty()) return reading.why == ReadingEnd::NoNumber ? "no digits" : "";
    return "the reading stops at " + Quoted(std::string(rest, 1));
}

// %g keeps six significant digits, which hides what widening a float adds: 0.9f is 0.899999976 as
// a double and still prints as 0.9.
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

std::string ChecksumText(uint32_t checksum) {
    // Eight hex digits and the NUL; a 32-bit value never needs more.
    char text[9];
    std::snprintf(text, sizeof(text), "%08X", static_cast<unsigned>(checksum));
    return text;
}

std::string SimilarityText(float similarity) {
    // The order of the cases matters. A similarity above 1 gets the remark about the exact color
    // only if its tolerance is in the range 0 to 254; a negative tolerance is reported as False
    // first.
    const int32_t tolerance = ToleranceFromSimilarity(similarity);
    return Formatted(similarity) + (tolerance >= 255    ? " (every color matches)"
                                    : tolerance < 0     ? " (the answer is False)"
                                    : similarity > 1.0f ? " (the color exactly, as 1)"
                                                        : "");
}

// Decimal digits with an optional sign and nothing else, read as they look;
// else why not. A handle's 32 bits are the same read signed or unsigned, so
// handles may wrap once, as `windows` prints those above 0x7FFFFFFF.
std::string DecimalFinding(const char* field, bool handle) {
    Reading reading;
    const int32_t read = ParseDecimal(field, &reading);
    // X stands for the plain decimal kinds here, which share DecimalValue. Window differs in
    // printing the 32 bits unsigned, so a handle read as -1 shows as 4294967295.
    const std::string readAs =
        " is read as " + ValueText(handle ? FieldKind::Window : FieldKind::X, field);
    // substr(3) cuts the leading " is" from `readAs`, which gives " is empty: read as ..." without
    // a second "is". The color and checksum findings join their texts the same way.
    if (Trimmed(field).empty()) return " is empty:" + readAs.substr(3);
    const std::string stop = StopReason(field, reading);
    if (!stop.empty()) {
        const char* digits = field + reading.digitsAt;
        // For "0x1F" a decimal reading takes the 0 and stops at the x, hence the hint. digits[1]
        // is looked at only after digits[0] proved to be '0', so the test never goes past the NUL.
        const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
        return readAs + ": " + stop + (hex ? " (the numbers are decimal)" : "");
    }
    // `whole` is the number as written and `read` what 32 bits keep of it. For a handle,
    // 4294967295 read as -1 counts as the same, because the cast turns -1 back into 4294967295.
    // 4294967296 equals neither form and is reported.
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
    // Leading zeros do not change the color, so they are not counted: "00FF0000" has six
    // significant digits and needs no remark.
    const size_t first = digits.find_first_not_of('0');
    const size_t significant = first == std::string::npos ? 0 : digits.size() - first;
    if (significant <= 6) return "";
    std::string why =
        held ? "; a value beyond 7FFFFFFF is held at 7FFFFFFF, and only the low six "
               "digits count"
             : "; only the low six of its " + std::to_string(significant) + " digits count";
    // Digits without any letter may be a color written in decimal. 16711680 has eight digits and
    // is FF0000 in hex, so the hint names that color. A decimal value above 16777215 (FFFFFF) is
    // no color, and the hint is left out.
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
    // A prefix is a finding by itself, even if the digits after it are read to the end, because
    // the order of the color's bytes is easily mistaken.
    if (reading.prefixed)
        why += "; the 0x is skipped, and the digits are BBGGRR (FF0000 is blue), not RRGGBB";
    const std::string stop = StopReason(field, reading);
    if (!stop.empty()) why += "; " + stop;
    // A negative color gets the caller's words instead of the remark on length, since its low six
    // digits are never compared.
    if (color < 0)
        why += std::string("; a negative color ") + negative;
    else
        why +=
            LongColorReason(std::string(field + reading.digitsAt, reading.stop - reading.digitsAt),
                            reading.whole > INT32_MAX);
    // Each reason was added with "; " in front, so that they can be joined in any combination.
    // substr(1) drops the first semicolon and the colon takes its place. A new reason has to begin
    // the same way.
    return why.empty() ? "" : readAs + ":" + why.substr(1);
}

std::string ChecksumFinding(const char* field) {
    Reading reading;
    const uint32_t checksum = ParseChecksum(field, &reading);
    const std::string readAs = " is read as " + ChecksumText(checksum);
    if (Trimmed(field).empty()) return " is empty:" + readAs.substr(3);
    std::string why = StopReason(field, reading);
    // `whole` still holds what the 32-bit result lost: 1FFFFFFFF is above UINT32_MAX, and its low
    // eight digits are FFFFFFFF. A negative number is reported too, as it has no unsigned form of
    // its own.
    if (reading.whole < 0 || reading.whole > UINT32_MAX)
        why += std::string(why.empty() ? "" : "; ") +
               "beyond eight hex digits only the low eight count";
    return why.empty() ? "" : readAs + ": " + why;
}

std::string SimilarityFinding(const char* field) {
    Reading reading;
    const float similarity = ParseSimilarity(field, &reading);
    const std::string read = SimilarityText(similarity);
    if (Trimmed(field).empty()) return " is empty: read as " + read;
    std::string why = StopReason(field, reading);
    // Written as a negated range so that a NaN, for which both comparisons are false, is reported
    // as well.
    if (!(similarity >= 0.0f && similarity <= 1.0f)) {
        why += std::string(why.empty() ? "" : "; ") + "a similarity runs from 0 to 1";
        // 90 meant as 90 %.
        if (similarity >= 2.0f && similarity <= 100.0f)
            why += ", so for " + Formatted(similarity) + " % write " +
                   Formatted(static_cast<double>(similarity) / 100.0);
    }
    return why.empty() ? "" : " is read as " + read + ": " + why;
}

std::string StartFromFinding(const char* field) {
    const std::string finding = DecimalFinding(field, false);
    const int32_t read = ParseDecimal(field);
    // Both values are valid, so a cleanly read 0 or 1 gives no finding. If the text was read
    // otherwise than it looks, the meaning of the value is added: an empty field read as 0 ends in
    // "(from the top-left)".
    if (read == 0 || read == 1)
        return finding.empty()
                   ? ""
                   : finding + (read == 0 ? " (from the top-left)" : " (from the centre)");
    // Any other value is a finding even when its digits read cleanly. In that case DecimalFinding
    // returned nothing, and the "is read as" part has to be made here.
    return (finding.empty() ? " is read as " + std::to_string(read) : finding) +
           ": only 0 (from the top-left) and 1 (from the centre) search, the answer is False";
}

// How the words of each kind are made: the value it reads as, and what is
// amiss with a text of it.
struct KindWords {
    // Plain function pointers, so the lambdas in WordsOf can capture nothing. What varies between
    // kinds, such as the handle flag or the words for a negative color, is written inside each
    // lambda.
    std::string (*value)(const char* text);
    std::string (*finding)(const char* text);
};

std::string DecimalValue(const char* text) { return std::to_string(ParseDecimal(text)); }
std::string HandleValue(const char* text) {
    return std::to_string(static_cast<uint32_t>(ParseDecimal(text)));
}
std::string ColorValue(const char* text) { return ReadColorText(ParseHexColor(text)); }

// There is no default case: a kind without its own case leaves the switch and is treated as a
// plain decimal. A new kind that is read in another way needs a case here, or its findings will be
// wrong without any error.
KindWords WordsOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Window:
            return {HandleValue, [](const char* text) { return DecimalFinding(text, true); }};
        case FieldKind::Color:
            return {ColorValue, [](const char* text) {
                        return ColorFinding(text, "is refused, the answer is False");
                    }};
        case FieldKind::TransparentColor:
            // Only a field left empty names no colour; a blank is black.
            return {[](const char* text) {
                        return text[0] == '\0' ? std::string("none") : ColorValue(text);
                    },
                    [](const char* text) {
                        // Tests for no characters at all, not for blanks: " " goes on to
                        // ColorFinding, which reports it as empty and black.
                        return text[0] == '\0'
                                   ? std::string()
                                   : ColorFinding(text, "names none, no pixel is left out");
                    }};
        case FieldKind::Similarity:
            return {[](const char* text) { return SimilarityText(ParseSimilarity(text)); },
                    SimilarityFinding};
        case FieldKind::StartFrom:
            return {DecimalValue, StartFromFinding};
        case FieldKind::ImagePath:
            return {[](const char* text) {
                        return text[0] == '\0' ? std::string("no file (the answer is False)")
                                               : Quoted(text);
                    },
                    [](const char*) { return std::string(); }};
        case FieldKind::Checksum:
            return {[](const char* text) { return ChecksumText(ParseChecksum(text)); },
                    ChecksumFinding};
        case FieldKind::X:
        case FieldKind::Y:
        case FieldKind::Left:
        case FieldKind::Top:
        case FieldKind::Right:
        case FieldKind::Bottom:
        case FieldKind::Milliseconds:
            break;
    }
    return {DecimalValue, [](const char* text) { return DecimalFinding(text, false); }};
}

}  // namespace

std::string Trimmed(const std::string& field) {
    size_t first = 0, end = field.size();
    while (first < end && IsBlank(field[first])) ++first;
    while (end > first && IsBlank(field[end - 1])) --end;
    // For a field of blanks `first` has reached `end`, and the result is empty. The findings above
    // rely on this to recognise an empty field.
    return field.substr(first, end - first);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string ValueText(FieldKind kind, const char* text) { return WordsOf(kind).value(text); }

std::string FieldFinding(FieldKind kind, const char* text) { return WordsOf(kind).finding(text); }
