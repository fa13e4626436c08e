// A regular plane frame of bays x storeys for tests and benchmarks: fixed column bases, H-section
// columns and beams, a uniform load on every beam in case "G" and a horizontal load at every
// floor in case "K".
#pragma once

#include <string>
#include <vector>

#include "model/KelControl.h"
#include "tests/report/ReportModels.h"

namespace kel::test {

struct GridFrameOptions {
    int bays = 2;
    int storeys = 2;
    double bayWidth = 6000.0;     // mm
    double storeyHeight = 3500.0;  // mm
    // Joint list and numbers floor by floor (left to right), else column line by column line
    // (bottom to top): the second gives the narrower profile when there are more bays than storeys.
    bool floorByFloor = true;
    double beamLoad = 20.0;   // kN/m, case "G"
    double floorLoad = 50.0;  // kN at the left joint of every floor, case "K"
};

// An H-section with the given area and second moments (cm units), dimensions in mm.
inline CSteel* AddHSection(CKelControl& m, const std::string& name, double h, double b, double tw,
                           double tf, double an, double ix, double iy) {
    CSteel* s = AddSection(m, name, kShapeH, h, b, tw, tf, 0.0);
    s->m_dAn = an;
    s->m_dIx = ix;
    s->m_dIy = iy;
    return s;
}

// Joint number of the joint at column line x (0 .. bays) and floor y (0 .. storeys).
inline int GridJointNo(const GridFrameOptions& o, int x, int y) {
    return o.floorByFloor ? y * (o.bays + 1) + x + 1 : x * (o.storeys + 1) + y + 1;
}

// Fills an empty model (SI units assumed by the section and load values).
inline void BuildGridFrame(CKelControl& m, const GridFrameOptions& o) {
    // Names as strings: assigning literals in the loops trips a false -Wrestrict of GCC 12.
    const std::string dead = "G", quake = "K", column = "H-400x400x13x21", beam = "H-600x200x11x17";
    m.m_listCases.Emplace(dead, dead, 1.0, 1.0, 1.0);
    m.m_listCases.Emplace(quake, quake, 1.0, 1.0, 1.0);
    AddHSection(m, column, 400, 400, 13, 21, 218.7, 66600, 22400);
    AddHSection(m, beam, 600, 200, 11, 17, 131.7, 75600, 2270);

    // Joints by number, so that linking the members needs no search.
    std::vector<CKelJoint*> byNo((o.bays + 1) * (o.storeys + 1) + 1, nullptr);
    const int outer = o.floorByFloor ? o.storeys : o.bays;
    const int inner = o.floorByFloor ? o.bays : o.storeys;
    for (int a = 0; a <= outer; ++a) {
        for (int b = 0; b <= inner; ++b) {
            const int x = o.floorByFloor ? b : a, y = o.floorByFloor ? a : b;
            CKelJoint* j = m.m_listJoints.Emplace();
            j->SetNumber(GridJointNo(o, x, y));
            byNo[j->m_nNo] = j;
            j->SetCoord(0, x * o.bayWidth);
            j->SetCoord(1, y * o.storeyHeight);
            if (y == 0) j->m_nSupport[0] = j->m_nSupport[1] = j->m_nSupport[2] = 1;
            if (y > 0 && x == 0 && o.floorLoad != 0.0) {
                CJointLoad* l = j->m_listLoads.Emplace();
                l->m_strCase = quake;
                l->m_dLoad[0] = o.floorLoad;
            }
        }
    }
    int no = 1;
    auto addMember = [&](int i, int j, const std::string& section, int kind) {
        CKelElement* e = m.m_listElements.Emplace();
        e->SetNumber(no++);
        e->SetJointNumber(0, i);
        e->SetJointNumber(1, j);
        e->SetJoint(0, byNo[i]);
        e->SetJoint(1, byNo[j]);
        for (std::string& s : e->m_strSection) s = section;
        e->m_nKind = kind;
        e->m_nSectionType = 0;
        return e;
    };
    for (int y = 0; y < o.storeys; ++y)
        for (int x = 0; x <= o.bays; ++x)
            addMember(GridJointNo(o, x, y), GridJointNo(o, x, y + 1), column, 1);
    for (int y = 1; y <= o.storeys; ++y) {
        for (int x = 0; x < o.bays; ++x) {
            CKelElement* e =
                addMember(GridJointNo(o, x, y), GridJointNo(o, x + 1, y), beam, 2);
            if (o.beamLoad != 0.0) {
                CElementLoad* l = e->m_listLoads.Emplace();
                l->m_strCase = dead;
                l->m_nShape = 0;
                l->m_nDirection = 2;
                l->m_dP[0] = o.beamLoad;
            }
        }
    }
    m.m_nNextJointNo = (o.bays + 1) * (o.storeys + 1) + 1;
    m.m_nNextElementNo = no;
}

}  // namespace kel::test
