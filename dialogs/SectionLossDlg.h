// "Ｈ形鋼断面欠損": the H-section loss at start, end and centre of a member: the scallop radius
// SC and whether the web counts.
#pragma once

#include "dialogs/MemberFieldDlg.h"

class CSectionLossDlg : public CMemberFieldDlg {
public:
    explicit CSectionLossDlg(QWidget* parent = nullptr);

    // The range rule: the three radii and the three web flags from the template.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);

    // Start, end, centre.
    double m_dScallop[3] = {0.0, 0.0, 0.0};
    int m_bWeb[3] = {0, 0, 0};
};
