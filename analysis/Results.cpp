// Load vectors of one load case, and its solution turned into per-case results: joint
// displacements, reactions and member end forces, with the warnings met on the way.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/KelControl.h"
#include "model/Steel.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"
#include "platform/core/LineFormat.h"

namespace {

// A pivot this small beside its diagonal is what rounding leaves of a DOF that the others
// already determine: the frame is a mechanism there.
constexpr double kPivotRatio = 1e-11;

// The ratio is taken against the size of scale: with a scale of 2e6, anything up to 2e-5 counts as
// nothing. With a scale of 0 the ratio accepts only an exact zero, which leaves the decision to
// IsZero.
bool Negligible(double value, double scale) {
    return IsZero(value) || std::fabs(value) <= kPivotRatio * std::fabs(scale);
}

}  // namespace

// Returns -1 with f unwritten if the joint has no loads at all, so f may be read only after a 0.
// Loads that all belong to other cases still give 0, with zeros in f.
int CKelJoint::SumJointLoads(const std::string& caseName, double f[3]) {
    if (m_listLoads.empty()) return -1;
    f[0] = f[1] = f[2] = 0.0;
    for (const CJointLoad* l : m_listLoads)
        if (l->m_strCase == caseName)
            for (int k = 0; k < 3; ++k) f[k] += l->m_dLoad[k];
    // A load on a fixed DOF goes straight into the support: a load of -10 starts the reaction at
    // 10. This assigns, so it must come before AddJointLoads and AddReactions add their shares.
    // Subtracting from 0.0 keeps a zero load from storing -0.0.
    if (CJointDisp* r = FindDisp(caseName, 0))
        for (int k = 0; k < 3; ++k)
            if (GetSupport(k, r) == 1) r->m_dReact[k] = 0.0 - f[k];
    return 0;
}

// Walks from joint to master in the same DOF until a fixed one is found, and returns that joint's
// record for the case. A state of -7 leads on to joint No 7. The result is null if the chain ends
// on a DOF that is not fixed or on a number no joint has, so callers must test it.
CJointDisp* CKelControl::ReactionRecord(int position, int dof, const std::string& caseName) const {
    // Numbering refused cycles; the step count guards the walk all the same.
    for (int steps = 0; position >= 0 && steps <= m_nJointCount; ++steps) {
        const CKelJoint* j = m_listJoints.GetAt(position);
        if (!j) return nullptr;
        CJointDisp* r = CaseDisp(*j, position, caseName);
        const int state = j->GetSupport(dof, r);
        if (state == 1) return r;
        if (state >= 0 || state == INT_MIN) return nullptr;
        position = JointIndexOf(-state);
    }
    return nullptr;
}

// Adds to m_pVector without clearing it, and needs the DOF codes already numbered.
void CKelControl::AddJointLoads(const std::string& caseName) {
    struct Held {
        int position, dof;
        double load;
    };
    std::vector<Held> held;
    for (int j = 0; j < m_nJointCount; ++j) {
        CKelJoint* joint = m_listJoints[j];
        if (JointIndexOf(joint->m_nNo) != j) continue;
        double f[3];
        if (joint->SumJointLoads(caseName, f) != 0) continue;
        const CJointDisp* r = CaseDisp(*joint, j, caseName);
        for (int k = 0; k < 3; ++k) {
            const int e = m_pDofCode[3 * static_cast<std::size_t>(j) + k];
            // Followers carry their master's equation number, so their loads add up in one term.
            // Without an equation, a DOF fixed by its own support was already served by
            // SumJointLoads; only one that follows a fixed DOF is held back.
            if (e >= 0)
                m_pVector[e] += f[k];
            else if (f[k] != 0.0 && joint->GetSupport(k, r) != 1)
                held.push_back({j, k, f[k]});
        }
    }
    // A load on a DOF that follows a fixed one goes to the fixed master's reaction, after
    // every joint has set its own.
    for (const Held& h : held)
        if (CJointDisp* r = ReactionRecord(h.position, h.dof, caseName)) r->m_dReact[h.dof] -= h.load;
}

