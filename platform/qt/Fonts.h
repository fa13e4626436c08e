// Font descriptions to QFont. The Windows Japanese faces the documents name are not here;
// the IPA fonts stand in for them.
#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "platform/core/LogFont.h"

namespace kel {

// The installed family used for a face name; other names are returned unchanged.
QString SubstituteFontFamily(const QString& face);

// pixelsPerUnit: device pixels per logical unit of lfHeight (1 on a pixel device).
// Escapement is not a font property here: the drawing code turns the text.
QFont ToQFont(const LogFont& lf, double pixelsPerUnit = 1.0);

// The description of a chosen font on the screen (96 dpi): face (CP932), height from the point
// or pixel size, weight and italic from the font; the rest from base; no underline or
// strike-out.
LogFont FromQFont(const QFont& font, const LogFont& base, const std::string& cp932Face);

// False for a description no font can be made from (its face name is not CP932 text,
// or its weight lies outside 0 to 1000).
bool CanCreateFont(const LogFont& lf);

// The stock system font, for descriptions that cannot be used.
LogFont SystemFontDescription();

}  // namespace kel
