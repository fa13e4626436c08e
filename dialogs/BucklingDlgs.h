// "曲げ座屈長lb": the bending buckling lengths of a member and the lateral brace at its centre;
// "圧縮座屈長割増係数設定": the compression buckling length factors about X and Y.
#pragma once

#include "dialogs/MemberFieldDlg.h"

namespace kel {
class PictureLabel;
}

class CBucklingLengthDlg : public CMemberFieldDlg {
public:
    explicit CBucklingLengthDlg(QWidget* parent = nullptr);

    // The range rule: the brace flag and the four lengths from the template.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);

    // mm; 0 stands for the member length.
    int m_bCentreBrace = 0;
    double m_dLb1 = 0.0;
    double m_dLb2 = 0.0;
    double m_dLb[2] = {0.0, 0.0};  // start, end

    kel::PictureLabel* Picture() const { return m_picture; }

protected:
    void buildLayout() override;

private:
    kel::PictureLabel* m_picture = nullptr;
};

class CBucklingFactorDlg : public CMemberFieldDlg {
public:
    explicit CBucklingFactorDlg(QWidget* parent = nullptr);

    // The range rule: both factors from the template.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);

    double m_dLkFactor[2] = {1.0, 1.0};  // X, Y
};
