// "材端条件": the end condition and the rotational spring constant at both ends of a member.
#pragma once

#include "dialogs/MemberFieldDlg.h"

class CEndConditionDlg : public CMemberFieldDlg {
public:
    explicit CEndConditionDlg(QWidget* parent = nullptr);

    // The range rule: both conditions and both springs from the template.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);

    // 0 rigid, 1 pin, 2 rotational spring; -1 marks no radio.
    int m_nEndCond[2] = {-1, -1};
    double m_dEndSpring[2] = {0.0, 0.0};
};
