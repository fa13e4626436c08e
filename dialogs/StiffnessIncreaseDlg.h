// "部材剛性割り増し": the stiffness increase factors of a member on I, A and As.
#pragma once

#include "dialogs/MemberFieldDlg.h"

class CStiffnessIncreaseDlg : public CMemberFieldDlg {
public:
    explicit CStiffnessIncreaseDlg(QWidget* parent = nullptr);

    // The range rule: the three factors from the template.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);

    // In exchange order.
    double m_dPhiA = 0.0;
    double m_dPhiAs = 0.0;
    double m_dPhiI = 0.0;
};
