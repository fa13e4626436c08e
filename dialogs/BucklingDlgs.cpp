/*
 * Two dialogs edit the buckling values of one member. Each constructor ties a named row to a
 * dialog value and to two lambdas, one fetching from m_pElement and one writing back to it, so the
 * element must be set by the time they run. The static CopyFromTemplate methods carry the same
 * values from one element to another without a dialog, and must be kept in step with the rows.
 */
#include "dialogs/BucklingDlgs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogLayout.h"
#include "dialogs/pictures/PictureLabel.h"
#include "dialogs/pictures/Pictures.h"
#include "model/KelElement.h"

// ---- CBucklingLengthDlg ----

CBucklingLengthDlg::CBucklingLengthDlg(QWidget* parent)
    : CMemberFieldDlg(parent, "CBucklingLengthDlg", QStringLiteral("曲げ座屈長lb")) {
    // Rows in the order they are laid out and tabbed through: the ends, then the centre.
    const char* names[2] = {"startLb", "endLb"};
    const QString captions[2] = {QStringLiteral("始端 lb"), QStringLiteral("終端 lb")};
    for (int end = 0; end < 2; ++end) {
        // The lambdas run after this loop has ended, so they capture the index by value: the pass
        // with end = 1 makes the row "endLb", tied to m_dLb[1] for good.
        real(names[end], captions[end], m_dLb[end])
            .unit(kel::UnitLabel::length)
            .from([this, end] { return m_pElement->m_dLb[end]; })
            .to([this, end](double v) { m_pElement->m_dLb[end] = v; });
    }
    real("lb1", QStringLiteral("中央 lb1"), m_dLb1)
        .unit(kel::UnitLabel::length)
        .from([this] { return m_pElement->m_dLb1; })
        .to([this](double v) { m_pElement->m_dLb1 = v; });
    real("lb2", QStringLiteral("中央 lb2"), m_dLb2)
        .unit(kel::UnitLabel::length)
        .from([this] { return m_pElement->m_dLb2; })
        .to([this](double v) { m_pElement->m_dLb2 = v; });
    check("centreBrace", QStringLiteral("中央に横補剛あり"), m_bCentreBrace)
        .from([this] { return m_pElement->m_bCentreBrace; })
        .to([this](int v) { m_pElement->m_bCentreBrace = v; });
    // Values are exchanged in another order than the rows were created in: the brace flag first,
    // the end lengths last. The strings must match the row names given above.
    setExchangeOrder({"centreBrace", "lb1", "lb2", "startLb", "endLb"});
    m_picture = new kel::PictureLabel(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->SetPicture(kel::kBucklingLengthPicture);
}

void CBucklingLengthDlg::buildLayout() {
    // The picture above; the start on the left and the end on the right, as in the picture,
    // then lb1 and lb2 on either side of the centre.
    auto* grid = new QGridLayout;
    grid->addWidget(m_picture, 0, 0, 1, 9, Qt::AlignHCenter);
    const char* order[4] = {"startLb", "endLb", "lb1", "lb2"};
    for (int i = 0; i < 4; ++i) {
        kel::FieldRow* r = row(QString::fromLatin1(order[i]));
        const int line = 1 + i / 2, col = (i % 2) * 4;
        grid->addWidget(r->caption(), line, col);
        grid->addWidget(r->control(), line, col + 1);
        grid->addWidget(r->unit(), line, col + 2);
    }
    // The left fields take columns 0 to 2 and the right ones 4 to 6; the empty column 3 keeps them
    // apart.
    grid->setColumnMinimumWidth(3, 12);
    grid->addWidget(row(QStringLiteral("centreBrace"))->control(), 3, 0, 1, 4);
    auto* note = new QLabel(QStringLiteral("値が0の場合は部材長が\n採用されます"), this);
    note->setObjectName(QStringLiteral("note"));
    grid->addWidget(note, 3, 4, 1, 3);

    // The grid has no parent until this call puts it into the dialog's outer layout.
    PlaceBesideButtons(*this, grid);
}

// A length of 0 is copied as it stands, so the target then falls back on its own member length.
void CBucklingLengthDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    target.m_bCentreBrace = tmpl.m_bCentreBrace;
    target.m_dLb[0] = tmpl.m_dLb[0];
    target.m_dLb[1] = tmpl.m_dLb[1];
    target.m_dLb1 = tmpl.m_dLb1;
    target.m_dLb2 = tmpl.m_dLb2;
}

// ---- CBucklingFactorDlg ----

CBucklingFactorDlg::CBucklingFactorDlg(QWidget* parent)
    : CMemberFieldDlg(parent, "CBucklingFactorDlg", QStringLiteral("圧縮座屈長割増係数設定")) {
    const char* names[2] = {"factorX", "factorY"};
    const QString captions[2] = {QStringLiteral("Ｘ方向"), QStringLiteral("Ｙ方向")};
    for (int axis = 0; axis < 2; ++axis) {
        // No unit is set, as these are plain multipliers; index 0 is X and 1 is Y here and in the
        // element.
        real(names[axis], captions[axis], m_dLkFactor[axis])
            .from([this, axis] { return m_pElement->m_dLkFactor[axis]; })
            .to([this, axis](double v) { m_pElement->m_dLkFactor[axis] = v; });
    }
}

void CBucklingFactorDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    target.m_dLkFactor[0] = tmpl.m_dLkFactor[0];
    target.m_dLkFactor[1] = tmpl.m_dLkFactor[1];
}
