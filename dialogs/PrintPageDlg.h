// "印刷ﾍﾟｰｼﾞ設定": margins, lines per page, what the report holds, the page numbers and the
// unit system of printed output. After OK the document rebuilds the report.
#pragma once

#include <string>

#include "platform/qt/FieldTable.h"

class CKelDoc;

class CPrintPageDlg : public kel::FieldTableDialog {
public:
    explicit CPrintPageDlg(QWidget* parent = nullptr);

    // Set by the caller; not owned. Without it nothing is read or written. The print unit is
    // the model's (g_pControl).
    CKelDoc* m_pDoc = nullptr;

    int m_nLeftMargin = 0;
    int m_nTopMargin = 0;
    int m_nLinesPerPage = 0;
    int m_bPrintTitle = 0;
    int m_bPrintDisp = 0;
    int m_bPrintReact = 0;
    int m_bPrintStress = 0;
    int m_bPrintComb = 0;
    int m_bPrintCheck = 0;
    int m_bPrintInput = 0;
    int m_bInputFirst = 0;
    int m_bPageNo = 0;
    int m_nPageTB = -1;
    int m_nPageLCR = -1;
    int m_nPagePosY = 0;
    int m_nPagePosX = 0;
    int m_nFirstPageNo = 0;
    std::string m_strPageFormat;
    int m_nPrintUnit = -1;

protected:
    void load() override;
    void store() override;
    void buildLayout() override;
};
