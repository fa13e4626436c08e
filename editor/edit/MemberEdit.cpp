#include "editor/edit/MemberEdit.h"

#include <algorithm>
#include <utility>

#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"

namespace kel {
namespace {

bool Contains(const std::vector<CKelJoint*>& joints, const CKelJoint* j) {
    return std::find(joints.begin(), joints.end(), j) != joints.end();
}

// Whether the member ends on the joint: by number, as the file keeps it, or by the joint
// itself, so that a member whose numbers were never resolved never keeps a deleted joint.
bool Uses(const CKelElement& e, const CKelJoint& j) {
    for (int end = 0; end < 2; ++end)
        if (e.GetJointNumber(end) == j.m_nNo || e.GetJoint(end) == &j) return true;
    return false;
}

bool DependsOn(int state, int number) {
    return state < 0 && -static_cast<long long>(state) == number;
}

// The numbers of the joints going away that no joint staying carries: a dependent state on
// such a number would point at nothing.
std::vector<int> LostNumbers(const CKelControl& model, const std::vector<CKelJoint*>& going) {
    std::vector<int> lost;
    for (const CKelJoint* g : going) {
        bool carried = false;
        for (const CKelJoint* j : model.m_listJoints)
            if (!Contains(going, j) && j->m_nNo == g->m_nNo) carried = true;
        if (!carried) lost.push_back(g->m_nNo);
    }
    return lost;
}

// Applies f to every support state of the joint that depends on a lost number.
template <class F>
void ForEachLostState(CKelJoint& j, const std::vector<int>& lost, F f) {
    auto visit = [&](int (&states)[3]) {
        for (int& s : states)
            for (int n : lost)
                if (DependsOn(s, n)) f(s);
    };
    visit(j.m_nSupport);
    for (CJointDisp* d : j.m_listCaseDisp) visit(d->m_nSupport);
}

std::vector<CKelJoint*> Dependents(const CKelControl& model, const std::vector<CKelJoint*>& going) {
    std::vector<CKelJoint*> out;
    const std::vector<int> lost = LostNumbers(model, going);
    if (lost.empty()) return out;
    for (CKelJoint* j : model.m_listJoints) {
        if (Contains(going, j)) continue;
        bool depends = false;
        ForEachLostState(*j, lost, [&](int&) { depends = true; });
        if (depends) out.push_back(j);
    }
    return out;
}

// The end joints of the member that no other member uses, the members gone already left out
// (the same joint at both ends once).
std::vector<CKelJoint*> UnsharedJoints(const CKelControl& model, const CKelElement& member,
                                       const std::vector<CKelElement*>& gone) {
    std::vector<CKelJoint*> out;
    for (int end = 0; end < 2; ++end) {
        CKelJoint* j = member.GetJoint(end);
        if (!j || Contains(out, j)) continue;
        bool shared = false;
        for (const CKelElement* other : model.m_listElements) {
            if (other == &member) continue;
            if (std::find(gone.begin(), gone.end(), other) != gone.end()) continue;
            if (Uses(*other, *j)) {
                shared = true;
                break;
            }
        }
        if (!shared) out.push_back(j);
    }
    return out;
}

}  // namespace

void UpdateMemberGeometry(CKelElement& member) {
    member.CalcLength();
    for (CElementLoad* load : member.m_listLoads)
        load->CalcEndForces(member.GetLength(), member.GetSin(), member.GetCos());
}

void SwapMemberEnds(CKelElement& member) {
    CKelJoint* start = member.GetJoint(0);
    const int startNo = member.GetJointNumber(0);
    member.SetJoint(0, member.GetJoint(1));
    member.SetJoint(1, start);
    member.SetJointNumber(0, member.GetJointNumber(1));
    member.SetJointNumber(1, startNo);
    UpdateMemberGeometry(member);
}

MemberDeletion PlanMemberDeletion(const CKelControl& model, const std::vector<CKelElement*>& members) {
    MemberDeletion plan;
    // Deleted in order: when a member goes, those before it are gone already, so the last
    // member of the list on a joint takes the joint along.
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::vector<CKelElement*> earlier(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(i));
        for (CKelJoint* j : UnsharedJoints(model, *members[i], earlier))
            if (!Contains(plan.joints, j)) plan.joints.push_back(j);
    }
    plan.dependents = Dependents(model, plan.joints);
    return plan;
}

void DeleteMember(CKelControl& model, CKelElement* member) {
    if (!member) return;
    const std::vector<CKelJoint*> going = UnsharedJoints(model, *member, {});
    const std::vector<int> lost = LostNumbers(model, going);
    for (CKelJoint* j : model.m_listJoints)
        if (!Contains(going, j)) ForEachLostState(*j, lost, [](int& s) { s = 0; });
    for (CKelJoint* j : going) model.m_listJoints.Remove(j);
    model.m_listElements.Remove(member);
}

std::string JointNumberList(const std::vector<CKelJoint*>& joints) {
    std::string out;
    for (const CKelJoint* j : joints) {
        if (!out.empty()) out += CP932("、");
        out += Format("%d", j->m_nNo);
    }
    return out;
}

}  // namespace kel
