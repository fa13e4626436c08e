// "応力割増率": the stress increase ratios at start, end and centre of a member, per load case,
// held in the member's per-case records.
#pragma once

#include "dialogs/StressRecords.h"
#include "platform/qt/FieldTable.h"

class CStressName;

class CStressIncreaseDlg : public kel::FieldTableDialog {
public:
    // Takes the model's load cases (g_pControl) now.
    explicit CStressIncreaseDlg(QWidget* parent = nullptr);

    // Set by the caller: the member's (or the template's) per-case records (m_listCaseStress).
    // Not owned; OK replaces them by the working copies.
    kel::OwnedList<CElementStress>* m_pList = nullptr;
    // In: the load case the view shows. After OK: the case last chosen, for the view to show.
    int m_nCaseIndex = 0;
    // Start, end, centre.
    double m_dIncrease[3] = {1.0, 1.0, 1.0};

    bool initDialog() override;
    void OnCaseSelChange();
    // A keystroke in the ratio box of an end (0 start, 1 end, 2 centre).
    void OnRatioChange(int end);
    // The chosen case's record becomes current, created when missing; with no load case none
    // is current and nothing is created.
    void ShowRecord();

    const kel::OwnedList<CElementStress>& WorkList() const { return m_editor.records(); }
    CElementStress* CurrentRecord() const { return m_editor.current(); }

    // The range rule: the target's per-case records become copies of the template's.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);

protected:
    void store() override;

private:
    const kel::OwnedList<CStressName>* m_pCases = nullptr;
    StressRecordEditor m_editor{StressRecordPolicy()};
};
