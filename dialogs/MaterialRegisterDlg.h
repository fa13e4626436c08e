// "鋼材材質設定": the steel-material catalogue of the current unit system, edited as the
// section catalogues are (names unique, a working copy handed back on OK).
#pragma once

#include "dialogs/CatalogueDlg.h"
#include "model/Steel.h"

class CMaterialRegisterDlg : public CCatalogueDlg<CSteelRaw> {
public:
    explicit CMaterialRegisterDlg(QWidget* parent = nullptr);

    // "種類": 0 "SS400級", 1 "SM490級", 2 "BCR295", 3 "その他".
    int m_nKind = -1;
    // F for plates up to 40 mm and above, as the catalogue of the unit system holds them.
    double m_dF1 = 0.0;
    double m_dF2 = 0.0;

protected:
    void WriteItem(CSteelRaw& r) override;
    void ShowValues(const CSteelRaw& r) override;
    void ClearValues() override;
    void buildLayout() override;

private:
    QLabel* m_unit = nullptr;
};
