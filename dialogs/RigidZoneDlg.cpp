/*
 * Edits the rigid-zone lengths at the two ends of a member through the element's own accessors.
 */
#include "dialogs/RigidZoneDlg.h"

#include "model/KelElement.h"

CRigidZoneDlg::CRigidZoneDlg(QWidget* parent)
    : CMemberFieldDlg(parent, "CRigidZoneDlg", QStringLiteral("剛域長")) {
    const char* names[2] = {"startLength", "endLength"};
    const QString captions[2] = {QStringLiteral("始端"), QStringLiteral("終端")};
    for (int end = 0; end < 2; ++end) {
        // The lambdas use m_pElement untested; the base's load() and store() run them only when it
        // is set.
        real(names[end], captions[end], m_dRigidZone[end])
            .unit(kel::UnitLabel::length)
            .from([this, end] { return m_pElement->GetRigidZone(end); })
            .to([this, end](double v) { m_pElement->SetRigidZone(end, v); });
    }
}

void CRigidZoneDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    for (int end = 0; end < 2; ++end) target.SetRigidZone(end, tmpl.GetRigidZone(end));
}
