/*
 * Lets the user pick three document fonts, working on copies in m_lf that load takes from the
 * document and store writes back. A row of kRows gives a font's button, caption, document field
 * and chooser filter. One index runs through the table, m_lf, m_pFace and the buttons, so their
 * orders must agree.
 */
#include "dialogs/FontSettingDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <optional>

#include "app/KelDoc.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/QtText.h"

namespace {

struct FontRow {
    const char* button;
    const char* caption;  // UTF-8
    // Pointer to member: m_pDoc->*font reaches the document's field for the row, so load and store
    // need no case per font.
    kel::LogFont CKelDoc::*font;
    kel::FontFilter filter;
};

const FontRow kRows[3] = {
    {"btnNumberFont", "節点・部材番号", &CKelDoc::m_lfNumber, kel::FontFilter::all},
    {"btnValueFont", "応力・変位値", &CKelDoc::m_lfStress, kel::FontFilter::scalable},
    {"btnReportFont", "帳票出力", &CKelDoc::m_lfOutput, kel::FontFilter::fixedPitch},
};

}  // namespace

CFontSettingDlg::CFontSettingDlg(QWidget* parent)
    : FieldTableDialog(parent, "CFontSettingDlg", QStringLiteral("フォント指定")) {
    for (int i = 0; i < 3; ++i) {
        m_pFace[i] = new QLabel(this);
        m_pFace[i]->setObjectName(QString::fromLatin1(kRows[i].button) + QStringLiteral("Face"));
        m_pFace[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_pFace[i]->setMinimumWidth(m_pFace[i]->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24);
        addButton(QString::fromLatin1(kRows[i].button), QStringLiteral("設定"),
                  [this, i] { Choose(i); });
    }
}

void CFontSettingDlg::load() {
    if (m_pDoc)
        for (int i = 0; i < 3; ++i) m_lf[i] = m_pDoc->*kRows[i].font;
    // Runs without a document too, and then shows the initial m_lf.
    ShowFaces();
}

void CFontSettingDlg::store() {
    if (!m_pDoc) return;
    for (int i = 0; i < 3; ++i) m_pDoc->*kRows[i].font = m_lf[i];
}

void CFontSettingDlg::Choose(int which) {
    // An empty result leaves the row's font and text as they were.
    if (std::optional<kel::LogFont> lf = kel::ChooseFont(this, m_lf[which], kRows[which].filter)) {
        m_lf[which] = *lf;
        ShowFaces();
    }
}

// The sign of lfHeight is dropped before the conversion: heights of 16 and -16 both go in as -16
// and show the same size.
void CFontSettingDlg::ShowFaces() {
    // What each row holds now: its face and size.
    for (int i = 0; i < 3; ++i)
        m_pFace[i]->setText(QStringLiteral("%1  %2 pt")
                                .arg(kel::FromCp932(m_lf[i].FaceName()))
                                .arg(kel::FontPointsFromHeight(-std::abs(m_lf[i].lfHeight))));
}

void CFontSettingDlg::buildLayout() {
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(kRows[i].caption), this), i, 0);
        grid->addWidget(m_pFace[i], i, 1);
        // Taken by position: the constructor must add these buttons in row order, with no other
        // button before them.
        grid->addWidget(extraButtons()[i], i, 2);
    }
    grid->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton());
    buttons->addWidget(cancelButton());
    buttons->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(grid, 1);
    outer->addSpacing(8);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);
}
