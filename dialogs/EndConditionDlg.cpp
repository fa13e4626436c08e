/*
 * Edits the condition and the spring at both ends of a member; each row reads and writes the
 * member through its own pair of accessors, with 0 for the start and 1 for the end.
 */
#include "dialogs/EndConditionDlg.h"

#include "model/KelElement.h"

CEndConditionDlg::CEndConditionDlg(QWidget* parent)
    : CMemberFieldDlg(parent, "CEndConditionDlg", QStringLiteral("材端条件")) {
    const QStringList conditions = {QStringLiteral("剛接"), QStringLiteral("ピン"),
                                    QStringLiteral("回転バネ")};
    const char* conditionNames[2] = {"startCondition", "endCondition"};
    const char* springNames[2] = {"startSpring", "endSpring"};
    const QString groups[2] = {QStringLiteral("始端"), QStringLiteral("終端")};
    // The lambdas take end by value, since they outlive the loop variable.
    for (int end = 0; end < 2; ++end) {
        radios(conditionNames[end], QString(), conditions, m_nEndCond[end])
            .group(groups[end])
            .from([this, end] { return m_pElement->GetEndCondition(end); })
            .to([this, end](int v) { m_pElement->SetEndCondition(end, v); });
        // Both spring boxes stay enabled whatever radio is marked: a pin keeps its spring.
        real(springNames[end], QString(), m_dEndSpring[end])
            .group(groups[end])
            .unit(kel::UnitLabel::springPerRadian)
            .unitAbove()
            .from([this, end] { return m_pElement->GetEndSpring(end); })
            .to([this, end](double v) { m_pElement->SetEndSpring(end, v); });
    }
    setGroupColumns(2);
    // Rows are made end by end, but exchanged with both conditions before the springs.
    setExchangeOrder({"startCondition", "endCondition", "startSpring", "endSpring"});
}

// The spring is copied whatever the condition is, so a pinned target takes over the template's
// spring too.
void CEndConditionDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    for (int end = 0; end < 2; ++end) {
        target.SetEndCondition(end, tmpl.GetEndCondition(end));
        target.SetEndSpring(end, tmpl.GetEndSpring(end));
    }
}
