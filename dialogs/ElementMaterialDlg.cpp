/*
 * Chooses three steel materials from a working catalogue and stores them by name in the member.
 * Opening reads the catalogue from its file and lists it; OK checks the three choices, registers
 * the steels and then writes the names. The registration button edits the same working catalogue,
 * and its result takes effect apart from this dialog's own OK or Cancel.
 */
#include "dialogs/ElementMaterialDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/CatalogueFiles.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/MaterialRegisterDlg.h"
#include "model/KelElement.h"
#include "model/SteelTable.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"

const char CElementMaterialDlg::kSolidRefused[] = "矩形、円形断面には設定できません";

CElementMaterialDlg::CElementMaterialDlg(QWidget* parent)
    : CCatalogueChoiceDlg(parent, "CElementMaterialDlg", QStringLiteral("材質設定")) {
    m_btnRegister =
        addButton(QStringLiteral("btnRegister"), QStringLiteral("登録"), [this] { OnRegister(); });
    auto* content = new QVBoxLayout;
    content->addLayout(listGrid());
    content->addStretch(1);
    PlaceBesideButtons(*this, content, {m_btnRegister});
}

void CElementMaterialDlg::exchange(kel::Exchange& dx) {
    for (int end = 0; end < 3; ++end) exchangeChoice(dx, end);
}

bool CElementMaterialDlg::initDialog() {
    Dialog::initDialog();
    FillLists(true);
    return true;
}

void CElementMaterialDlg::FillLists(bool reRead) {
    // Cleared on failure so that nothing left in the working list can be chosen.
    if (reRead && kel::LoadMaterialCatalogue(m_listWork, this) != 0) m_listWork.Clear();
    static const std::string none[3];
    ListCatalogue(m_pElement ? m_pElement->m_strMaterial : none);
}

void CElementMaterialDlg::OnRegister() {
    CMaterialRegisterDlg registration(this);
    registration.m_pList = &m_listWork;
    if (kel::RunDialog(registration) != kel::IDOK) return;
    // Written and applied at once: they stay so if this dialog is cancelled now.
    kel::SaveAndApplyMaterialCatalogue(m_listWork);
    m_bCatalogueApplied = true;
    // The list in memory is already the edited one, so the file is not read again; choices not yet
    // confirmed with OK are lost.
    FillLists(false);
}

void CElementMaterialDlg::onOK() {
    if (!updateData(true)) return;
    // All three are checked before anything is written, so the pointers used below are not null
    // and a refusal leaves the member unchanged.
    for (int end = 0; end < 3; ++end) {
        if (!Chosen(end)) {
            kel::ShowMessage(QStringLiteral("材質が選択されていません"), kel::MsgButtons::ok,
                             kel::MsgIcon::warning, this);
            m_box[end]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (m_pElement) {
        for (int end = 0; end < 3; ++end) RegisterSteelRaw(*Chosen(end));
        for (int end = 0; end < 3; ++end) m_pElement->m_strMaterial[end] = Chosen(end)->m_strName;
    }
    endDialog(kel::IDOK);
}

bool CElementMaterialDlg::TakesMaterial(const CKelElement& member) {
    return !IsSolidSectionType(member.m_nSectionType);
}

void CElementMaterialDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    // A solid target keeps the names it has; they are not cleared here.
    if (!TakesMaterial(target)) return;
    for (int end = 0; end < 3; ++end) target.m_strMaterial[end] = tmpl.m_strMaterial[end];
}
