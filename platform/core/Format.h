// printf-style formatting into std::string, always in the C locale.
#pragma once

#include <cstdarg>
#include <string>

namespace kel {

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* fmt, va_list args);

// Runs strtod in the C locale; the whole text must be a finite decimal number.
bool ParseDouble(const std::string& text, double* out);

}  // namespace kel
