// "節点座標": sets or shifts the coordinates of a joint, or of every joint of a range.
//
// Caller: set m_pJoint (the picked joint, or a blank CKelJoint for a range), m_bMultiple,
// m_pAllJoints and, for a range, m_selection; run it. After OK on a range, ApplyTo(joint) for
// each selected joint; then every member's length and load terms are recomputed.
#pragma once

#include <vector>

#include "model/KelJoint.h"
#include "platform/qt/FieldTable.h"

class CJointCoordDlg : public kel::FieldTableDialog {
public:
    explicit CJointCoordDlg(QWidget* parent = nullptr);

    bool initDialog() override;
    // Refuses a setting that would put joints on top of each other; otherwise the joint takes
    // the new coordinates and the dialog closes.
    void onOK() override;

    // The setting on one joint: X and/or Y (by the target) set, or added to with the add box.
    // The caller applies it to every joint of a range after OK.
    void ApplyTo(CKelJoint& joint) const;

    // Set by the caller: the joint (a picked one, or the blank template of a range), whether
    // it stands for a range, and for the overlap test the model's joints and, for a range, the
    // joints to be moved. Not owned.
    CKelJoint* m_pJoint = nullptr;
    int m_bMultiple = 0;
    const kel::OwnedList<CKelJoint>* m_pAllJoints = nullptr;
    std::vector<CKelJoint*> m_selection;

    // In exchange order. The target starts at "両座標", which is all a single joint can have.
    double m_dX = 0.0;
    double m_dY = 0.0;
    int m_nTarget = 0;  // 0 both coordinates, 1 X only, 2 Y only
    int m_bAdd = 0;

protected:
    void load() override;
    void store() override;

private:
    bool WouldOverlap() const;
};
