// 0x00BBGGRR colours to Qt and back.
#pragma once

#include <QColor>

#include "platform/core/ColorRef.h"

namespace kel {

inline QColor ToQColor(COLORREF c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline COLORREF FromQColor(const QColor& c) { return MakeRgb(c.red(), c.green(), c.blue()); }

}  // namespace kel
