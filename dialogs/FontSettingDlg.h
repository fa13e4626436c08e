// "フォント指定": the three fonts of the document (numbers and labels, values, the report),
// each chosen in the font chooser.
#pragma once

#include "platform/core/LogFont.h"
#include "platform/qt/FieldTable.h"

class CKelDoc;
class QLabel;

class CFontSettingDlg : public kel::FieldTableDialog {
public:
    explicit CFontSettingDlg(QWidget* parent = nullptr);

    // Set by the caller; not owned. Without it nothing is read or written.
    CKelDoc* m_pDoc = nullptr;

    // The "設定" buttons: screen fonts for the numbers, scalable fonts for the values,
    // fixed-pitch fonts for the report.
    void OnNumberFont() { Choose(0); }
    void OnValueFont() { Choose(1); }
    void OnReportFont() { Choose(2); }

    // Numbers, values, report.
    kel::LogFont m_lf[3];

protected:
    void load() override;
    void store() override;
    void buildLayout() override;

private:
    void Choose(int which);
    void ShowFaces();
    QLabel* m_pFace[3];
};
