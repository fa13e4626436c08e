// Numbers as the dialogs show and read them: locale-free, strict, and never a non-finite value.
#pragma once

#include <string>
#include <string_view>

namespace kel {

// Blanks are space and TAB. A double is [+-](digits[.digits*] | .digits)[(e|E)[+-]digits],
// an int [+-]digits within int32. A value that reads as zero while its first non-blank
// character is not '0' is refused ("", "-0", ".0"), and so is anything that does not read as a
// finite number ("inf", "nan", hex, "1e999"). On refusal *out is left alone.
bool ParseDialogDouble(std::string_view text, double* out);
bool ParseDialogInt(std::string_view text, int* out);

// The leading number of a text as a free-typed field reads it: blanks skipped, then the
// longest prefix of the double grammar above; 0.0 when there is none or it is not finite
// ("12.5deg" 12.5, "-" 0.0, "1e" 1.0, "1e999" 0.0).
double LeadingDouble(std::string_view text);

// "%.15g" in the C locale; -0.0 shows as "0", so what is shown always reads back.
std::string FormatDialogDouble(double value);
std::string FormatDialogInt(int value);

}  // namespace kel
