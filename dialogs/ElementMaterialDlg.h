// "材質設定": a member's steel materials at start, end and centre, chosen from the material
// catalogue of the current unit system.
#pragma once

#include "dialogs/CatalogueChoiceDlg.h"
#include "model/Steel.h"

class CElementMaterialDlg : public CCatalogueChoiceDlg<CSteelRaw> {
public:
    explicit CElementMaterialDlg(QWidget* parent = nullptr);

    // Relists the catalogue, read again from its file when reRead is set; the choices start
    // again from the member's stored names. A catalogue that cannot be read lists nothing.
    void FillLists(bool reRead);
    // "登録": the material registration on the working catalogue; after its OK the catalogue
    // is saved, applied to the model's materials and listed again.
    void OnRegister();

    bool initDialog() override;
    // Refused with "材質が選択されていません" while a list has no choice.
    void onOK() override;

    // Set once the catalogue has been saved and applied to the model's materials, whether this
    // dialog then ends with OK or not: the caller marks the document modified and the results
    // stale.
    bool CatalogueApplied() const { return m_bCatalogueApplied; }

    // Solid rectangles and circles have no steel material: the view refuses a picked one with
    // this text and skips them in a range.
    static const char kSolidRefused[];  // "矩形、円形断面には設定できません"
    static bool TakesMaterial(const CKelElement& member);
    // The range rule: the three names from the template, unless the target is solid.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);

protected:
    void exchange(kel::Exchange& dx) override;

private:
    QPushButton* m_btnRegister = nullptr;
    bool m_bCatalogueApplied = false;
};
