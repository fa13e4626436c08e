/*
 * Picks a section type, loads its catalogue and runs the catalogue dialog on it, as often as the
 * button is pressed. EditSectionCatalogue fills the dialog from the model and, after IDOK, carries
 * the file name back into the model, saves the file and applies the list. The records live in a
 * local list for one press, so the next press reads the catalogue again.
 */
#include "dialogs/SectionRegisterDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/CatalogueFiles.h"
#include "dialogs/SectionDlgs.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/qt/DialogRunner.h"

int EditSectionCatalogue(kel::OwnedList<CSteel>& list, std::string* comment, int type,
                         QWidget* parent) {
    std::unique_ptr<CSectionCatalogueDlg> dlg = MakeSectionCatalogueDlg(type, parent);
    // A type without a dialog or a missing model ends like a cancel, before m_strTableFile is
    // indexed by type.
    if (!dlg || !g_pControl) return kel::IDCANCEL;
    CKelControl& model = *g_pControl;
    dlg->m_pList = &list;
    dlg->m_strFolder = model.m_strProgramDir;
    dlg->m_strFileName = model.m_strTableFile[type];
    dlg->m_strComment = comment ? *comment : std::string();
    const int result = kel::RunDialog(*dlg);
    // Nothing has been copied back yet, so leaving here keeps the old file name and comment.
    if (result != kel::IDOK) return result;
    if (comment) *comment = dlg->m_strComment;
    model.m_strTableFile[type] = dlg->m_strFileName;
    // The dialog took only a bare name, so the file lands in the program folder.
    SaveSteelTable(kel::ProgramFilePath(model.m_strProgramDir, dlg->m_strFileName), list,
                   dlg->m_strComment);
    kel::ApplySectionCatalogue(list);
    return result;
}

CSectionRegisterDlg::CSectionRegisterDlg(QWidget* parent)
    : FieldTableDialog(parent, "CSectionRegisterDlg", QStringLiteral("部材断面登録")) {
    radios("type", QString(),
           {QStringLiteral("強軸H形鋼"), QStringLiteral("弱軸Ｈ形鋼"), QStringLiteral("角鋼管JIS"),
            QStringLiteral("角鋼管BCR"), QStringLiteral("角鋼管BCP"), QStringLiteral("円形鋼管"),
            QStringLiteral("矩形断面"), QStringLiteral("円形断面"), QStringLiteral("直接入力")},
           m_nType);
    addButton(QStringLiteral("btnRegister"), QStringLiteral("登録"), [this] { OnRegister(); });
}

void CSectionRegisterDlg::OnRegister() {
    if (!updateData(true)) return;
    kel::OwnedList<CSteel> list;
    std::string comment;
    kel::LoadSectionCatalogue(m_nType, list, comment, this);
    // Set but not cleared here: a cancel after an earlier IDOK must not hide that the model
    // changed.
    if (EditSectionCatalogue(list, &comment, m_nType, this) == kel::IDOK) m_bApplied = true;
}

void CSectionRegisterDlg::buildLayout() {
    // Three columns; the values keep the order of the types, not of the columns.
    static const int kPlace[9][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1},
                                     {2, 0}, {0, 2}, {1, 2}, {2, 2}};
    QWidget* radios = row(QStringLiteral("type"))->control();
    // A widget holds one layout at a time, so the grid would not be installed while the old one is
    // there. Deleting a layout leaves its widgets alive.
    delete radios->layout();
    auto* grid = new QGridLayout(radios);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    QButtonGroup* group = row(QStringLiteral("type"))->buttons();
    // Button 5, for example, goes to row 2, column 0, below buttons 0 and 1.
    for (int i = 0; i < 9; ++i) grid->addWidget(group->button(i), kPlace[i][0], kPlace[i][1]);

    // No OK button: Enter with no push button focused still closes with IDOK.
    okButton()->hide();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findChild<QPushButton*>(QStringLiteral("btnRegister")));
    buttons->addWidget(cancelButton());
    buttons->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(radios, 1);
    outer->addSpacing(12);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);
}