// The direction cosines are set in either case, but f only when 0 is returned; 1 means the member
// has no record for the case.
int CKelElement::GetLoadVector(const std::string& caseName, double f[6], double& c,
                               double& s) const {
    c = m_dCos;
    s = m_dSin;
    const CElementStress* r = FindStress(caseName, 0);
    if (!r) return 1;
    LoadVectorOf(*r, f);
    return 0;
}

// Before the solution the record holds the end forces due to the member's own load; the joints
// receive their opposite, hence the signs. The order is N, Q, M at the first end, then at the
// second.
void CKelElement::LoadVectorOf(const CElementStress& r, double f[6]) {
    f[0] = -r.m_dN[0];
    f[1] = -r.m_dQ[0];
    f[2] = -r.m_dM[0];
    f[3] = -r.m_dN[1];
    f[4] = -r.m_dQ[1];
    f[5] = -r.m_dM[1];
}

void CKelControl::AddMemberLoadVector(int noI, int noJ, const double f[6], double c, double s) {
    int e[6];
    if (MemberCodes(noI, noJ, e) != 0) return;
    for (int end = 0; end < 2; ++end) {
        const double* g = f + 3 * end;
        const int* code = e + 3 * end;
        // Turns the end forces from member axes to frame axes; the moment is unchanged. With c = 0
        // and s = 1, an axial 5 becomes (0, 5, 0).
        const double v[3] = {c * g[0] - s * g[1], s * g[0] + c * g[1], g[2]};
        // Parts on DOFs without an equation are dropped here; they reach the supports later
        // through AddReactions.
        for (int k = 0; k < 3; ++k)
            if (code[k] >= 0) m_pVector[code[k]] += v[k];
    }
}

void CKelControl::AddMemberLoads(const std::string& caseName) {
    int position = 0;
    for (CKelElement* e : m_listElements) {
        // Counts members that are skipped too, since CaseStress is given the position in the whole
        // list.
        const int at = position++;
        if (!TakesPart(*e)) continue;
        const CElementStress* r = CaseStress(*e, at, caseName);
        if (!r) continue;
        double f[6];
        CKelElement::LoadVectorOf(*r, f);
        AddMemberLoadVector(e->m_nJointNo[0], e->m_nJointNo[1], f, e->m_dCos, e->m_dSin);
    }
}

// Gives the end forces in member axes that come from the joint displacements alone, so m_pVector
// must already hold the solution. StoreMemberResults adds the load part. On -1, f is not written.
int CKelControl::MemberEndForces(CKelElement& e, double f[6], const std::string& caseName) {
    int codes[6];
    if (MemberCodes(e.m_nJointNo[0], e.m_nJointNo[1], codes) != 0) return -1;
    double kT[36];
    if (e.MakeGlobalMatrix(kT, 1) != 0) return -1;
    double d[6];
    // A DOF without an equation is fixed, directly or through its master, so it does not move.
    for (int p = 0; p < 6; ++p) d[p] = codes[p] >= 0 ? m_pVector[codes[p]] : 0.0;
    for (int r = 0; r < 6; ++r) {
        double sum = 0.0;
        for (int q = 0; q < 6; ++q) sum += kT[r * 6 + q] * d[q];
        f[r] = sum;
    }
    // Displacements in m, the limit in mm.
    static const kel::LineFormat horizontal(CP932("W 部材No%d 水平変位が異常です(%s)"));
    static const kel::LineFormat vertical(CP932("W 部材No%d 鉛直変位が異常です(%s)"));
    // Compares the two ends with each other, so a member carried along as a whole gives no
    // warning. Ends 0.25 m apart in displacement count as 250. The warning does not stop the
    // calculation.
    if (std::fabs(d[0] - d[3]) * 1000.0 > m_dAbnormalDisp)
        m_arrMessages.push_back(horizontal(e.m_nNo, caseName.c_str()));
    if (std::fabs(d[1] - d[4]) * 1000.0 > m_dAbnormalDisp)
        m_arrMessages.push_back(vertical(e.m_nNo, caseName.c_str()));
    return 0;
}

