// "基本条件": the model-wide settings (sheet, scale, grid, drawn sizes, abnormal displacement,
// shear deformation, deflection factors, output formats and units) and the section type,
// section and material of new members. It works on the model (g_pControl) and the program-wide
// initial member properties.
#pragma once

#include <string>

#include "platform/qt/FieldTable.h"

class CBasicConditionDlg : public kel::FieldTableDialog {
public:
    explicit CBasicConditionDlg(QWidget* parent = nullptr);

    bool initDialog() override;

    // The section catalogue of the marked type into the section list, the stored initial
    // section selected when the catalogue holds it.
    void FillSectionList();
    // The steel materials of the current unit system into the material list.
    void FillMaterialList();
    // The material list is off for rectangles and circles, a decimals box off unless its
    // format is "小数点形式".
    void UpdateEnables();

    int m_nOriginX = 0;
    int m_nOriginY = 0;
    int m_nScale = 0;
    int m_nAreaX = 0;
    int m_nAreaY = 0;
    double m_dAbnormalDisp = 0.0;
    int m_bIgnoreShear = 0;
    double m_dGridPitch = 0.0;
    double m_dDispSize = 0.0;
    double m_dMomentSize = 0.0;
    std::string m_strMaterial;
    std::string m_strSection;
    int m_nDispDecimals = 0;
    int m_nStressDecimals = 0;
    int m_nDispFormat = -1;
    int m_nDispUnit = -1;
    int m_nStressFormat = -1;
    int m_nForceUnit = -1;
    int m_nMomentUnit = -1;
    int m_nSectionType = -1;
    double m_dDeflFactorRC = 0.0;
    double m_dDeflFactorSteel = 0.0;

protected:
    void exchange(kel::Exchange& dx) override;
    void load() override;
    void store() override;
    void buildLayout() override;

private:
    // The names of the marked type's catalogue into the section list.
    void LoadSectionNames();
    // After a refused read-back: the radios and lists shown from the values, so that they
    // agree with the list and the enables; typed texts stay as they are.
    void ShowChoices();
    void ApplyEnables();
};
