/*
 * Edits a joint's loads one record at a time: three numbers, P, Q and M, on top of the case and
 * comment that the base class handles. The constructor makes the rows, buildLayout places them,
 * and three overrides carry the numbers between the members and a load when the base fills, shows
 * or clears one. Each override ends by refreshing the fields from the members.
 */
#include "dialogs/JointLoadDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/pictures/PictureLabel.h"
#include "dialogs/pictures/Pictures.h"

CJointLoadDlg::CJointLoadDlg(QWidget* parent)
    : CLoadListDlg(parent, "CJointLoadDlg", QStringLiteral("節点荷重")) {
    // The rows are made in exchange order, M first, while the screen and the tab chain run P, Q,
    // M.
    real("loadM", QStringLiteral("回転荷重 M"), m_dM).unit(kel::UnitLabel::moment);
    real("loadP", QStringLiteral("水平荷重 P"), m_dP).unit(kel::UnitLabel::force);
    real("loadQ", QStringLiteral("鉛直荷重 Q"), m_dQ).unit(kel::UnitLabel::force);
    addCaseRow();
    addAddRow();
    addCommentRow();
    m_picture = new kel::PictureLabel(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->SetPicture(kel::kJointLoadPicture);
}

void CJointLoadDlg::buildLayout() {

    auto* fields = new QGridLayout;
    int line = 0;
    for (const char* name : {"caseIndex", "comment"}) {
        fields->addWidget(row(name)->caption(), line, 0);
        fields->addWidget(row(name)->control(), line, 1, 1, 3);
        ++line;
    }
    // Laid out P, Q, M beside the picture of their positive senses.
    for (const char* name : {"loadP", "loadQ", "loadM"}) {
        fields->addWidget(row(name)->caption(), line, 0);
        fields->addWidget(row(name)->control(), line, 1);
        fields->addWidget(row(name)->unit(), line, 2);
        ++line;
    }
    // Case and comment take rows 0 and 1, so P, Q and M fall in rows 2 to 4, and the picture spans
    // those three. A row added above them would move its start.
    fields->addWidget(m_picture, 2, 3, 3, 1, Qt::AlignCenter);
    fields->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(listWithArrows(), 1);
    left->addLayout(fields);
    left->addWidget(row("addToCurrent")->control());


    auto* outer = new QHBoxLayout(this);
    outer->addLayout(left, 1);
    outer->addLayout(buttonColumn());
    outer->setSizeConstraint(QLayout::SetFixedSize);
    m_list->setMinimumSize(220, 110);
    orderTabs({row("caseIndex")->control(), row("comment")->control(), row("loadP")->control(),
               row("loadQ")->control(), row("loadM")->control()});
}

// The slots of m_dLoad are 0 for P, 1 for Q and 2 for M; ShowValues must read them in the same
// order.
void CJointLoadDlg::FillValues(CJointLoad& load) {
    load.m_dLoad[0] = m_dP;
    load.m_dLoad[1] = m_dQ;
    load.m_dLoad[2] = m_dM;
    updateData(false);
}

void CJointLoadDlg::ShowValues(const CJointLoad& load) {
    m_dP = load.m_dLoad[0];
    m_dQ = load.m_dLoad[1];
    m_dM = load.m_dLoad[2];
    updateData(false);
}

void CJointLoadDlg::ClearValues() {
    m_dP = m_dQ = m_dM = 0.0;
    updateData(false);
}
