#include "platform/core/DialogNumbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/core/Format.h"

namespace kel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without its leading and trailing blanks.
std::string_view Trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::size_t SkipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

std::size_t SkipSign(std::string_view s, std::size_t i) {
    return i < s.size() && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
}

// The length of the longest prefix of s that is a number of the double grammar; 0 for none.
std::size_t DecimalPrefix(std::string_view s) {
    std::size_t i = SkipSign(s, 0);
    std::size_t intEnd = SkipDigits(s, i);
    bool digits = intEnd > i;
    i = intEnd;
    if (i < s.size() && s[i] == '.') {
        std::size_t fracEnd = SkipDigits(s, i + 1);
        if (fracEnd > i + 1) digits = true;
        if (digits) i = fracEnd;
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t expStart = SkipSign(s, i + 1);
        std::size_t expEnd = SkipDigits(s, expStart);
        if (expEnd > expStart) i = expEnd;
    }
    return i;
}

// Whether s is exactly one number of the double grammar.
bool IsDecimal(std::string_view s) {
    const std::size_t n = DecimalPrefix(s);
    return n > 0 && n == s.size();
}

}  // namespace

bool ParseDialogDouble(std::string_view text, double* out) {
    std::string_view s = Trim(text);
    if (!IsDecimal(s)) return false;
    // The grammar leaves strtod nothing locale- or format-dependent to decide.
    double v = 0.0;
    if (!ParseDouble(std::string(s), &v)) return false;
    if (v == 0.0 && s.front() != '0') return false;
    *out = v;
    return true;
}

bool ParseDialogInt(std::string_view text, int* out) {
    std::string_view s = Trim(text);
    std::size_t digits = SkipSign(s, 0);
    if (digits == s.size() || SkipDigits(s, digits) != s.size()) return false;
    // Accumulate with a bound instead of strtol, so no errno or locale is involved.
    long long v = 0;
    for (std::size_t i = digits; i < s.size(); ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (s.front() == '-') v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    if (v == 0 && s.front() != '0') return false;
    *out = static_cast<int>(v);
    return true;
}

double LeadingDouble(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && IsBlank(text[b])) ++b;
    std::string_view s = text.substr(b);
    std::size_t n = DecimalPrefix(s);
    double v = 0.0;
    if (n == 0 || !ParseDouble(std::string(s.substr(0, n)), &v)) return 0.0;
    return v;
}

std::string FormatDialogDouble(double value) {
    if (value == 0.0) return "0";  // also -0.0, which "%.15g" writes as "-0"
    std::string text = Format("%.15g", value);
    // Next to the largest double, 15 digits round up past it; fewer digits read back.
    double back;
    for (int digits = 14; std::isfinite(value) && digits > 0 && !ParseDouble(text, &back); --digits)
        text = Format("%.*g", digits, value);
    return text;
}

std::string FormatDialogInt(int value) { return Format("%d", value); }

}  // namespace kel
