/*
 * Converts text between UTF-8 and CP932 through iconv. The strict functions return nullopt when a
 * sequence cannot be converted, the lenient one puts in a replacement and goes on, and the one for
 * literals aborts the program.
 */
#include "platform/core/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kel {
namespace {

// Converts the whole input or fails; with lenient set, an invalid sequence becomes the
// replacement text and conversion goes on one byte further.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in,
                                   const char* replacement = nullptr) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    size_t used = 0;
    bool ok = true;
    while (srcLeft > 0) {
        // Taken afresh on each pass, since resize may have moved the buffer.
        char* dst = out.data() + used;
        size_t dstLeft = out.size() - used;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        used = out.size() - dstLeft;
        if (r != static_cast<size_t>(-1)) break;
        // iconv has already advanced src past what it converted, so the next pass continues from
        // there.
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL (a cut multibyte sequence at the end)
        if (!replacement) {
            ok = false;
            break;
        }
        out.resize(used);
        out += replacement;
        used = out.size();
        out.resize(used + srcLeft * 4 + 16);
        // For the bytes 41 81, A is converted and the lone lead byte 81 becomes the replacement.
        ++src;
        --srcLeft;
        // Returns the converter to its initial state before it meets the next byte.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(used);
    return out;
}

}  // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    return Convert("CP932", "UTF-8", utf8);
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
    return Convert("UTF-8", "CP932", cp932);
}

std::string Cp932ToUtf8Lenient(std::string_view cp932) {
    auto r = Convert("UTF-8", "CP932", cp932, "\xEF\xBF\xBD");
    // The fallback is reached only when iconv_open fails, as bad sequences are replaced.
    return r ? *r : std::string();
}

std::string LiteralToCp932(const char* utf8) {
    auto r = Utf8ToCp932(utf8);
    if (!r) {
        std::fprintf(stderr, "kelmora: literal does not convert to CP932: %s\n", utf8);
        std::abort();
    }
    return *r;
}

}  // namespace kel
