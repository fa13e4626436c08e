/*
 * Splits a printf-style format once into pieces, each a run of literal text with at most one
 * conversion after it, and then renders lines by walking those pieces. Append pairs conversions
 * with arguments in order, AppendPiece makes the digits itself or hands the directive to Format,
 * and Field adds sign and padding. Output gathers in a LineWriter on the stack and reaches the
 * caller's string when that buffer is flushed, at the latest by its destructor.
 */
#include "platform/core/LineFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/Format.h"

namespace kel {

// Read for each conversion while formatting, so a change also affects formats parsed earlier.
bool g_bFormatWithPrintf = false;

// Collects a line in a buffer of its own and hands it to the string in large pieces.
class LineWriter {
public:
    explicit LineWriter(std::string& out) : m_out(out) {}
    ~LineWriter() { Flush(); }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    void Put(std::string_view s) {
        const std::size_t n = s.size();
        // m_n never exceeds kSize, so the subtraction cannot wrap. Flushing first keeps the order
        // when a piece longer than the buffer goes straight to the string.
        if (n > kSize - m_n) {
            Flush();
            if (n > kSize) {
                m_out.append(s);
                return;
            }
        }
        // The pieces are short: words of eight bytes and then single bytes beat a call.
        char* d = m_buf + m_n;
        const char* from = s.data();
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) __builtin_memcpy(d + i, from + i, 8);
        for (; i < n; ++i) {
            d[i] = from[i];
            __asm__("" ::: "memory");  // keeps the byte loop from becoming a call again
        }
        m_n += n;
    }
    void Fill(char c, std::size_t n) {
        // Padding may be longer than the buffer: 1200 blanks into an empty one go in as 512, 512
        // and 176.
        while (n > 0) {
            if (m_n == kSize) Flush();
            const std::size_t k = std::min(n, kSize - m_n);
            char* d = m_buf + m_n;
            for (std::size_t i = 0; i < k; ++i) {
                d[i] = c;
                __asm__("" ::: "memory");
            }
            m_n += k;
            n -= k;
        }
    }
    void Flush() {
        m_out.append(m_buf, m_n);
        m_n = 0;
    }

private:
    static constexpr std::size_t kSize = 512;
    std::string& m_out;
    char m_buf[kSize];
    std::size_t m_n = 0;
};

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// sign and body placed in a field of the piece's width.
template <class P>
void Field(LineWriter& out, const P& p, std::string_view sign, std::string_view body, bool zeroPad) {
    const std::size_t used = sign.size() + body.size();
    // The comparison comes before the subtraction because the sizes are unsigned and would wrap.
    // Width 8 with "-" and "3.50" uses 5 and pads 3: "   -3.50", "-3.50   " when left, "-0003.50"
    // with zeros. Left wins over zero padding.
    const std::size_t pad = p.width > 0 && static_cast<std::size_t>(p.width) > used ? p.width - used : 0;
    if (p.left) {
        out.Put(sign);
        out.Put(body);
        out.Fill(' ', pad);
    } else if (zeroPad) {
        out.Put(sign);
        out.Fill('0', pad);
        out.Put(body);
    } else {
        out.Fill(' ', pad);
        out.Put(sign);
        out.Put(body);
    }
}

std::string_view SignOf(bool negative, bool plus, bool blank) {
    if (negative) return "-";
    if (plus) return "+";
    if (blank) return " ";
    return {};
}

// An argument of the other numeric kind is converted; text or a missing argument counts as zero.
double RealOf(const FormatArg* a) {
    if (!a) return 0.0;
    return a->kind == FormatArg::real ? a->d : a->kind == FormatArg::integer ? static_cast<double>(a->i) : 0.0;
}

long long IntegerOf(const FormatArg* a) {
    if (!a) return 0;
    return a->kind == FormatArg::integer ? a->i
           : a->kind == FormatArg::real  ? static_cast<long long>(a->d)
                                         : 0;
}

const char* TextOf(const FormatArg* a) { return a && a->kind == FormatArg::text ? a->s : ""; }

// Above this precision the digits need more room than the local buffer gives.
constexpr int kMaxPrecision = 400;

// The index is the number of decimals; FixedDigits refuses more than 17, where the table ends.
constexpr unsigned long long kPowers10[] = {1ull,
                                            10ull,
                                            100ull,
                                            1000ull,
                                            10000ull,
                                            100000ull,
                                            1000000ull,
                                            10000000ull,
                                            100000000ull,
                                            1000000000ull,
                                            10000000000ull,
                                            100000000000ull,
                                            1000000000000ull,
                                            10000000000000ull,
                                            100000000000000ull,
                                            1000000000000000ull,
                                            10000000000000000ull,
                                            100000000000000000ull};

