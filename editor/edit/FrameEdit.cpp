/*
 * Adds drawn members and auxiliary lines to the model. AddMember makes its refusal checks before
 * it creates anything, so a refused call leaves lists and number counters as they were. It then
 * reuses or creates the end joints and links the new member to them.
 */
#include "editor/edit/FrameEdit.h"

#include <cmath>

#include "model/KelControl.h"

namespace kel {
namespace {

constexpr double kSamePoint = 1e-10;  // mm
constexpr double kShortest = 10.0;    // mm

bool At(const CKelJoint& j, double x, double y) {
    return std::fabs(j.GetCoord(0) - x) < kSamePoint && std::fabs(j.GetCoord(1) - y) < kSamePoint;
}

CKelJoint* NewJoint(CKelControl& m, double x, double y) {
    CKelJoint* j = m.m_listJoints.Emplace();
    j->SetNumber(m.m_nNextJointNo++);
    j->SetCoord(0, x);
    j->SetCoord(1, y);
    return j;
}

}  // namespace

AddMemberResult AddMember(CKelControl& m, double x1, double y1, double x2, double y2,
                          CKelElement** added) {
    if (added) *added = nullptr;
    // Each axis is tested alone: (0, 0) to (9, 9) is refused although about 12.7 mm long, while
    // (0, 0) to (0, 10) passes.
    if (std::fabs(x2 - x1) < kShortest && std::fabs(y2 - y1) < kShortest) return AddMemberResult::tooShort;
    // The same direction only: the reverse member between the same points is another one.
    for (const CKelElement* e : m.m_listElements) {
        const CKelJoint* s = e->GetJoint(0);
        const CKelJoint* t = e->GetJoint(1);
        if (s && t && At(*s, x1, y1) && At(*t, x2, y2)) return AddMemberResult::duplicate;
    }
    CKelJoint* start = nullptr;
    CKelJoint* end = nullptr;
    // The last joint in the list at a point wins. The length test above keeps the two points
    // apart, so one joint cannot match both.
    for (CKelJoint* j : m.m_listJoints) {
        if (At(*j, x1, y1))
            start = j;
        else if (At(*j, x2, y2))
            end = j;
    }
    if (!start) start = NewJoint(m, x1, y1);
    if (!end) end = NewJoint(m, x2, y2);
    CKelElement* e = m.m_listElements.Emplace();
    e->SetNumber(m.m_nNextElementNo++);
    e->SetJointNumber(0, start->m_nNo);
    e->SetJointNumber(1, end->m_nNo);
    e->SetJoint(0, start);
    e->SetJoint(1, end);
    // Needs both joint pointers set, as the length comes from them.
    e->CalcLength();
    m.SetCalcStatus(0);
    if (added) *added = e;
    return AddMemberResult::added;
}

bool AddSubLine(CKelControl& m, double position, int kind) {
    for (const CSubLine* s : m.m_listSubLines)
        if (s->GetKind() == kind && std::fabs(s->GetPos() - position) < kSamePoint) return false;
    m.m_listSubLines.Emplace(position, kind);
    return true;
}

}  // namespace kel
