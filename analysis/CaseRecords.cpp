// The per-case records of the run found by load-case slot and list position.
#include <string>
#include <vector>

#include "model/KelControl.h"

// Has to run once the case records exist, as Begin does after Validate has added the missing ones.
// The order of the joint and member lists gives the positions that the lookups below expect.
void CKelControl::BuildCaseRecordSlots() {
    std::vector<std::string> symbols;
    for (const CStressName* c : m_listCases) symbols.push_back(c->m_strSymbol);
    std::vector<const CKelJoint*> joints(m_listJoints.begin(), m_listJoints.end());
    std::vector<const CKelElement*> members(m_listElements.begin(), m_listElements.end());
    m_caseDisps.Build(symbols, joints, [](const CKelJoint* j) -> const auto& { return j->m_listCaseDisp; });
    m_caseStresses.Build(symbols, members,
                         [](const CKelElement* e) -> const auto& { return e->m_listCaseStress; });
}

// Tries the slot table first and falls back to the joint's own search by name when the tables are
// empty, the position is negative or the case has no slot. The result can be null, so callers test
// it.
CJointDisp* CKelControl::CaseDisp(const CKelJoint& j, int position, const std::string& caseName) const {
    if (!m_caseDisps.Empty() && position >= 0) {
        const int slot = m_caseDisps.SlotOf(caseName);
        if (slot >= 0)
            if (CJointDisp* r = m_caseDisps.At(&j, static_cast<std::size_t>(position), static_cast<std::size_t>(slot)))
                return r;
    }
    return j.FindDisp(caseName, 0);
}

// Same path for members; position is the place in m_listElements.
CElementStress* CKelControl::CaseStress(const CKelElement& e, int position, const std::string& caseName) const {
    if (!m_caseStresses.Empty() && position >= 0) {
        const int slot = m_caseStresses.SlotOf(caseName);
        if (slot >= 0)
            if (CElementStress* r = m_caseStresses.At(&e, static_cast<std::size_t>(position), static_cast<std::size_t>(slot)))
                return r;
    }
    return e.FindStress(caseName, 0);
}