// The fixed form of a finite v >= 0 with the given decimals, as printf rounds it (to nearest,
// ties to even, on the exact binary value): v = m * 2^e, and m * 10^precision * 2^e is rounded
// to an integer in 128-bit arithmetic. 0 when the value needs the general route.
std::size_t FixedDigits(double v, int precision, char* buf) {
    if (precision < 0 || precision > 17) return 0;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    std::uint64_t m = bits & ((1ull << 52) - 1);
    int e;
    if (biased == 0) {
        // A subnormal has no implicit leading bit and shares the exponent of the smallest normal
        // numbers.
        e = -1074;
    } else {
        m |= 1ull << 52;
        // 1075 is the exponent bias 1023 plus the 52 fraction bits, since m is taken as an
        // integer.
        e = biased - 1075;
    }
    const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * kPowers10[precision];
    unsigned __int128 q;
    if (e >= 0) {
        // scaled is below 2^110 (53 bits times a power below 2^57), so a shift of up to 10 stays
        // within 128 bits.
        if (e > 10) return 0;
        q = scaled << e;
    } else if (-e >= 120) {
        q = 0;  // below half a unit of the last decimal whatever m is
    } else {
        const int k = -e;
        q = scaled >> k;
        const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << k) - 1);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (k - 1);
        // An exact tie goes to the even neighbour: with two decimals 0.125 gives 12.5 and stays
        // 12, while 0.375 gives 37.5 and becomes 38.
        if (rest > half || (rest == half && (q & 1))) ++q;
    }
    if (q >> 64) return 0;
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(q));
    std::size_t n = static_cast<std::size_t>(r.ptr - digits);
    // At least one digit before the point.
    std::size_t lead = n > static_cast<std::size_t>(precision) ? n - precision : 0;
    std::size_t at = 0;
    // With two decimals, 12.5 arrives as "1250": lead is 2 and the result "12.50". 0.05 arrives as
    // "5": lead is 0, so a '0' goes before the point and one more pads the fraction, "0.05".
    if (lead == 0) {
        buf[at++] = '0';
    } else {
        std::memcpy(buf, digits, lead);
        at = lead;
    }
    if (precision > 0) {
        buf[at++] = '.';
        for (std::size_t z = n; z < static_cast<std::size_t>(precision); ++z) buf[at++] = '0';
        const std::size_t fraction = n - lead;
        std::memcpy(buf + at, digits + lead, fraction);
        at += fraction;
    }
    return at;
}

}  // namespace

LineFormat::LineFormat(std::string_view format) : m_text(format) {
    Piece current;
    std::string literal;
    auto flush = [&](Piece& p) {
        // An offset and not a pointer, because m_literal may move as it grows.
        p.begin = m_literal.size();
        p.length = literal.size();
        m_literal += literal;
        literal.clear();
        m_pieces.push_back(p);
        // Back to the defaults, so that flags, width and precision do not leak into the next
        // conversion.
        p = Piece();
    };
    const std::size_t n = m_text.size();
    for (std::size_t i = 0; i < n;) {
        const char c = m_text[i];
        if (c != '%') {
            literal += c;
            ++i;
            continue;
        }
        if (i + 1 < n && m_text[i + 1] == '%') {
            literal += '%';
            i += 2;
            continue;
        }
        Piece& p = current;
        // The place of the directive is kept so that the printf route can cut it out of m_text
        // unchanged.
        p.specBegin = i;
        std::size_t at = i + 1;
        // Flags come in any order. A '0' here is a flag and not part of the width: "%08.3f" gives
        // zero padding, width 8 and precision 3.
        for (; at < n; ++at) {
            const char f = m_text[at];
            if (f == '-') p.left = true;
            else if (f == '+') p.plus = true;
            else if (f == ' ') p.blank = true;
            else if (f == '0') p.zero = true;
            else if (f == '#' || f == '\'') p.fallback = true;
            else break;
        }
        for (; at < n && IsDigit(m_text[at]); ++at) p.width = p.width * 10 + (m_text[at] - '0');
        if (at < n && m_text[at] == '.') {
            // A point without digits means precision 0; without a point it stays -1, which selects
            // the default of the conversion.
            p.precision = 0;
            for (++at; at < n && IsDigit(m_text[at]); ++at) p.precision = p.precision * 10 + (m_text[at] - '0');
        }
        // Length modifiers change nothing here: every argument arrives as long long or double.
        while (at < n && std::strchr("hlLqjzt", m_text[at])) ++at;
        if (at >= n) {
            // A lone '%' at the end is printed as it stands.
            literal.append(m_text, i, n - i);
            // conversion is still 0, so the flush after the loop stores this as literal text that
            // takes no argument.
            break;
        }
        p.conversion = m_text[at];
        if (!std::strchr("dicsfe", p.conversion)) p.fallback = true;
        if (p.precision > kMaxPrecision) p.fallback = true;
        p.specLength = at + 1 - i;
        flush(p);
        i = at + 1;
    }
    // Text after the last conversion gets a piece of its own; a format that ends in a conversion
    // needs none.
    if (!literal.empty()) flush(current);
}

