#include "dialogs/DisplayColorDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <optional>

#include "app/KelDoc.h"
#include "platform/qt/Choosers.h"

namespace {

struct Slot {
    const char* caption;  // UTF-8
    int colour;           // index in CKelDoc::m_crColour
};

// The radios as they stand, and the colour (by its profile key) each edits.
const Slot kSlots[18] = {
    {"基準線", 15},                  // MainLineCol
    {"補助線", 16},                  // SubLineCol
    {"グリッド", 14},                // GridCol
    {"フレーム図", 0},               // FrameFigCol
    {"変位図", 1},                   // DispFigCol
    {"モーメント図", 2},             // MormentFigCol
    {"節点荷重図", 3},               // JointLoadFigCol
    {"部材荷重図", 4},               // ElmtLoadFigCol
    {"圧縮力が生じた部材", 5},       // CompresFigCol
    {"引張力が生じた部材", 6},       // TensionFigCol
    {"計算を無視した部材", 7},       // IgnoreFigCol
    {"節点、部材番号", 8},           // FrameNumCol
    {"水平変位、軸力値", 11},        // AxisNumCol
    {"鉛直変位、せん断力値", 10},    // ShearNumCol
    {"回転変位、モーメント値", 9},   // MormentNumCol
    {"帳票出力", 13},                // OutputCol
    {"その他文字", 12},              // ElseNumCol
    {"選択色", 17},                  // SelectedCol
};

}  // namespace

int CDisplayColorDlg::ColourIndex(int slot) {
    return slot >= 0 && slot < 18 ? kSlots[slot].colour : -1;
}

CDisplayColorDlg::CDisplayColorDlg(QWidget* parent)
    : FieldTableDialog(parent, "CDisplayColorDlg", QStringLiteral("表示色の設定")) {
    QStringList captions;
    for (const Slot& s : kSlots) captions << QString::fromUtf8(s.caption);
    radios("slot", QString(), captions, m_nSlot);
    addButton(QStringLiteral("btnSetColor"), QStringLiteral("色設定"), [this] { OnSetColor(); });
}

void CDisplayColorDlg::load() {
    m_nSlot = 0;
    if (m_pDoc)
        for (int i = 0; i < 18; ++i) m_crSlot[i] = m_pDoc->m_crColour[kSlots[i].colour];
    ShowSwatches();
}

void CDisplayColorDlg::store() {
    if (!m_pDoc) return;
    for (int i = 0; i < 18; ++i) m_pDoc->m_crColour[kSlots[i].colour] = m_crSlot[i];
}

void CDisplayColorDlg::OnSetColor() {
    updateData(true);
    if (m_nSlot < 0 || m_nSlot >= 18 || !m_pDoc) return;
    kel::ColourRequest request;
    request.initial = m_crSlot[m_nSlot];
    std::copy(std::begin(m_pDoc->m_crUser), std::end(m_pDoc->m_crUser), request.custom.begin());
    if (std::optional<COLORREF> chosen = kel::ChooseColour(this, request)) {
        m_crSlot[m_nSlot] = *chosen;
        // They stay even when this dialog is cancelled.
        std::copy(request.custom.begin(), request.custom.end(), std::begin(m_pDoc->m_crUser));
        ShowSwatches();
    }
}

void CDisplayColorDlg::ShowSwatches() {
    // Each radio shows the colour it stands for, as it is now in the dialog.
    QButtonGroup* group = row(QStringLiteral("slot"))->buttons();
    const int side = fontMetrics().height() - 2;
    for (int i = 0; i < 18; ++i) {
        QPixmap swatch(side, side);
        swatch.fill(QColor(kel::RedOf(m_crSlot[i]), kel::GreenOf(m_crSlot[i]),
                           kel::BlueOf(m_crSlot[i])));
        group->button(i)->setIcon(QIcon(swatch));
        group->button(i)->setIconSize(swatch.size());
    }
}

void CDisplayColorDlg::buildLayout() {
    // Two columns of radios: the lines and diagrams, then the members and texts.
    QButtonGroup* group = row(QStringLiteral("slot"))->buttons();
    row(QStringLiteral("slot"))->control()->hide();
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < 18; ++i) grid->addWidget(group->button(i), i % 9, i / 9);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton());
    buttons->addWidget(cancelButton());
    buttons->addSpacing(12);
    buttons->addWidget(extraButtons().front());
    buttons->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(box);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);
}