// Expects the complete end forces, load part included, and adds them to what the joint loads left
// in the reaction.
void CKelElement::AddReactions(CKelControl& model, const std::string& caseName, int end,
                               const double f[3]) const {
    const int position = model.JointIndexOf(m_nJointNo[end]);
    if (position < 0) return;
    const double g[3] = {m_dCos * f[0] - m_dSin * f[1], m_dSin * f[0] + m_dCos * f[1], f[2]};
    for (int k = 0; k < 3; ++k) {
        // Only DOFs without an equation: fixed ones, and those that follow a fixed one.
        if (model.m_pDofCode[3 * static_cast<std::size_t>(position) + k] != -1) continue;
        // The code -1 does not tell whose support it is; ReactionRecord finds the fixed joint,
        // which may be another one than this end's.
        if (CJointDisp* r = model.ReactionRecord(position, k, caseName)) r->m_dReact[k] += g[k];
    }
}

void CKelControl::RaiseMaxMoment(double& max, const CElementStress& r) {
    for (double m : r.m_dM) max = std::max(max, std::fabs(m));
}

// Only the two translations count, as a rotation is not a length. Fixed DOFs are left out.
void CKelControl::RaiseMaxDisp(double& max, const CKelJoint& j, const CJointDisp& r) {
    for (int k = 0; k < 2; ++k)
        if (j.GetSupport(k, &r) != 1) max = std::max(max, std::fabs(r.m_dDisp[k]));
}

// Replaces the load part in each record by the complete forces. It must therefore run once per
// filling of the records, and after AddMemberLoads has read them; a second run would add the
// displacements' share again.
void CKelControl::StoreMemberResults(const std::string& caseName) {
    int position = 0;
    for (CKelElement* e : m_listElements) {
        const int at = position++;
        if (!TakesPart(*e)) continue;
        double f[6];
        if (MemberEndForces(*e, f, caseName) != 0) continue;
        CElementStress* r = CaseStress(*e, at, caseName);
        if (!r) continue;
        f[0] += r->m_dN[0];
        f[1] += r->m_dQ[0];
        f[2] += r->m_dM[0];
        f[3] += r->m_dN[1];
        f[4] += r->m_dQ[1];
        f[5] += r->m_dM[1];
        r->m_dN[0] = f[0];
        r->m_dQ[0] = f[1];
        r->m_dM[0] = f[2];
        r->m_dN[1] = f[3];
        r->m_dQ[1] = f[4];
        r->m_dM[1] = f[5];
        // The end moments have opposite sign senses, so half their difference is the mean of the
        // two along the member: 30 and -10 add 20 in the middle.
        r->m_dM[2] += (f[2] - f[5]) / 2.0;
        e->AddReactions(*this, caseName, 0, f);
        e->AddReactions(*this, caseName, 1, f + 3);
        TrackMaxMoment(*r);
        // Both flags are decided afresh for each member that gets this far; one skipped above
        // keeps its flags.
        e->m_bExcluded = 0;
        r->m_bExcluded = 0;
        // A positive axial force at the first end pushes into the member, which is compression.
        // m_bNewExclusion is only raised here, never cleared, so it tells whether any member was
        // excluded since it was last reset.
        if (m_bTensionOnly && f[0] > 0.0 && e->m_nKind == 3) {
            e->m_bExcluded = 1;
            r->m_bExcluded = 1;
            m_bNewExclusion = 1;
        }
    }
}

