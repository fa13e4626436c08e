// "剛域長": the rigid-zone length at both ends of a member, in mm in both unit systems.
#pragma once

#include "dialogs/MemberFieldDlg.h"

class CRigidZoneDlg : public CMemberFieldDlg {
public:
    explicit CRigidZoneDlg(QWidget* parent = nullptr);

    // The range rule: both lengths from the template.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);

    double m_dRigidZone[2] = {0.0, 0.0};
};
