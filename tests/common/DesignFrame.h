// A small steel frame with catalogue-like sections and materials, loaded in the standard cases
// and combined by the standard combinations, for tests that calculate it through to the checks.
#pragma once

#include <string>

#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "tests/report/ReportModels.h"

namespace kel::test {

// An H-section with its properties computed from the dimensions, as the catalogue holds them.
inline CSteel* AddCalculatedH(CKelControl& m, const std::string& name, double h, double b, double tw,
                              double tf, double r) {
    CSteel* s = AddSection(m, name, kShapeH, h, b, tw, tf, r);
    s->CalcHSection(1);
    return s;
}

// Two bays of 6 m, 4 m high on fixed bases (joints 1 to 3), the right beam pinned at joint 5,
// and a tension brace from joint 2 to joint 6 (SI units). No result is zero only up to
// rounding, so that the printed digits do not depend on the order of the arithmetic.
inline void BuildDesignFrame(CKelControl& m) {
    m.m_strBuildingName = CP932("検討用　二スパン架構");
    m.m_strFrameName = CP932("Ｘ１通り");
    m.m_strDate = "2024/06/01 09:00";
    m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    AddCalculatedH(m, "H-300x300x10x15", 300, 300, 10, 15, 13);
    AddCalculatedH(m, "H-400x200x8x13", 400, 200, 8, 13, 13);
    AddCalculatedH(m, "H-150x75x5x7", 150, 75, 5, 7, 8);
    AddCalculatedH(m, "H-200x100x5.5x8", 200, 100, 5.5, 8, 8);  // in no member: purged
    CSteelRaw* sn400 = m.m_listMaterials.Emplace();
    sn400->m_strName = "SN400";
    sn400->m_dF1 = 235.0;
    sn400->m_dF2 = 215.0;

    AddJoint(m, 1, 0, 0, 1, 1, 1);
    AddJoint(m, 2, 6000, 0, 1, 1, 1);
    AddJoint(m, 3, 12000, 0, 1, 1, 1);
    CKelJoint* j4 = AddJoint(m, 4, 0, 4000, 0, 0, 0);
    CKelJoint* j5 = AddJoint(m, 5, 6000, 4000, 0, 0, 0);
    CKelJoint* j6 = AddJoint(m, 6, 12000, 4000, 0, 0, 0);
    const std::string column = "H-300x300x10x15", beam = "H-400x200x8x13";
    AddMember(m, 1, 1, 4, 1, 0, column);
    AddMember(m, 2, 2, 5, 1, 0, column);
    AddMember(m, 3, 3, 6, 1, 0, column);
    CKelElement* b1 = AddMember(m, 4, 4, 5, 2, 0, beam);
    CKelElement* b2 = AddMember(m, 5, 5, 6, 2, 0, beam);
    b2->SetEndCondition(0, 1);
    CKelElement* brace = AddMember(m, 6, 2, 6, 3, 0, "H-150x75x5x7");
    brace->SetEndCondition(0, 1);
    brace->SetEndCondition(1, 1);
    b1->m_dLb1 = 3000.0;
    b1->m_dLb2 = 3000.0;
    b1->m_bCentreBrace = 1;

    AddMemberLoad(b1, "G", 0, 2, {18.0}, CP932("床"));
    AddMemberLoad(b2, "G", 0, 2, {18.0}, CP932("床"));
    AddMemberLoad(b1, "P", 0, 2, {7.5}, "");
    AddMemberLoad(b2, "P", 1, 2, {20.0, 2000, 20.0, 4000, 0, 0}, CP932("小梁"));
    AddMemberLoad(b1, "S", 0, 2, {3.0}, "");
    AddMemberLoad(b2, "S", 0, 2, {3.0}, "");
    AddJointLoad(j6, "G", 0.0, -25.0, 0.0, CP932("外壁"));
    AddJointLoad(j6, "W", -30.0, 0.0, 0.0, CP932("風（右から）"));
    AddJointLoad(j4, "K", 45.0, 0.0, 0.0, CP932("地震力"));
    AddJointLoad(j5, "K", 30.0, 0.0, 0.0, "");
    m.m_nNextJointNo = 7;
    m.m_nNextElementNo = 7;
}

}  // namespace kel::test
