/*
 * Fills a drop-down with the load cases in list order and turns a position into a case symbol and
 * back, so that a load can keep the symbol while the box works by position.
 */
#include "dialogs/LoadCaseChoice.h"

#include <QComboBox>

#include "platform/qt/QtText.h"

namespace kel {

void FillCaseDropDown(QComboBox* box, const CaseList* cases) {
    box->clear();
    if (!cases) return;
    for (const CStressName* c : *cases)
        box->addItem(FromCp932(c->m_strSymbol) + QStringLiteral("：") + FromCp932(c->m_strName));
}

std::string CaseSymbolAt(const CaseList* cases, int index) {
    const CStressName* c = cases ? cases->GetAt(index) : nullptr;
    return c ? c->m_strSymbol : std::string();
}

int CaseIndexOf(const CaseList* cases, const std::string& symbol) {
    int i = 0;
    if (cases)
        for (const CStressName* c : *cases) {
            // The first match wins if a symbol occurs twice.
            if (c->m_strSymbol == symbol) return i;
            ++i;
        }
    return -1;
}

}  // namespace kel