void CKelControl::StoreJointResults(const std::string& caseName) {
    for (int j = 0; j < m_nJointCount; ++j) {
        CKelJoint* joint = m_listJoints[j];
        if (JointIndexOf(joint->m_nNo) != j) continue;
        CJointDisp* r = CaseDisp(*joint, j, caseName);
        if (!r) continue;
        for (int k = 0; k < 3; ++k) {
            // Followers read their master's equation and so get the same displacement. DOFs
            // without an equation keep what the record holds.
            const int e = m_pDofCode[3 * static_cast<std::size_t>(j) + k];
            if (e < 0) continue;
            r->m_dDisp[k] = m_pVector[e];
            // State 2 is a spring, which acts against the movement: stiffness 2000 and
            // displacement -0.005 give a reaction of 10.
            if (joint->GetSupport(k, r) == 2) r->m_dReact[k] = 0.0 - joint->GetSpring(k, r) * r->m_dDisp[k];
        }
        TrackMaxDisp(*joint, *r);
    }
}

namespace {

// The first joint in list order that has the equation, for the message.
int JointNumberOfEquation(const CKelControl& m, int eq) {
    // Three codes per joint, so index 7 belongs to the joint at position 2. The joint found may be
    // a follower sharing the equation.
    for (int i = 0; i < 3 * m.m_nJointCount; ++i)
        if (m.m_pDofCode[i] == eq) return m.m_listJoints[i / 3]->m_nNo;
    return 0;
}

// Warns at most once per factorisation; FactorizeAndCheck clears the flag.
void WarnUnstable(CKelControl& m, int eq) {
    if (m.m_bUnstableWarned) return;
    m.m_bUnstableWarned = 1;
    const std::string line =
        kel::Format(CP932("W 節点No%d 不安定な自由度があります").c_str(), JointNumberOfEquation(m, eq));
    // Per-case runs factorise again and again; one line of each joint is enough.
    if (std::find(m.m_arrMessages.begin(), m.m_arrMessages.end(), line) == m.m_arrMessages.end())
        m.m_arrMessages.push_back(line);
}

}  // namespace

void CKelControl::FactorizeAndCheck() {
    m_bUnstableWarned = 0;
    m_arrLooseEquations.clear();
    // Without equations or fitting tables, the diagonal addresses below must not be used.
    if (m_nLastEq < 0 || !SolveTablesFit()) {
        Factorize();
        return;
    }
    std::vector<double> diagonal(static_cast<std::size_t>(m_nLastEq) + 1);
    double largest = 0.0;
    for (int i = 0; i <= m_nLastEq; ++i) {
        // Copied first because Factorize leaves the pivots in the same places.
        diagonal[i] = m_pMatrix[static_cast<std::size_t>(m_pDiag[i])];
        largest = std::max(largest, std::fabs(diagonal[i]));
    }
    Factorize();
    // A DOF without stiffness of its own (a free rotation where every member is pinned) keeps a
    // zero pivot and harms nothing unless loaded; a pivot that vanishes on a DOF with stiffness
    // means the others move it without resistance.
    int unstable = -1;
    for (int i = 0; i <= m_nLastEq; ++i) {
        // The pivot is measured against its own former diagonal, then that diagonal against the
        // largest. With a diagonal of 5e5 and a largest of 2e8, a pivot of 1e-6 is lost (limit
        // 5e-6) though the DOF had stiffness (limit 2e-3), so it is unstable.
        if (!Negligible(m_pMatrix[static_cast<std::size_t>(m_pDiag[i])], diagonal[i])) continue;
        if (Negligible(diagonal[i], largest))
            m_arrLooseEquations.push_back(i);
        else if (unstable < 0)
            unstable = i;
    }
    if (unstable >= 0) WarnUnstable(*this, unstable);
}

// Must run while m_pVector still holds the loads, since the solution takes their place. The first
// loaded equation is enough, as only one warning is given.
void CKelControl::CheckLoadedLooseEquations() {
    for (int e : m_arrLooseEquations) {
        if (static_cast<std::size_t>(e) < m_pVector.size() && !IsZero(m_pVector[e])) {
            WarnUnstable(*this, e);
            return;
        }
    }
}
