// "節点荷重": the loads of a joint, one per line, each for one load case.
//
// Caller: set m_pCases, m_pLoads (the picked joint's loads, or a blank CKelJoint's for a range)
// and m_bAdd (1 for a range); run it. After OK on a range, each selected joint loses its loads
// unless m_bAdd, then gets a copy of each template load in order. m_nCaseIndex is the case
// last chosen.
#pragma once

#include "dialogs/LoadListDlg.h"
#include "model/KelJoint.h"

namespace kel {
class PictureLabel;
}

class CJointLoadDlg : public CLoadListDlg<CJointLoad> {
public:
    explicit CJointLoadDlg(QWidget* parent = nullptr);

    // In exchange order (then the case, the add box and the comment).
    double m_dM = 0.0;  // 回転荷重 M, anticlockwise
    double m_dP = 0.0;  // 水平荷重 P, to the right
    double m_dQ = 0.0;  // 鉛直荷重 Q, upward

protected:
    void FillValues(CJointLoad& load) override;
    void ShowValues(const CJointLoad& load) override;
    void ClearValues() override;
    void buildLayout() override;

private:
    kel::PictureLabel* m_picture = nullptr;
};
