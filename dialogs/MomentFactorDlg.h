// "曲げモーメント修正係数C": the moment correction factor C at start, end and centre of a member,
// per long-term or short-term combination, held in the member's combination records.
#pragma once

#include "dialogs/StressRecords.h"
#include "platform/qt/FieldTable.h"

class CMomentFactorDlg : public kel::FieldTableDialog {
public:
    explicit CMomentFactorDlg(QWidget* parent = nullptr);

    // Set by the caller: the member's (or the template's) long-term and short-term combination
    // records (m_listCombStress). Not owned; OK replaces them by the working copies.
    kel::OwnedList<CElementStress>* m_pCombList[2] = {nullptr, nullptr};
    // In: the view's result category (0 load cases, 1 long-term, 2 short-term) and its index.
    // After OK: the category (1 or 2) and the combination last chosen, for the view to show.
    int m_nResultCategory = 0;
    int m_nResultIndex = 0;

    // The fields: direct input, C at start, end and centre, the combination's position in the
    // drop-down and the category (0 long-term, 1 short-term).
    int m_bDirectC = 0;
    double m_dC[3] = {1.0, 1.0, 1.0};
    int m_nCombIndex = 0;
    int m_nCategory = 0;

    bool initDialog() override;
    void OnDirectInput();
    void OnLongTerm() { OnCategory(); }
    void OnShortTerm() { OnCategory(); }
    void OnCombinationSelChange();
    // A keystroke in the C box of an end (0 start, 1 end, 2 centre).
    void OnCChange(int end);

    // The combinations of the category in the drop-down; the first one is chosen.
    void FillCombinations();
    // The chosen combination's record becomes current, created when missing; no combination
    // (none in the category) leaves none current and creates nothing.
    void ShowRecord();
    // The check box while a record is current, the C boxes while it is given directly.
    void EnableEdits();

    const kel::OwnedList<CElementStress>& WorkList(int category) const {
        return m_editor[category].records();
    }
    CElementStress* CurrentRecord() const { return m_editor[m_nCategory].current(); }

    // The range rule: both lists of the target become copies of the template's.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);

protected:
    void store() override;
    void buildLayout() override;

private:
    void OnCategory();

    StressRecordEditor m_editor[2]{StressRecordEditor(StressRecordPolicy()),
                                   StressRecordEditor(StressRecordPolicy())};
};
