// "支持条件": the support state and spring constant of a joint's three degrees of freedom, once
// for all load cases or per load case.
//
// Caller: set m_pJoint (the picked joint, or a blank CKelJoint for a range) and m_pCases, run it.
// After OK on a range, each selected joint takes m_bCaseSupport, m_nSupport[3] and m_dSpring[3]
// of the template, then MergeCaseSupports(template, joint).
#pragma once

#include <string>

#include "model/KelJoint.h"
#include "platform/qt/FieldTable.h"
#include "platform/qt/KeyedRecordEditor.h"

class CStressName;

class CSupportDlg : public kel::FieldTableDialog {
public:
    explicit CSupportDlg(QWidget* parent = nullptr);

    // For every per-case record of source, the record of the same name in target (created at
    // the end when missing) takes its states and springs. Records source lacks stay; result
    // values are never touched.
    static void MergeCaseSupports(const CKelJoint& source, CKelJoint& target);

    bool initDialog() override;

    // The check box was clicked / another case chosen: the values of the case, or the joint's.
    void OnPerCase();
    void OnCaseSelChange();
    // A keystroke in a state box (0 X, 1 Y, 2 rotation): above 2 is refused at once.
    void OnStateChange(int dof);
    // A keystroke in a spring box.
    void OnSpringChange(int dof);
    // Reads the fields back and shows the states and springs of what is being edited.
    void ShowValues();

    // Set by the caller: the joint (a picked one, or the blank template of a range) and the
    // model's load cases. Not owned.
    CKelJoint* m_pJoint = nullptr;
    const kel::OwnedList<CStressName>* m_pCases = nullptr;

    // In exchange order.
    std::string m_strState[3];
    double m_dSpring[3] = {0.0, 0.0, 0.0};
    int m_bPerCase = 0;
    // Starts at the first case, so that showing per-case values never names a record "".
    int m_nCaseIndex = 0;

    // The working copies: joint-level states and springs, and the per-case records.
    const CKelJoint& WorkingJoint() const { return m_work; }
    const kel::OwnedList<CJointDisp>& WorkingRecords() const { return m_records.records(); }
    // The per-case record shown while the check box is ticked; null when there is none.
    CJointDisp* CurrentRecord() const { return m_records.current(); }

protected:
    void load() override;
    void store() override;
    void buildLayout() override;

private:
    bool HasCases() const { return m_pCases && !m_pCases->empty(); }
    void EnableControls();

    CKelJoint m_work;
    kel::KeyedRecordEditor<CJointDisp> m_records;
};
