// The 100-bay, 100-storey frame of the calculation, file and memory benchmarks: five load
// cases, one long-term and five short-term combinations, materials for the member checks.
#pragma once

#include <memory>
#include <string>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "tests/common/CheckFixture.h"
#include "tests/common/GridFrame.h"

namespace kel::bench {

enum class Variant { normal, perCaseSupports, tensionOnly };

inline std::unique_ptr<CKelControl> BuildLargeFrame(Variant v, int bays = 100, int storeys = 100) {
    ResetGlobals();
    auto m = std::make_unique<CKelControl>();
    kel::test::GridFrameOptions o;
    o.bays = bays;
    o.storeys = storeys;
    kel::test::BuildGridFrame(*m, o);  // cases G and K
    kel::test::AddMaterial(*m, "SN400", 235.0, 215.0);
    const std::string live = "P", snow = "S", wind = "W";
    for (const std::string& c : {live, snow, wind}) m->m_listCases.Emplace(c, c, 1.0, 1.0, 1.0);
    for (CKelElement* e : m->m_listElements) {
        if (e->m_nKind != 2) continue;
        CElementLoad* p = e->m_listLoads.Emplace();
        p->m_strCase = live;
        p->m_nDirection = 2;
        p->m_dP[0] = 8.0;
        if (e->GetJoint(0)->m_dCoord[1] == storeys * o.storeyHeight) {
            CElementLoad* s = e->m_listLoads.Emplace();
            s->m_strCase = snow;
            s->m_nDirection = 2;
            s->m_dP[0] = 3.0;
        }
    }
    for (int y = 1; y <= storeys; ++y) {
        CJointLoad* w = m->FindJoint(kel::test::GridJointNo(o, bays, y))->m_listLoads.Emplace();
        w->m_strCase = wind;
        w->m_dLoad[0] = -20.0;
    }
    m->m_listLongComb.Emplace("G+P", 0, 0.0);
    for (const char* t : {"G+P+S", "G+P+W", "G+P-W", "G+P+K", "G+P-K"}) m->m_listShortComb.Emplace(t, 0, 0.0);

    if (v == Variant::perCaseSupports) {
        // One base joint pinned in the wind case: every used case is numbered on its own.
        CKelJoint* base = m->FindJoint(kel::test::GridJointNo(o, bays, 0));
        base->m_bCaseSupport = 1;
        for (const CStressName* c : m->m_listCases) {
            CJointDisp* d = base->m_listCaseDisp.Emplace();
            d->SetName(c->m_strSymbol);
            for (int k = 0; k < 3; ++k) d->m_nSupport[k] = c->m_strSymbol == wind && k == 2 ? 0 : 1;
        }
    }
    if (v == Variant::tensionOnly) {
        // X braces in the first bay of every storey, pinned, carrying tension only.
        const std::string brace = "H-150x75x5x7";
        kel::test::AddHSection(*m, brace, 150, 75, 5, 7, 17.85, 666, 49.5);
        int no = m->m_nNextElementNo;
        for (int y = 0; y < storeys; ++y) {
            for (int d = 0; d < 2; ++d) {
                CKelElement* e = m->m_listElements.Emplace();
                e->SetNumber(no++);
                e->SetJointNumber(0, kel::test::GridJointNo(o, d, y));
                e->SetJointNumber(1, kel::test::GridJointNo(o, 1 - d, y + 1));
                for (std::string& s : e->m_strSection) s = brace;
                e->m_nKind = 3;
                e->SetEndCondition(0, 1);
                e->SetEndCondition(1, 1);
            }
        }
        m->m_nNextElementNo = no;
        m->LinkElementsToJoints();
    }
    return m;
}

}  // namespace kel::bench
