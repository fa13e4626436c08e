// "部材タイプ": the member type (other, column, beam, tension member).
#pragma once

#include "dialogs/MemberFieldDlg.h"

class CElementTypeDlg : public CMemberFieldDlg {
public:
    explicit CElementTypeDlg(QWidget* parent = nullptr);

    // The range rule: the type from the template.
    static void CopyFromTemplate(const CKelElement& tmpl, CKelElement& target);

    // 0 other, 1 column, 2 beam, 3 tension member; -1 marks no radio.
    int m_nKind = -1;
};
