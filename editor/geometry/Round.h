// Every double that becomes an int in the view goes through here: coordinates read from a
// file or typed by the user may be huge or not a number, and a plain cast of those is
// undefined behaviour.
#pragma once

namespace kel {

// The integer part (towards zero); NaN gives 0, values beyond the int range the nearest end
// of it.
inline int TruncToInt(double v) {
    // NaN fails both comparisons and every one below.
    if (!(v > -2147483648.0)) return v == v ? -2147483647 - 1 : 0;
    if (!(v < 2147483647.0)) return 2147483647;
    return static_cast<int>(v);
}

// The nearest integer, halves away from zero, with the same treatment of NaN and the range.
// (The fraction is taken exactly; adding 0.5 first would carry a value just below a half up.)
inline int RoundToInt(double v) {
    const int i = TruncToInt(v);
    if (i == 2147483647 || i == -2147483647 - 1) return i;
    const double f = v - i;
    return f >= 0.5 ? i + 1 : f <= -0.5 ? i - 1 : i;
}

}  // namespace kel