void LineFormat::AppendPiece(LineWriter& out, const Piece& p, const FormatArg* arg) const {
    if (p.fallback || g_bFormatWithPrintf) {
        std::string directive(m_text, p.specBegin, p.specLength);
        const char conv = p.conversion;
        if (std::strchr("dic", conv)) {
            out.Put(Format(directive.c_str(), static_cast<int>(IntegerOf(arg))));
        } else if (std::strchr("ouxX", conv)) {
            directive.insert(directive.size() - 1, "ll");
            out.Put(Format(directive.c_str(), static_cast<unsigned long long>(IntegerOf(arg))));
        } else if (conv == 's') {
            out.Put(Format(directive.c_str(), TextOf(arg)));
        } else if (std::strchr("fFeEgGaA", conv)) {
            out.Put(Format(directive.c_str(), RealOf(arg)));
        } else {
            out.Put(directive);  // nothing this formatter can give an argument to
        }
        return;
    }
    // Room for the largest double in fixed form: 309 digits, the point and kMaxPrecision decimals.
    // The sign is kept outside.
    char buf[kMaxPrecision + 330];
    switch (p.conversion) {
    case 'd':
    case 'i': {
        const long long v = IntegerOf(arg);
        // Negated as unsigned, because the magnitude of the smallest long long does not fit a long
        // long.
        const unsigned long long magnitude =
            v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        char* end = buf;
        // Precision 0 prints no digit for 0.
        if (!(p.precision == 0 && v == 0)) end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
        std::string_view digits(buf, static_cast<std::size_t>(end - buf));
        std::string body;
        // Precision is the least number of digits: "%.5d" turns 42 into "00042". digits then views
        // body, which has to live until Field has copied it.
        if (p.precision > 0 && digits.size() < static_cast<std::size_t>(p.precision)) {
            body.assign(static_cast<std::size_t>(p.precision) - digits.size(), '0');
            body += digits;
            digits = body;
        }
        // A given precision switches zero padding off, as in printf: "%08.3d" of 7 is "     007".
        Field(out, p, SignOf(v < 0, p.plus, p.blank), digits, p.zero && p.precision < 0);
        return;
    }
    case 'c': {
        // Only the low byte is kept. The view has length 1, so a zero byte is written too and does
        // not end the text.
        const char ch = static_cast<char>(static_cast<unsigned char>(IntegerOf(arg)));
        Field(out, p, {}, std::string_view(&ch, 1), false);
        return;
    }
    case 's': {
        const char* s = TextOf(arg);
        // strnlen looks at no more than precision bytes, so the text needs no terminator within
        // them. The cut counts bytes and can fall inside a multi-byte character.
        const std::size_t len =
            p.precision >= 0 ? strnlen(s, static_cast<std::size_t>(p.precision)) : std::strlen(s);
        Field(out, p, {}, std::string_view(s, len), false);
        return;
    }
    default: {
        const double v = RealOf(arg);
        // The sign bit and not v < 0, so that -0.0 keeps its minus as in printf; -0.04 with one
        // decimal likewise gives "-0.0".
        const bool negative = std::signbit(v);
        const std::string_view sign = SignOf(negative, p.plus, p.blank);
        if (!std::isfinite(v)) {
            // The zero flag is dropped here: "inf" and "nan" are padded with blanks.
            Field(out, p, sign, std::isnan(v) ? "nan" : "inf", false);
            return;
        }
        const int precision = p.precision < 0 ? 6 : p.precision;
        // A length of 0 can only mean that FixedDigits declined, since a number it does write has
        // at least one digit. Scientific form and the declined values go to std::to_chars below.
        std::size_t n = p.conversion == 'f' ? FixedDigits(std::fabs(v), precision, buf) : 0;
        if (n == 0) {
            const auto form = p.conversion == 'e' ? std::chars_format::scientific : std::chars_format::fixed;
            n = static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, std::fabs(v), form, precision).ptr - buf);
        }
        Field(out, p, sign, std::string_view(buf, n), p.zero);
        return;
    }
    }
}

void LineFormat::Append(std::string& text, const FormatArg* args, std::size_t count) const {
    // The tail of the line is appended when out is destroyed on return; until then text may lack
    // it.
    LineWriter out(text);
    std::size_t next = 0;
    for (const Piece& p : m_pieces) {
        out.Put(std::string_view(m_literal.data() + p.begin, p.length));
        if (!p.conversion) continue;
        // With too few arguments the pointer is null and the conversion prints zero or empty text;
        // surplus arguments are ignored.
        AppendPiece(out, p, next < count ? &args[next] : nullptr);
        ++next;
    }
}

}  // namespace kel
