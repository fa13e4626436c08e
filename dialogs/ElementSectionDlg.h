// "部材断面設定": a member's section type and its sections at start, end and centre, chosen from
// the section catalogue of the type.
#pragma once

#include <QButtonGroup>
#include <string>

#include "dialogs/CatalogueChoiceDlg.h"
#include "model/Steel.h"

class CElementSectionDlg : public CCatalogueChoiceDlg<CSteel> {
public:
    explicit CElementSectionDlg(QWidget* parent = nullptr);

    // Relists the catalogue of the marked type, read again from its file when reRead is set;
    // the choices start again from the member's stored names. A catalogue that cannot be read
    // leaves the lists empty, so that OK refuses rather than registering another type's entry.
    void FillLists(bool reRead);
    // "断面登録": the catalogue editor of the type on the working catalogue.
    void OnRegister();

    bool initDialog() override;
    // Refused with "断面が選択されていません" while a list has no choice or a heading line of the
    // catalogue is chosen; then nothing is registered or written.
    void onOK() override;

    // Set once the catalogue editor has saved the catalogue and applied it to the model's
    // sections, whether this dialog then ends with OK or not: the caller marks the document
    // modified and the results stale.
    bool CatalogueApplied() const { return m_bCatalogueApplied; }

    // The range rule: type and the three names from the template, then the material rule.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);
    // After a new section type: solid rectangles and circles have no steel material; any other
    // type gets the initial material in each empty name.
    static void ApplyMaterialRule(CKelElement& member);

    // 0 strong-axis H ... 8 direct input; -1 marks no radio.
    int m_nType = -1;
    std::string m_strComment;

protected:
    void exchange(kel::Exchange& dx) override;

private:
    void layOut();

    QButtonGroup* m_groupType = nullptr;
    QPushButton* m_btnRegister = nullptr;
    bool m_bCatalogueApplied = false;
};
