/*
 * Fits the steel-material record to the shared catalogue dialog. The constructor binds the kind
 * and the two F values to members, and the overrides carry one record's values between those
 * members and the catalogue's working copy. The name is the exception: it is written with the
 * other values, while showing and clearing here leave it alone.
 */
#include "dialogs/MaterialRegisterDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CMaterialRegisterDlg::CMaterialRegisterDlg(QWidget* parent)
    : CCatalogueDlg<CSteelRaw>(parent, "CMaterialRegisterDlg", QStringLiteral("鋼材材質設定")) {
    dropDown("kind", QStringLiteral("種類"),
             {QStringLiteral("SS400級"), QStringLiteral("SM490級"), QStringLiteral("BCR295"),
              QStringLiteral("その他")},
             m_nKind);
    real("F1", QStringLiteral("F値（ｔ≦40）"), m_dF1);
    real("F2", QStringLiteral("F値（ｔ＞40）"), m_dF2);
    addNameField();
    addListButtons();
    m_unit = unitLabel(kel::UnitLabel::steelStrength, QStringLiteral("strengthUnit"));
}

// The guard matters because m_nKind starts at -1, and casting that to the unsigned byte would
// store 255.
void CMaterialRegisterDlg::WriteItem(CSteelRaw& r) {
    r.m_strName = m_strName;
    // A kind no entry of the list stands for stays as it was read.
    if (m_nKind >= 0) r.m_nKind = static_cast<std::uint8_t>(m_nKind);
    r.m_dF1 = m_dF1;
    r.m_dF2 = m_dF2;
}

void CMaterialRegisterDlg::ShowValues(const CSteelRaw& r) {
    m_nKind = r.m_nKind;
    m_dF1 = r.m_dF1;
    m_dF2 = r.m_dF2;
}

// The kind goes back to 0, the first entry "SS400級", not to the -1 the member starts with, so
// WriteItem would store it.
void CMaterialRegisterDlg::ClearValues() {
    m_nKind = 0;
    m_dF1 = 0.0;
    m_dF2 = 0.0;
}

void CMaterialRegisterDlg::buildLayout() {
    // "名称" and "種類" side by side, the two F values with their unit below.
    auto* grid = new QGridLayout;
    kel::FieldRow* name = row(QStringLiteral("name"));
    kel::FieldRow* kind = row(QStringLiteral("kind"));
    kel::FieldRow* f1 = row(QStringLiteral("F1"));
    kel::FieldRow* f2 = row(QStringLiteral("F2"));
    grid->addWidget(name->caption(), 0, 0);
    grid->addWidget(name->control(), 0, 1);
    grid->addWidget(kind->caption(), 0, 2);
    grid->addWidget(kind->control(), 0, 3);
    grid->addWidget(f1->caption(), 1, 0);
    grid->addWidget(f1->control(), 1, 1);
    grid->addWidget(f2->caption(), 2, 0);
    grid->addWidget(f2->control(), 2, 1);
    // One label serves both F values: it spans rows 1 and 2 and is centred between them.
    grid->addWidget(m_unit, 1, 2, 2, 1, Qt::AlignVCenter);
    grid->setRowStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(listColumn(QStringLiteral("STKR490-XXXX")), 1);
    top->addSpacing(8);
    top->addLayout(grid);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top, 1);
    outer->addLayout(buttonLine());
    outer->setSizeConstraint(QLayout::SetFixedSize);
    chainTabs(std::vector<QWidget*>{name->control(), kind->control(), f1->control(), f2->control()});
}
