#include "dialogs/SubLineInputDlg.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <charconv>
#include <cmath>

#include "platform/core/Format.h"

namespace {

// Kept for the run, not saved.
int g_bRelativeRemembered = 0;

// The number the text begins with, as "500mm" gives 500: blanks, a sign, digits with an
// optional fraction and exponent. False when the text holds no such number or it is not
// finite; an empty text is 0.
bool LeadingNumber(const std::string& text, double* out) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) {
        *out = 0.0;
        return true;
    }
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    // Only decimal digits may start it: no "inf", "nan" or hex.
    if (!digit(i) && !(i < text.size() && text[i] == '.' && digit(i + 1))) return false;
    double v = 0.0;
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v,
                                     std::chars_format::general);
    if (ec != std::errc() || !std::isfinite(v)) return false;
    *out = negative ? -v : v;
    return true;
}

}  // namespace

CSubLineInputDlg::CSubLineInputDlg(QWidget* parent)
    : FieldTableDialog(parent, "CSubLineInputDlg", QStringLiteral("補助線座標直接入力")) {
    text("coordinate", QString(), m_strCoord).unit(kel::UnitLabel::length);
    check("relative", QStringLiteral("最後に設定した位置からの距離で入力"), m_bRelative);
    m_pLastLabel = new QLabel(QStringLiteral("最後の座標 9999.9 mm"), this);
    m_pLastLabel->setObjectName(QStringLiteral("lastCoordinate"));
    addWidgetRow(m_pLastLabel);
    controlAs<QLineEdit>(QStringLiteral("coordinate"))->installEventFilter(this);
}

void CSubLineInputDlg::load() {
    m_pLastLabel->setText(QString::fromStdString(kel::Format("最後の座標 %.1f mm", m_dLastCoord)));
    m_bRelative = g_bRelativeRemembered;
}

void CSubLineInputDlg::exchange(kel::Exchange& dx) {
    FieldTableDialog::exchange(dx);
    double v;
    if (dx.saving() && !dx.failed() && !LeadingNumber(m_strCoord, &v))
        dx.fail(controlAs<QLineEdit>(QStringLiteral("coordinate")),
                QString::fromUtf8(kel::kNumberRefused));
}

void CSubLineInputDlg::store() { g_bRelativeRemembered = m_bRelative; }

double CSubLineInputDlg::Position() const {
    double v = 0.0;
    if (!LeadingNumber(m_strCoord, &v)) v = 0.0;
    return m_bRelative ? m_dLastCoord + v : v;
}

bool CSubLineInputDlg::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = controlAs<QLineEdit>(QStringLiteral("coordinate"));
    if (watched == edit && event->type() == QEvent::FocusIn) {
        // The character typed in the view stays, unselected, and the user goes on after it.
        static_cast<QObject*>(edit)->event(event);
        const int caret = edit->cursorPosition();
        edit->deselect();
        edit->setCursorPosition(caret);
        return true;
    }
    return FieldTableDialog::eventFilter(watched, event);
}
