// A printf-style format parsed once and applied to many lines without printf: numbers come
// from std::to_chars (correctly rounded, so the digits are printf's), padding and signs are
// set here. Conversions d, i, c, s, f and e with the flags - + blank 0, a width and a
// precision; any other conversion goes through snprintf. Widths count bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kel {

// One argument of a formatted line.
struct FormatArg {
    enum Kind : unsigned char { integer, real, text };
    Kind kind;
    long long i = 0;
    double d = 0.0;
    const char* s = nullptr;

    FormatArg(const char* v) : kind(text), s(v ? v : "") {}
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    FormatArg(T v) : kind(integer), i(static_cast<long long>(v)) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T v) : kind(real), d(static_cast<double>(v)) {}
};

class LineWriter;

// Tests set it to format every line through snprintf instead, for comparison.
extern bool g_bFormatWithPrintf;

class LineFormat {
public:
    explicit LineFormat(std::string_view format);

    const std::string& Text() const { return m_text; }

    // Appends the formatted arguments to out. Only numbers and C strings may follow.
    template <class... A>
    void AppendTo(std::string& out, A... args) const {
        static_assert(((std::is_arithmetic_v<A> || std::is_same_v<A, const char*>) && ...),
                      "pass numbers or c_str()");
        if constexpr (sizeof...(A) == 0) {
            Append(out, nullptr, 0);
        } else {
            const FormatArg list[] = {FormatArg(args)...};
            Append(out, list, sizeof...(A));
        }
    }
    template <class... A>
    std::string operator()(A... args) const {
        std::string out;
        AppendTo(out, args...);
        return out;
    }

    void Append(std::string& out, const FormatArg* args, std::size_t count) const;

private:
    struct Piece {
        std::size_t begin = 0, length = 0;  // literal text before the conversion, in m_literal
        char conversion = 0;                // 0: literal only
        bool left = false, plus = false, blank = false, zero = false;
        int width = 0;
        int precision = -1;
        bool fallback = false;              // a conversion snprintf handles
        std::size_t specBegin = 0, specLength = 0;  // the conversion's text in m_text
    };
    void AppendPiece(LineWriter& out, const Piece& p, const FormatArg* arg) const;

    std::string m_text;     // the format as given
    std::string m_literal;  // its literal text, "%%" made one '%'
    std::vector<Piece> m_pieces;
};

}  // namespace kel
