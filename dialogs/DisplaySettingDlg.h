// "表示設定": the document's display switches, one check box per bit or switch. After OK the
// view copies the document's display block, redraws and returns to its idle mode.
#pragma once

#include "platform/qt/FieldTable.h"

class CKelDoc;

class CDisplaySettingDlg : public kel::FieldTableDialog {
public:
    explicit CDisplaySettingDlg(QWidget* parent = nullptr);

    // Set by the caller; not owned. Without it nothing is read or written.
    CKelDoc* m_pDoc = nullptr;

    // "全OFF": every box off but 基準線, 補助線 and グリッド, which keep their state. Nothing is
    // written before OK.
    void OnAllOff();

    static constexpr int kBoxCount = 39;
    int m_bBox[kBoxCount] = {};

protected:
    void load() override;
    void store() override;
    void buildLayout() override;
};
