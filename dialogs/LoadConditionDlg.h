// "荷重条件の設定": the model's load cases and its long-term and short-term combinations, each
// list edited on a working copy and written back on OK. After OK the caller purges the results
// of cases and combinations that are gone.
#pragma once

#include <memory>
#include <string>

#include "model/LoadCase.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/OrderedListEditor.h"

class CKelControl;
class QLineEdit;

class CLoadConditionDlg : public kel::Dialog {
public:
    explicit CLoadConditionDlg(QWidget* parent = nullptr);
    ~CLoadConditionDlg() override;

    // Set by the caller; not owned. Without it the lists start empty and nothing is written.
    CKelControl* m_pControl = nullptr;

    // "一般地域" / "多雪地域": after the question, the three working lists become the standard
    // set of the region.
    void OnGeneralRegion() { ResetLists(0); }
    void OnHeavySnowRegion() { ResetLists(1); }

    // The fields (CP932).
    std::string m_strSymbol;
    std::string m_strName;
    std::string m_strLong;
    std::string m_strShort;

    // Writes back only when nothing was refused; asks first when per-case supports or stress
    // increase ratios would be lost with a case that is gone, and stays open on Cancel.
    void onOK() override;

    // Of the model, the joints with per-case supports and the members with stress increase
    // ratios held for cases whose symbols are not in `kept`.
    struct Loss {
        int joints = 0;
        int members = 0;
    };
    static Loss CountLostCaseData(const CKelControl& model,
                                  const kel::OwnedList<CStressName>& kept);

protected:
    void exchange(kel::Exchange& dx) override;
    void load() override;
    void store() override;

private:
    void ResetLists(int heavySnow);
    // One edit shown from its string, the others as they are.
    void ShowEdit(QLineEdit* edit, std::string& value);

    QLineEdit* m_pSymbol;
    QLineEdit* m_pName;
    QLineEdit* m_pLong;
    QLineEdit* m_pShort;
    std::unique_ptr<kel::OrderedListEditor<CStressName>> m_cases;
    std::unique_ptr<kel::OrderedListEditor<CStringTable>> m_long;
    std::unique_ptr<kel::OrderedListEditor<CStringTable>> m_short;
};
