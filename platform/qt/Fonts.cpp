/*
 * Translates font descriptions between LogFont, whose face name is in CP932, and QFont. Both
 * directions share one convention for lfHeight: negative is the character height, while ToQFont
 * also accepts a positive cell height and takes 0 as no size given. Substitution happens only on
 * the way to QFont, and FromQFont takes the face name from its caller instead of the font.
 */
#include "platform/qt/Fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Cp932.h"
#include "platform/qt/QtText.h"

namespace kel {
namespace {

struct Substitute {
    const char* face;  // UTF-8
    const char* family;
};

// A face can arrive under its Japanese or its English name, so both spellings lead to the same
// family.
constexpr Substitute kSubstitutes[] = {
    {"ＭＳ 明朝", "IPAMincho"},       {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},    {"MS PMincho", "IPAPMincho"},
    {"ＭＳ ゴシック", "IPAGothic"},   {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
    {"MS UI Gothic", "IPAPGothic"},
};

QFont::StyleHint HintOf(std::uint8_t pitchAndFamily) {
    // The family is in the high four bits; ToQFont reads the pitch from the lowest two.
    switch (pitchAndFamily & 0xF0) {
    case kFamilyRoman: return QFont::Serif;
    case kFamilySwiss: return QFont::SansSerif;
    case kFamilyModern: return QFont::TypeWriter;
    case 0x40: return QFont::Cursive;
    case 0x50: return QFont::Decorative;
    default: return QFont::AnyStyle;
    }
}

}  // namespace

QString SubstituteFontFamily(const QString& face) {
    for (const Substitute& s : kSubstitutes)
        if (face.compare(QString::fromUtf8(s.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.family);
    if (face.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return face;
}

bool CanCreateFont(const LogFont& lf) {
    // Zero is allowed and becomes the normal weight in ToQFont.
    if (lf.lfWeight < 0 || lf.lfWeight > 1000) return false;
    return Cp932ToUtf8(lf.FaceName()).has_value();
}

LogFont SystemFontDescription() {
    LogFont lf;
    lf.lfHeight = 16;
    lf.lfWeight = 700;
    lf.lfCharSet = kShiftJisCharSet;
    lf.lfPitchAndFamily = kVariablePitch | kFamilySwiss;
    lf.SetFaceName("System");
    return lf;
}

LogFont FromQFont(const QFont& font, const LogFont& base, const std::string& cp932Face) {
    LogFont lf = base;
    // A font set in points reports a pixel size of -1 and is converted at 96 dots per inch: 10
    // points give 13.33, rounded to 13 and stored as -13.
    if (font.pixelSize() > 0) lf.lfHeight = -font.pixelSize();
    else lf.lfHeight = -static_cast<int>(font.pointSizeF() * 4.0 / 3.0 + 0.5);
    lf.lfWeight = std::clamp(static_cast<int>(font.weight()), 1, 1000);
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    lf.SetFaceName(cp932Face);
    return lf;
}

QFont ToQFont(const LogFont& lf, double pixelsPerUnit) {
    QFont f;
    QString face = FromCp932(lf.FaceName());
    if (!face.isEmpty()) f.setFamily(SubstituteFontFamily(face));
    f.setStyleHint(HintOf(lf.lfPitchAndFamily));
    f.setFixedPitch((lf.lfPitchAndFamily & 0x03) == kFixedPitch);
    f.setWeight(lf.lfWeight <= 0 ? QFont::Normal
                                 : static_cast<QFont::Weight>(std::min(lf.lfWeight, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // Comes after face, weight and slant, because the probe below copies them from f. A height of
    // 0 leaves Qt's default size.
    if (lf.lfHeight != 0) {
        double px = std::abs(lf.lfHeight) * pixelsPerUnit;
        if (lf.lfHeight > 0) {
            // A positive height is the cell (ascent + descent), not the character height.
            QFont probe = f;
            probe.setPixelSize(100);
            // If the font is 125 high at 100 pixels, a cell height of 20 becomes 20 * 100 / 125 =
            // 16 pixels.
            double cell = QFontMetricsF(probe).height();
            if (cell > 0) px = px * 100.0 / cell;
        }
        // setPixelSize needs a value above zero, so a tiny or strongly scaled-down height still
        // gives 1 pixel.
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    }
    return f;
}

}  // namespace kel
