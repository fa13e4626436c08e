/*
 * Shows three factors of a member and copies them from one member to another. Values pass through
 * the element's getters and setters rather than its fields, both for the boxes and in
 * CopyFromTemplate.
 */
#include "dialogs/StiffnessIncreaseDlg.h"

#include "model/KelElement.h"

CStiffnessIncreaseDlg::CStiffnessIncreaseDlg(QWidget* parent)
    : CMemberFieldDlg(parent, "CStiffnessIncreaseDlg", QStringLiteral("部材剛性割り増し")) {
    real("phiI", QStringLiteral("断面二次ﾓｰﾒﾝﾄ割増　φIx"), m_dPhiI)
        .from([this] { return m_pElement->GetPhiIx(); })
        .to([this](double v) { m_pElement->SetPhiIx(v); });
    real("phiA", QStringLiteral("軸断面積割増　　　　　φAn"), m_dPhiA)
        .from([this] { return m_pElement->GetPhiAn(); })
        .to([this](double v) { m_pElement->SetPhiAn(v); });
    real("phiAs", QStringLiteral("せん断断面積割増　　φAs"), m_dPhiAs)
        .from([this] { return m_pElement->GetPhiAs(); })
        .to([this](double v) { m_pElement->SetPhiAs(v); });
    // The rows stand phiI, phiA, phiAs; the exchange takes phiI last.
    setExchangeOrder({"phiA", "phiAs", "phiI"});
}

void CStiffnessIncreaseDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    target.SetPhiIx(tmpl.GetPhiIx());
    target.SetPhiAn(tmpl.GetPhiAn());
    target.SetPhiAs(tmpl.GetPhiAs());
}
