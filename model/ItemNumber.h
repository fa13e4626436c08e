// Joint and member numbers: stored as 16-bit words, and 0 is never a number.
#pragma once

namespace kel {

inline constexpr int kMaxItemNumber = 65535;

constexpr bool IsValidItemNumber(long long n) { return n >= 1 && n <= kMaxItemNumber; }

}  // namespace kel
