/*
 * Asks how joints or members are to be renumbered and from which number. One base class holds the
 * rows, the layout and the greying of the directions; the two derived dialogs supply only captions
 * and an exchange order. No row has a getter or setter, so the choices stay in the public members
 * for the caller to read.
 */
#include "dialogs/RenumberOptionDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CRenumberOptionDlg::CRenumberOptionDlg(QWidget* parent, const Captions& c)
    : FieldTableDialog(parent, c.className, c.caption) {
    // Button 0 is "自動" and button 1 the manual mode; the tests and the layout below rely on these
    // ids.
    radios("mode", QString(), {QStringLiteral("自動"), c.manual}, m_nMode);
    radios("direction", QString(), {c.vertical, c.horizontal}, m_nDirection);
    integer("firstNumber", QStringLiteral("番号初期値"), m_nFirstNo);
    for (QAbstractButton* b : row(QStringLiteral("mode"))->buttons()->buttons())
        onUser(b, &QAbstractButton::clicked, [this] { EnableDirections(); });
}

bool CRenumberOptionDlg::initDialog() {
    FieldTableDialog::initDialog();
    // Has to follow the base call, because it looks at the marked radio and not at m_nMode.
    EnableDirections();
    return true;
}

// A click does not update m_nMode here, so the button group is asked instead. Only id 1 greys the
// directions; with no button marked the group returns -1 and they stay enabled.
void CRenumberOptionDlg::EnableDirections() {
    // The manual radio greys the directions; the marked one stays marked for "自動".
    const bool automatic = row(QStringLiteral("mode"))->buttons()->checkedId() != 1;
    for (QAbstractButton* b : row(QStringLiteral("direction"))->buttons()->buttons())
        b->setEnabled(automatic);
}

void CRenumberOptionDlg::buildLayout() {
    // "自動" with the two directions beside it, the manual radio under them.
    QButtonGroup* mode = row(QStringLiteral("mode"))->buttons();
    QButtonGroup* direction = row(QStringLiteral("direction"))->buttons();
    // The radios are taken out of their rows' own containers and placed in one shared grid, so the
    // emptied containers are hidden. For the same reason EnableDirections() enables the buttons
    // one by one and not through their container.
    row(QStringLiteral("mode"))->control()->hide();
    row(QStringLiteral("direction"))->control()->hide();
    auto* grid = new QGridLayout;
    grid->addWidget(mode->button(0), 0, 0, Qt::AlignTop);
    grid->addWidget(direction->button(0), 0, 1);
    grid->addWidget(direction->button(1), 1, 1);
    grid->addWidget(mode->button(1), 2, 0, 1, 2);
    // Column 0 is at least as wide as the "自動" radio plus 12 pixels, which keeps the directions
    // clear of it.
    grid->setColumnMinimumWidth(0, mode->button(0)->sizeHint().width() + 12);
    auto* first = new QHBoxLayout;
    first->addWidget(row(QStringLiteral("firstNumber"))->caption());
    first->addWidget(row(QStringLiteral("firstNumber"))->control());
    first->addStretch(1);
    grid->addLayout(first, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton());
    buttons->addWidget(cancelButton());
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addSpacing(6);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // As they stand: "自動", its directions, the manual radio, the first number.
    setTabOrder(mode->button(0), direction->button(0));
    setTabOrder(direction->button(0), direction->button(1));
    setTabOrder(direction->button(1), mode->button(1));
    setTabOrder(mode->button(1), row(QStringLiteral("firstNumber"))->control());
}

// The captions go by position: class name, title, vertical, horizontal, manual. The last four are
// all strings, so a swapped pair would still compile.
CJointNumberDlg::CJointNumberDlg(QWidget* parent)
    : CRenumberOptionDlg(parent, {"CJointNumberDlg", QStringLiteral("節点番号並び替え"),
                                  QStringLiteral("縦方向（X座標の小さい順に下から上）"),
                                  QStringLiteral("横方向（Y座標の小さい順に左から右）"),
                                  QStringLiteral("手動（節点を順番にマウスで左クリック）")}) {
    setExchangeOrder({"firstNumber", "mode", "direction"});
}

CElementNumberDlg::CElementNumberDlg(QWidget* parent)
    : CRenumberOptionDlg(parent, {"CElementNumberDlg", QStringLiteral("部材番号付け替え"),
                                  QStringLiteral("縦方向（中央X座標の小さい順に下から上）"),
                                  QStringLiteral("横方向（中央Y座標の小さい順に左から右）"),
                                  QStringLiteral("手動（部材を順番にマウスで左クリック）")}) {
    // The first number is exchanged last here but first in the joint dialog, which is why the
    // shared base sets no order.
    setExchangeOrder({"mode", "direction", "firstNumber"});
}
