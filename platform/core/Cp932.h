// Code page 932 text: model strings are CP932 bytes; source literals are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kel {

// Strict conversions through iconv "CP932". nullopt when the input does not convert.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// For display only: undecodable bytes become U+FFFD. Never feed the result back into the model.
std::string Cp932ToUtf8Lenient(std::string_view cp932);

// The first byte of a double-byte CP932 character.
inline bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Converts a source literal; a literal that does not convert is a programming error and aborts.
std::string LiteralToCp932(const char* utf8);

}  // namespace kel

// A UTF-8 source literal as CP932 bytes, converted once per use site.
#define CP932(lit)                                                         \
    ([]() -> const std::string& {                                          \
        static const std::string kConverted = ::kel::LiteralToCp932(lit);  \
        return kConverted;                                                 \
    }())
