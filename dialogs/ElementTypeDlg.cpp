/*
 * Offers the four member kinds as radio buttons bound directly to the member's m_nKind.
 */
#include "dialogs/ElementTypeDlg.h"

#include "model/KelElement.h"

CElementTypeDlg::CElementTypeDlg(QWidget* parent)
    : CMemberFieldDlg(parent, "CElementTypeDlg", QStringLiteral("部材タイプ")) {
    // Button order is the stored code: the fourth button, 引張材, stores 3.
    radios("kind", QString(),
           {QStringLiteral("その他"), QStringLiteral("柱材"), QStringLiteral("梁材"),
            QStringLiteral("引張材")},
           m_nKind)
        .from([this] { return m_pElement->m_nKind; })
        .to([this](int v) { m_pElement->m_nKind = v; });
}

void CElementTypeDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    target.m_nKind = tmpl.m_nKind;
}
