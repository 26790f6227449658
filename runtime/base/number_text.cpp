// The part of string_helpers.h that turns numbers into text and back.

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/base/string_helpers.h"

namespace {

constexpr int kFractionBits = 24;
constexpr uint32_t kFractionOne = uint32_t{1} << kFractionBits;
constexpr int kMaxDecimals = 7;
constexpr float kSmallestPrintable = 0x1p-23f, kPrintableLimit = 0x1p31f;

/// The value of a digit of any base up to 16; too large for every base when `c` is no digit.
uint32_t DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return UINT32_MAX;
}

uint32_t BaseOf(const char* text) {
    if (KaSF::StrCmpNI(text, "0x", 2) == 0) return 16;
    if (KaSF::StrCmpNI(text, "0b", 2) == 0) return 2;
    return 10;
}

int CountDigits(uint32_t value) {
    int count = 1;
    while (value /= 10) ++count;
    return count;
}

/// Prints the decimals of a binary fraction, without trailing zeros but for a first one.
void PrintDecimals(uint32_t fraction, char* out) {
    int kept = 1;
    for (int i = 0; i < kMaxDecimals; ++i) {
        fraction *= 10;
        out[i] = static_cast<char>('0' + fraction / kFractionOne);
        fraction %= kFractionOne;
        if (out[i] != '0') kept = i + 1;
    }
    out[kept] = '\0';
}

}  // namespace

int KaSF::atoi(const char* text) {
    if (!text) return 0;
    const bool negative = *text == '-';
    if (negative) ++text;
    const uint32_t base = BaseOf(text);
    if (base != 10) text += 2;

    uint32_t value = 0;
    for (; *text; ++text) {
        const uint32_t digit = DigitValue(*text);
        if (digit >= base) return 0;
        value = value * base + digit;
    }
    return static_cast<int>(negative ? 0 - value : value);
}

char* KaSF::itoa(int value, int minDigits, char* buf, int len) {
    thread_local char ownBuffer[kNumberTextSize];
    if (!buf) return itoa(value, minDigits, ownBuffer, kNumberTextSize);
    if (len < 1) return buf;

    uint32_t magnitude = value < 0 ? 0 - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char* digits = buf;
    if (value < 0 && len > 1) *digits++ = '-';
    const int room = len - 1 - static_cast<int>(digits - buf);
    const int count = std::min(std::max(CountDigits(magnitude), minDigits), room);

    digits[count] = '\0';
    for (int i = count - 1; i >= 0; --i, magnitude /= 10) digits[i] = static_cast<char>('0' + magnitude % 10);
    return buf;
}

char* KaSF::ftoa(float value, char* buf, int* error) {
    thread_local char ownBuffer[kNumberTextSize];
    if (!buf) buf = ownBuffer;

    const float magnitude = std::fabs(value);
    if (magnitude != 0) {
        *error = magnitude < kSmallestPrintable ? kFtoaTooSmall : magnitude < kPrintableLimit ? 0 : kFtoaTooLarge;
        if (*error) return nullptr;
    }

    char* out = buf;
    if (value < 0) *out++ = '-';
    const float whole = std::floor(magnitude);
    out += std::strlen(itoa(static_cast<int>(whole), 0, out, kNumberTextSize - 1));
    *out++ = '.';
    // Both the subtraction and the scaling are exact, so the only loss is the truncation.
    PrintDecimals(static_cast<uint32_t>((magnitude - whole) * kFractionOne), out);
    return buf;
}

const char* KaSF::dtoa(double) { return ""; }

double ParseNumber(const char* text) {
    // Older Android has neither strtod_l nor a from_chars for doubles; switching this thread's locale works everywhere.
    static const locale_t plainLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t hostLocale = uselocale(plainLocale);
    const double value = std::strtod(text, nullptr);
    uselocale(hostLocale);
    return value;
}
