#include "platform/core/LineFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/core/Format.h"

namespace kel {

bool g_bFormatWithPrintf = false;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void Pad(std::string& out, std::size_t n, char c) { out.append(n, c); }

// sign and body placed in a field of the piece's width.
template <class P>
void Field(std::string& out, const P& p, std::string_view sign, std::string_view body, bool zeroPad) {
    const std::size_t used = sign.size() + body.size();
    const std::size_t pad = p.width > 0 && static_cast<std::size_t>(p.width) > used ? p.width - used : 0;
    if (p.left) {
        out.append(sign);
        out.append(body);
        Pad(out, pad, ' ');
    } else if (zeroPad) {
        out.append(sign);
        Pad(out, pad, '0');
        out.append(body);
    } else {
        Pad(out, pad, ' ');
        out.append(sign);
        out.append(body);
    }
}

std::string_view SignOf(bool negative, bool plus, bool blank) {
    if (negative) return "-";
    if (plus) return "+";
    if (blank) return " ";
    return {};
}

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

}  // namespace

LineFormat::LineFormat(std::string_view format) : m_text(format) {
    Piece current;
    std::string literal;
    auto flush = [&](Piece& p) {
        p.begin = m_literal.size();
        p.length = literal.size();
        m_literal += literal;
        literal.clear();
        m_pieces.push_back(p);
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
        p.specBegin = i;
        std::size_t at = i + 1;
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
            p.precision = 0;
            for (++at; at < n && IsDigit(m_text[at]); ++at) p.precision = p.precision * 10 + (m_text[at] - '0');
        }
        // Length modifiers change nothing here: every argument arrives as long long or double.
        while (at < n && std::strchr("hlLqjzt", m_text[at])) ++at;
        if (at >= n) {
            // A lone '%' at the end is printed as it stands.
            literal.append(m_text, i, n - i);
            break;
        }
        p.conversion = m_text[at];
        if (!std::strchr("dicsfe", p.conversion)) p.fallback = true;
        if (p.precision > kMaxPrecision) p.fallback = true;
        p.specLength = at + 1 - i;
        flush(p);
        i = at + 1;
    }
    if (!literal.empty()) flush(current);
}

void LineFormat::AppendPiece(std::string& out, const Piece& p, const FormatArg* arg) const {
    if (p.fallback || g_bFormatWithPrintf) {
        std::string spec(m_text, p.specBegin, p.specLength);
        const char conv = p.conversion;
        if (std::strchr("dic", conv)) {
            out += Format(spec.c_str(), static_cast<int>(IntegerOf(arg)));
        } else if (std::strchr("ouxX", conv)) {
            spec.insert(spec.size() - 1, "ll");
            out += Format(spec.c_str(), static_cast<unsigned long long>(IntegerOf(arg)));
        } else if (conv == 's') {
            out += Format(spec.c_str(), TextOf(arg));
        } else if (std::strchr("fFeEgGaA", conv)) {
            out += Format(spec.c_str(), RealOf(arg));
        } else {
            out.append(spec);  // nothing this formatter can give an argument to
        }
        return;
    }
    char buf[kMaxPrecision + 330];
    switch (p.conversion) {
    case 'd':
    case 'i': {
        const long long v = IntegerOf(arg);
        const unsigned long long magnitude =
            v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        char* end = buf;
        // Precision 0 prints no digit for 0.
        if (!(p.precision == 0 && v == 0)) end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
        std::string_view digits(buf, static_cast<std::size_t>(end - buf));
        std::string body;
        if (p.precision > 0 && digits.size() < static_cast<std::size_t>(p.precision)) {
            body.assign(static_cast<std::size_t>(p.precision) - digits.size(), '0');
            body += digits;
            digits = body;
        }
        Field(out, p, SignOf(v < 0, p.plus, p.blank), digits, p.zero && p.precision < 0);
        return;
    }
    case 'c': {
        const char ch = static_cast<char>(static_cast<unsigned char>(IntegerOf(arg)));
        Field(out, p, {}, std::string_view(&ch, 1), false);
        return;
    }
    case 's': {
        const char* s = TextOf(arg);
        const std::size_t len =
            p.precision >= 0 ? strnlen(s, static_cast<std::size_t>(p.precision)) : std::strlen(s);
        Field(out, p, {}, std::string_view(s, len), false);
        return;
    }
    default: {
        const double v = RealOf(arg);
        const bool negative = std::signbit(v);
        const std::string_view sign = SignOf(negative, p.plus, p.blank);
        if (!std::isfinite(v)) {
            Field(out, p, sign, std::isnan(v) ? "nan" : "inf", false);
            return;
        }
        const int precision = p.precision < 0 ? 6 : p.precision;
        const auto form = p.conversion == 'e' ? std::chars_format::scientific : std::chars_format::fixed;
        const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), form, precision);
        Field(out, p, sign, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), p.zero);
        return;
    }
    }
}

void LineFormat::Append(std::string& out, const FormatArg* args, std::size_t count) const {
    std::size_t next = 0;
    for (const Piece& p : m_pieces) {
        out.append(m_literal, p.begin, p.length);
        if (!p.conversion) continue;
        AppendPiece(out, p, next < count ? &args[next] : nullptr);
        ++next;
    }
}

}  // namespace kel
