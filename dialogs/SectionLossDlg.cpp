/*
 * Builds one radius box and one web check box for each of three places on a member, and copies the
 * same six values between members. Each field is tied to a dialog variable and to a getter and a
 * setter on m_pElement.
 */
#include "dialogs/SectionLossDlg.h"

#include <QLabel>

#include "model/KelElement.h"

CSectionLossDlg::CSectionLossDlg(QWidget* parent)
    : CMemberFieldDlg(parent, "CSectionLossDlg", QStringLiteral("Ｈ形鋼断面欠損")) {
    const char* scNames[3] = {"startSC", "endSC", "centreSC"};
    const char* webNames[3] = {"startWeb", "endWeb", "centreWeb"};
    const QString captions[3] = {QStringLiteral("始端 SC"), QStringLiteral("終端 SC"),
                                 QStringLiteral("中央 SC")};
    // Index 0 is the start, 1 the end and 2 the centre. The lambdas take end by value because they
    // are kept beyond the loop.
    for (int end = 0; end < 3; ++end) {
        real(scNames[end], captions[end], m_dScallop[end])
            .from([this, end] { return m_pElement->m_dScallop[end]; })
            .to([this, end](double v) { m_pElement->m_dScallop[end] = v; });
        check(webNames[end], QStringLiteral("ウェブを考慮する"), m_bWeb[end])
            .sameLine()
            .from([this, end] { return m_pElement->m_bWeb[end]; })
            .to([this, end](int v) { m_pElement->m_bWeb[end] = v; });
    }
    auto* note = new QLabel(QStringLiteral("SC：スカラップ半径 mm"));
    note->setObjectName(QStringLiteral("note"));
    addWidgetRow(note);
    setExchangeOrder({"centreWeb", "startWeb", "endWeb", "startSC", "centreSC", "endSC"});
}

void CSectionLossDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    for (int end = 0; end < 3; ++end) {
        target.m_dScallop[end] = tmpl.m_dScallop[end];
        target.m_bWeb[end] = tmpl.m_bWeb[end];
    }
}
