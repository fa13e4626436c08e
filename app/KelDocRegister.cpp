// The document's catalogue commands: "断面登録" and "材質登録".
#include <QApplication>

#include "app/Commands.h"
#include "app/KelDoc.h"
#include "dialogs/CatalogueFiles.h"
#include "dialogs/MaterialRegisterDlg.h"
#include "dialogs/SectionRegisterDlg.h"
#include "editor/KelView.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/qt/DialogRunner.h"

namespace {

// A catalogue that changed a section or material in use ended the results: the graphical view
// stops drawing them now, keeping its zoom.
void RedrawWhenResultsEnded(CKelDoc& doc, int statusBefore) {
    if (statusBefore != 0 && g_pControl && g_pControl->GetCalcStatus() == 0)
        doc.UpdateAllViews(nullptr, CKelView::hintResults);
}

}  // namespace

void CKelDoc::InitRegisterCommands() {
    OnCommand(kel::ID_REGISTER_SECTION, [this] { OnRegisterSection(); });
    OnCommand(kel::ID_REGISTER_MATERIAL, [this] { OnRegisterMaterial(); });
}

void CKelDoc::OnRegisterSection() {
    const int statusBefore = g_pControl ? g_pControl->GetCalcStatus() : 0;
    CSectionRegisterDlg dlg(QApplication::activeWindow());
    const int result = kel::RunDialog(dlg);
    // A catalogue edited there is in the model already, even when the dialog is cancelled.
    if (result == kel::IDOK || dlg.m_bApplied) SetModifiedFlag();
    RedrawWhenResultsEnded(*this, statusBefore);
}

void CKelDoc::OnRegisterMaterial() {
    QWidget* parent = QApplication::activeWindow();
    kel::OwnedList<CSteelRaw> list;
    kel::LoadMaterialCatalogue(list, parent);
    CMaterialRegisterDlg dlg(parent);
    dlg.m_pList = &list;
    if (kel::RunDialog(dlg) != kel::IDOK) return;
    const int statusBefore = g_pControl ? g_pControl->GetCalcStatus() : 0;
    kel::SaveAndApplyMaterialCatalogue(list);
    SetModifiedFlag();
    RedrawWhenResultsEnded(*this, statusBefore);
}
