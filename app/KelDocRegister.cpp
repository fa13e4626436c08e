// The document's catalogue commands: "断面登録" and "材質登録".
#include <QApplication>

#include "app/Commands.h"
#include "app/KelDoc.h"
#include "dialogs/CatalogueFiles.h"
#include "dialogs/MaterialRegisterDlg.h"
#include "dialogs/SectionRegisterDlg.h"
#include "platform/qt/DialogRunner.h"

void CKelDoc::InitRegisterCommands() {
    OnCommand(kel::ID_REGISTER_SECTION, [this] { OnRegisterSection(); });
    OnCommand(kel::ID_REGISTER_MATERIAL, [this] { OnRegisterMaterial(); });
}

void CKelDoc::OnRegisterSection() {
    CSectionRegisterDlg dlg(QApplication::activeWindow());
    const int result = kel::RunDialog(dlg);
    // A catalogue edited there is in the model already, even when the dialog is cancelled.
    if (result == kel::IDOK || dlg.m_bApplied) SetModifiedFlag();
}

void CKelDoc::OnRegisterMaterial() {
    QWidget* parent = QApplication::activeWindow();
    kel::OwnedList<CSteelRaw> list;
    kel::LoadMaterialCatalogue(list, parent);
    CMaterialRegisterDlg dlg(parent);
    dlg.m_pList = &list;
    if (kel::RunDialog(dlg) != kel::IDOK) return;
    kel::SaveAndApplyMaterialCatalogue(list);
    SetModifiedFlag();
}
