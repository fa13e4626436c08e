/*
 * Lets the user pick family, style and size from three lists, with a live sample, and turns the
 * choice into a LogFont built on the one passed in. The constructor fills the lists and selects
 * the starting font before it connects any signals. After that a new family refills the styles,
 * which also refreshes the sample, while a new style or size refreshes the sample alone. The
 * result travels through m_result, set by store() and returned by RunFontChooser.
 */
#include "platform/qt/FontChooser.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "platform/qt/Dialog.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"

namespace kel {
namespace {

// Qt's own flag is tried first. If it says no, the widths of a digit, a narrow and a wide letter
// are compared: 12, 12 and 12 pass, 12, 6 and 20 do not. A width of zero means nothing was
// measured and fails.
bool FixedPitchFamily(const QString& family) {
    if (QFontDatabase::isFixedPitch(family)) return true;
    QFont f(family);
    f.setPixelSize(24);
    const QFontMetrics m(f);
    const int w = m.horizontalAdvance(QLatin1Char('0'));
    return w > 0 && m.horizontalAdvance(QLatin1Char('i')) == w &&
           m.horizontalAdvance(QLatin1Char('W')) == w;
}

class FontChooserDialog : public Dialog {
public:
    FontChooserDialog(QWidget* parent, const LogFont& start, FontFilter filter)
        : Dialog(parent, "FontChooser", QStringLiteral("フォント")), m_start(start) {
        m_families = new QListWidget(this);
        m_families->setObjectName(QStringLiteral("families"));
        m_styles = new QListWidget(this);
        m_styles->setObjectName(QStringLiteral("styles"));
        m_sizes = new QListWidget(this);
        m_sizes->setObjectName(QStringLiteral("sizes"));
        m_sample = new QLabel(QStringLiteral("AaBbYyZz 012 あア亜"), this);
        m_sample->setObjectName(QStringLiteral("sample"));
        m_sample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_sample->setAlignment(Qt::AlignCenter);
        m_sample->setMinimumHeight(56);

        m_families->addItems(FontChooserFamilies(filter));
        for (int size : QFontDatabase::standardSizes()) m_sizes->addItem(QString::number(size));
        // The sign of the height is dropped, so a cell height is treated like a character height
        // here. A height of 0 starts at 10 points, and the result is at least 1.
        const int points =
            start.lfHeight ? std::max(1, FontPointsFromHeight(-std::abs(start.lfHeight))) : 10;
        // A size outside the standard ones gets an entry of its own at the top; otherwise Select
        // would fall back to the first size and change the font unasked.
        if (m_sizes->findItems(QString::number(points), Qt::MatchExactly).isEmpty())
            m_sizes->insertItem(0, QString::number(points));
        Select(m_sizes, QString::number(points));

        // The list holds installed families, so the face is mapped to its substitute before it is
        // looked up.
        const QString family = SubstituteFontFamily(FromCp932(start.FaceName()));
        Select(m_families, family);
        FillStyles();
        // Connected after the initial selection, so that setting up the lists does not run the
        // handlers.
        connect(m_families, &QListWidget::currentRowChanged, this, [this] { FillStyles(); });
        connect(m_styles, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });
        connect(m_sizes, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });

        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel(QStringLiteral("フォント名"), this), 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("スタイル"), this), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("サイズ"), this), 0, 2);
        grid->addWidget(m_families, 1, 0);
        grid->addWidget(m_styles, 1, 1);
        grid->addWidget(m_sizes, 1, 2);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 2);
        grid->setColumnStretch(2, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(okButton());
        buttons->addWidget(cancelButton());
        auto* outer = new QVBoxLayout(this);
        outer->addLayout(grid);
        outer->addWidget(new QLabel(QStringLiteral("サンプル"), this));
        outer->addWidget(m_sample);
        outer->addLayout(buttons);
        resize(560, 420);
    }

    // Stays empty until store() runs with a family selected.
    std::optional<LogFont> m_result;

protected:
    void store() override {
        QListWidgetItem* family = m_families->currentItem();
        if (!family) return;
        // m_start is the base, so fields that FromQFont does not set, such as the character set,
        // keep their starting values.
        m_result = FromQFont(Chosen(), m_start, ToCp932(family->text()));
    }

private:
    // MatchFixedString ignores case. With no match the first row is taken, so a list with entries
    // ends up with a selection.
    static void Select(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
        if (!found.isEmpty()) list->setCurrentItem(found.first());
        else if (list->count() > 0) list->setCurrentRow(0);
    }

    // Keeps the chosen style across a change of family: with "Bold" selected, a family that also
    // has "Bold" stays bold, and one without it falls back to its first style.
    void FillStyles() {
        const QString keep = m_styles->currentItem() ? m_styles->currentItem()->text() : QString();
        // Clearing and refilling would otherwise call ShowSample on a half-filled list; the call
        // at the end does it once.
        const QSignalBlocker block(m_styles);
        m_styles->clear();
        if (QListWidgetItem* family = m_families->currentItem()) {
            m_styles->addItems(QFontDatabase::styles(family->text()));
            // The start's weight and slant, or the nearest the family has.
            QString wanted = keep;
            // Nothing was selected before, as on the first fill, so the style comes from the
            // starting font's weight and slant in this family.
            if (wanted.isEmpty()) {
                QFont f = ToQFont(m_start);
                f.setFamily(family->text());
                wanted = QFontDatabase::styleString(f);
            }
            Select(m_styles, wanted);
        }
        ShowSample();
    }

    QFont Chosen() const {
        const QString family = m_families->currentItem() ? m_families->currentItem()->text() : QString();
        const QString style = m_styles->currentItem() ? m_styles->currentItem()->text() : QString();
        const int size = m_sizes->currentItem() ? m_sizes->currentItem()->text().toInt() : 10;
        QFont f = QFontDatabase::font(family, style, size);
        // If no font matches, QFontDatabase::font returns the application's default font, so the
        // size is set again.
        f.setPointSize(size);
        return f;
    }

    void ShowSample() { m_sample->setFont(Chosen()); }

    LogFont m_start;
    QListWidget* m_families;
    QListWidget* m_styles;
    QListWidget* m_sizes;
    QLabel* m_sample;
};

}  // namespace

QStringList FontChooserFamilies(FontFilter filter) {
    QStringList out;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        bool cp932 = false;
        // Only the success flag matters here; the converted name is discarded.
        ToCp932(family, &cp932);
        if (!cp932) continue;  // a face name the document could not keep
        if (filter == FontFilter::scalable && !QFontDatabase::isSmoothlyScalable(family)) continue;
        // Comes last, because measuring a family costs more than the tests before it.
        if (filter == FontFilter::fixedPitch && !FixedPitchFamily(family)) continue;
        out << family;
    }
    out.sort(Qt::CaseInsensitive);
    return out;
}

std::optional<LogFont> RunFontChooser(QWidget* parent, const LogFont& start, FontFilter filter) {
    FontChooserDialog dlg(parent, start, filter);
    // Cancel gives an empty result, and so does OK with no family selected.
    if (dlg.doModal() != IDOK) return std::nullopt;
    return dlg.m_result;
}

}  // namespace kel
