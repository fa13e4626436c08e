// The arrangement most of these dialogs were drawn with: their fields on the left, OK and
// Cancel at the top of a column on the right, further buttons at its foot.
#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "platform/qt/Dialog.h"

inline void PlaceBesideButtons(kel::Dialog& dialog, QLayout* content,
                               std::initializer_list<QPushButton*> lower = {}) {
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(dialog.okButton());
    buttons->addWidget(dialog.cancelButton());
    buttons->addStretch(1);
    for (QPushButton* b : lower) buttons->addWidget(b);
    auto* outer = new QHBoxLayout(&dialog);
    outer->addLayout(content, 1);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);
}
