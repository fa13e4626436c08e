// The font chooser behind ChooseFont: Qt's own cannot list the Japanese fixed-pitch faces as
// fixed pitch, nor leave the effects out.
#pragma once

#include <optional>

#include "platform/core/LogFont.h"
#include "platform/qt/Choosers.h"

class QWidget;

namespace kel {

std::optional<LogFont> RunFontChooser(QWidget* parent, const LogFont& start, FontFilter filter);

}  // namespace kel
