#include "commands/conversions.h"

#include <cmath>
#include <limits>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Skips white space and a sign; tells whether the sign was a minus.
const char* SkipSpaceAndSign(const char* p, bool* negative) {
    while (IsSpace(*p)) ++p;
    *negative = (*p == '-');
    if (*p == '+' || *p == '-') ++p;
    return p;
}

// 10^exponent in long double by repeated squaring, for exponents outside the
// range where a double power of ten is exact.
long double PowerOfTen(int exponent) {
    long double result = 1.0L;
    long double base = 10.0L;
    for (unsigned e = static_cast<unsigned>(exponent < 0 ? -exponent : exponent); e != 0; e >>= 1) {
        if (e & 1u) result *= base;
        base *= base;
    }
    return exponent < 0 ? 1.0L / result : result;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// mantissa * 10^exponent as a double. With a mantissa below 2^53 and a power
// that a double holds exactly, one multiplication or division is correctly
// rounded; that covers every text that fits in an argument field's 15
// characters with an exponent of at most 22.
double ScaleByPowerOfTen(uint64_t mantissa, int exponent) {
    if (mantissa == 0) return 0.0;
    if (mantissa < (uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
        const double m = static_cast<double>(mantissa);
        return exponent >= 0 ? m * kExactPowers[exponent] : m / kExactPowers[-exponent];
    }
    return static_cast<double>(static_cast<long double>(mantissa) * PowerOfTen(exponent));
}

// Where the magnitudes of the readings' whole values are held: above any
// 32-bit value and any field's digits, below the 64-bit bounds.
constexpr uint64_t kHeldMagnitude = uint64_t{1} << 62;

int64_t Signed(uint64_t magnitude, bool negative) {
    return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

// A reading of `text` whose digits begin at `digits` and which stopped at
// `stop`, written into *reading when there is one.
void Report(Reading* reading, const char* text, const char* digits, const char* stop, bool anyDigit,
            bool prefixed, int64_t whole) {
    if (reading == nullptr) return;
    reading->digitsAt = static_cast<size_t>(digits - text);
    reading->stop = anyDigit ? static_cast<size_t>(stop - text) : reading->digitsAt;
    reading->why = !anyDigit       ? ReadingEnd::NoNumber
                   : *stop == '\0' ? ReadingEnd::TextEnd
                                   : ReadingEnd::Character;
    reading->prefixed = prefixed;
    reading->whole = whole;
}

// The hexadecimal digits of a colour or checksum: their value's magnitude,
// held past the 32-bit range, and its low 32 bits.
uint64_t ReadHex(const char* text, Reading* reading, bool* negative, uint32_t* low) {
    const char* p = SkipSpaceAndSign(text, negative);
    const bool prefixed = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigitValue(p[2]) >= 0;
    if (prefixed) p += 2;
    const char* digits = p;
    uint64_t magnitude = 0;
    *low = 0;
    for (int digit; (digit = HexDigitValue(*p)) >= 0; ++p) {
        magnitude = magnitude > kHeldMagnitude / 16
                        ? kHeldMagnitude
                        : magnitude * 16u + static_cast<uint64_t>(digit);
        *low = *low * 16u + static_cast<uint32_t>(digit);
    }
    Report(reading, text, digits, p, p != digits, prefixed, Signed(magnitude, *negative));
    return magnitude;
}

}  // namespace

int32_t ParseDecimal(const char* text, Reading* reading) {
    bool negative = false;
    const char* digits = SkipSpaceAndSign(text, &negative);
    const char* p = digits;
    uint32_t value = 0;
    uint64_t magnitude = 0;
    for (; IsDigit(*p); ++p) {
        value = value * 10u + static_cast<uint32_t>(*p - '0');
        magnitude = magnitude > kHeldMagnitude / 10
                        ? kHeldMagnitude
                        : magnitude * 10u + static_cast<uint64_t>(*p - '0');
    }
    if (negative) value = 0u - value;
    Report(reading, text, digits, p, p != digits, false, Signed(magnitude, negative));
    return static_cast<int32_t>(value);
}

int32_t ParseHexColor(const char* text, Reading* reading) {
    bool negative = false;
    uint32_t low = 0;
    const uint64_t magnitude = ReadHex(text, reading, &negative, &low);
    if (negative) {
        return magnitude >= (uint64_t{1} << 31) ? std::numeric_limits<int32_t>::min()
                                                : -static_cast<int32_t>(magnitude);
    }
    return magnitude > 0x7FFFFFFFu ? std::numeric_limits<int32_t>::max()
                                   : static_cast<int32_t>(magnitude);
}

uint32_t ParseChecksum(const char* text, Reading* reading) {
    bool negative = false;
    uint32_t low = 0;
    ReadHex(text, reading, &negative, &low);
    return negative ? 0u - low : low;
}

float ParseSimilarity(const char* text, Reading* reading) {
    bool negative = false;
    const char* start = SkipSpaceAndSign(text, &negative);
    const char* p = start;

    // Up to 19 significant digits are kept exactly; further ones only move
    // the decimal exponent.
    constexpr int kKeptDigits = 19;
    uint64_t mantissa = 0;
    int keptDigits = 0;
    int exponent = 0;
    bool anyDigit = false;
    for (; IsDigit(*p); ++p, anyDigit = true) {
        if (keptDigits < kKeptDigits) {
            mantissa = mantissa * 10u + static_cast<uint64_t>(*p - '0');
            if (mantissa != 0) ++keptDigits;
        } else {
            ++exponent;
        }
    }
    if (*p == '.') {
        for (++p; IsDigit(*p); ++p, anyDigit = true) {
            if (keptDigits < kKeptDigits) {
                mantissa = mantissa * 10u + static_cast<uint64_t>(*p - '0');
                if (mantissa != 0) ++keptDigits;
                --exponent;
            }
        }
    }
    if (!anyDigit) {
        Report(reading, text, start, start, false, false, 0);
        return 0.0f;
    }

    // The exponent counts only when at least one digit follows the 'e'.
    if (*p == 'e' || *p == 'E') {
        bool exponentNegative = false;
        const char* q = p + 1;
        if (*q == '+' || *q == '-') exponentNegative = (*q++ == '-');
        if (IsDigit(*q)) {
            // Anything past a few thousand is overflow or underflow alike.
            int written = 0;
            for (; IsDigit(*q); ++q) {
                if (written < 100000) written = written * 10 + (*q - '0');
            }
            exponent += exponentNegative ? -written : written;
            p = q;
        }
    }
    Report(reading, text, start, p, true, false, 0);
    if (exponent > 100000) exponent = 100000;
    if (exponent < -100000) exponent = -100000;

    const double value = ScaleByPowerOfTen(mantissa, exponent);
    return static_cast<float>(negative ? -value : value);
}

int32_t ToleranceFromSimilarity(float similarity) {
    // Stored through volatile so that x87 code rounds each step to double, as
    // the definition says, instead of keeping 80-bit intermediates.
    volatile double difference = 1.0 - static_cast<double>(similarity);
    volatile double product = difference * 255.0;
    const double tolerance = product;
    if (tolerance >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    if (!(tolerance > -2147483649.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(tolerance);
}

void FormatColor(int32_t color, char (&text)[kColorTextBytes]) {
    static const char kDigits[] = "0123456789ABCDEF";
    const uint32_t value = static_cast<uint32_t>(color);
    for (int i = 0; i < 6; ++i) text[i] = kDigits[(value >> (20 - 4 * i)) & 0xF];
    text[6] = '\0';
}
