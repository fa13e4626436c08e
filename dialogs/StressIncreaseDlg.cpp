/*
 * Edits three factors per load case. m_editor works on what it loads from m_pList: choosing a case
 * shows its record, each edit of a box goes into the editor, and store() puts the result back into
 * the list.
 */
#include "dialogs/StressIncreaseDlg.h"

#include <QComboBox>
#include <QLineEdit>

#include "dialogs/LoadCaseChoice.h"
#include "model/Globals.h"
#include "model/KelControl.h"

namespace {
const char* const kRatioNames[3] = {"startRatio", "endRatio", "centreRatio"};
}

CStressIncreaseDlg::CStressIncreaseDlg(QWidget* parent)
    : FieldTableDialog(parent, "CStressIncreaseDlg", QStringLiteral("応力割増率")),
      m_pCases(g_pControl ? &g_pControl->m_listCases : nullptr) {
    dropDown("caseIndex", QStringLiteral("基本応力"), {}, m_nCaseIndex);
    const QString captions[3] = {QStringLiteral("始端"), QStringLiteral("終端"),
                                 QStringLiteral("中央")};
    for (int end = 0; end < 3; ++end) real(kRatioNames[end], captions[end], m_dIncrease[end]);
    setExchangeOrder({"caseIndex", "centreRatio", "startRatio", "endRatio"});

    auto* cases = controlAs<QComboBox>(QStringLiteral("caseIndex"));
    cases->setMinimumContentsLength(12);
    cases->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    onUser(cases, &QComboBox::activated, [this] { OnCaseSelChange(); });
    std::vector<QWidget*> fields;
    for (int end = 0; end < 3; ++end) {
        auto* edit = controlAs<QLineEdit>(QString::fromLatin1(kRatioNames[end]));
        // textEdited fires for typing, not for setText, so filling the boxes from code does not
        // come back as an edit.
        onUser(edit, &QLineEdit::textEdited, [this, end] { OnRatioChange(end); });
        fields.push_back(edit);
    }
    m_editor.setFields(std::move(fields));
}

bool CStressIncreaseDlg::initDialog() {
    FieldTableDialog::initDialog();
    {
        Lockout lock(*this);
        kel::FillCaseDropDown(controlAs<QComboBox>(QStringLiteral("caseIndex")), m_pCases);
    }
    // Takes the place of a null m_pList, so the editor has an empty list to load.
    static const kel::OwnedList<CElementStress> none;
    m_editor.load(m_pList ? *m_pList : none);
    ShowRecord();
    return true;
}

void CStressIncreaseDlg::ShowRecord() {
    if (const CElementStress* r = m_editor.select(kel::CaseSymbolAt(m_pCases, m_nCaseIndex))) {
        for (int end = 0; end < 3; ++end) m_dIncrease[end] = r->m_dIncrease[end];
    } else {
        // A case with no record shows 1.0 in all three boxes, not the factors of the case shown
        // before.
        for (double& v : m_dIncrease) v = 1.0;
    }
    updateData(false);
}

void CStressIncreaseDlg::OnCaseSelChange() {
    // Brings the new choice into m_nCaseIndex before ShowRecord looks up its record. The ratios
    // read along with it are then overwritten for the new case.
    updateData(true);
    ShowRecord();
}

void CStressIncreaseDlg::OnRatioChange(int end) {
    // A box that holds no number at this moment is refused at once.
    if (!updateData(true)) return;
    // Writes only the factor of the edited box; the list behind m_pList does not change until
    // store().
    m_editor.edit([this, end](CElementStress& r) { r.m_dIncrease[end] = m_dIncrease[end]; });
}

void CStressIncreaseDlg::store() {
    if (m_pList) m_editor.replaceInto(*m_pList);
}

void CStressIncreaseDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    CopyStressRecords(tmpl.m_listCaseStress, target.m_listCaseStress);
}
