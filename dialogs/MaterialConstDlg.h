// "材料定数設定": a member's Young's modulus E and shear modulus G, typed, set to the steel
// values of the unit system, or computed for concrete by "コンクリート材料定数の計算".
#pragma once

#include "dialogs/MemberFieldDlg.h"

class CMaterialConstDlg : public CMemberFieldDlg {
public:
    explicit CMaterialConstDlg(QWidget* parent = nullptr);

    // "鋼材に設定": 205000 and 79000 N/mm2 under SI, 2100000 and 810000 kg/cm2 otherwise.
    void OnSteelDefault();
    // "ｺﾝｸﾘｰﾄを計算": E and G from the concrete dialog, when it ends with OK.
    void OnConcreteCalc();

    // The range rule: E and G from the template.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);

    double m_dE = 0.0;
    double m_dG = 0.0;
};

// "コンクリート材料定数の計算": E and G of concrete from its unit weight and design strength.
// The inputs are remembered for the run of the program, per unit system (the formula for
// both), and change only by OK.
class CConcreteConstDlg : public kel::FieldTableDialog {
public:
    explicit CConcreteConstDlg(QWidget* parent = nullptr);

    bool initDialog() override;
    // "計算": E and G from the fields, rounded to whole units, G from the unrounded E.
    void OnCalc();

    // Back to the values the program starts with (tests).
    static void ResetRemembered();

    // Results: those of the last calculation, also after OK (the caller reads them).
    double m_dE = 0.0;
    double m_dG = 0.0;
    double m_dFc = 0.0;    // N/mm2 under SI, kg/cm2 otherwise
    double m_dGamma = 0.0; // kN/m3 under SI, t/m3 otherwise
    int m_nFormula = 0;    // SI only: 0 New Rc, 1 the former standard's

protected:
    void store() override;
    void buildLayout() override;
};
