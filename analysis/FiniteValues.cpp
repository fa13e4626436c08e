/*
 * Guards the calculation against infinities and NaN at its stages: the input before the solve, the
 * work vector of a solved case, the per-case and combination results, and the values a member
 * check uses. The input pass runs on through joints, members, sections and materials and reports
 * what it finds, while the passes over the solution and the results stop at the first bad value.
 * These int checks write CP932 lines into the control's message log and return 0 or -1. The two
 * bool predicates at the end write nothing and leave the message to their caller.
 */
#include "analysis/FiniteValues.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_set>

#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"

namespace {

bool Finite(double v) { return std::isfinite(v); }
template <std::size_t N>
bool Finite(const double (&a)[N]) {
    for (double v : a)
        if (!std::isfinite(v)) return false;
    return true;
}
// Single numbers and arrays can be mixed in one call, since overload resolution picks the matching
// Finite for each argument.
template <class... T>
bool AllFinite(const T&... v) {
    return (Finite(v) && ...);
}

void Add(CKelControl& m, const std::string& line) { m.m_arrMessages.push_back(line); }
void AddNumbered(CKelControl& m, const char* utf8Format, int no) {
    Add(m, kel::Format(kel::LiteralToCp932(utf8Format).c_str(), no));
}
// Only the format is converted to CP932; the name goes in unconverted, so it has to be in that
// encoding already.
void AddNamed(CKelControl& m, const char* utf8Format, const std::string& name) {
    Add(m, kel::Format(kel::LiteralToCp932(utf8Format).c_str(), name.c_str()));
}
void AddNumberedNamed(CKelControl& m, const char* utf8Format, int no, const std::string& name) {
    Add(m, kel::Format(kel::LiteralToCp932(utf8Format).c_str(), no, name.c_str()));
}

// Loads of one case on a joint add up before they go into the vector; two large finite loads
// can overflow there.
bool JointLoadsFinite(const CKelJoint& j) {
    const kel::OwnedList<CJointLoad>& loads = j.m_listLoads;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        if (!Finite(loads[i]->m_dLoad)) return false;
        // Two loads of 1e308 in one case pass the test above one by one but sum to infinity here.
        // A third of -1e308 does not bring the running sum back.
        double sum[3] = {0.0, 0.0, 0.0};
        for (std::size_t k = 0; k < loads.size(); ++k)
            if (loads[k]->m_strCase == loads[i]->m_strCase)
                for (int d = 0; d < 3; ++d) sum[d] += loads[k]->m_dLoad[d];
        if (!Finite(sum)) return false;
    }
    return true;
}

void CheckJoint(CKelControl& m, const CKelJoint& j) {
    if (!Finite(j.m_dCoord)) AddNumbered(m, "E 節点No%d 座標が異常です", j.m_nNo);
    // Joint springs and per-case springs share one flag, so a joint gets at most one spring line.
    // The per-case ones count only while case support is switched on.
    bool springs = Finite(j.m_dSpring);
    if (j.m_bCaseSupport)
        for (const CJointDisp* r : j.m_listCaseDisp) springs = springs && Finite(r->m_dSpring);
    if (!springs) AddNumbered(m, "E 節点No%d バネが異常です", j.m_nNo);
    if (!JointLoadsFinite(j)) AddNumbered(m, "E 節点No%d 荷重が異常です", j.m_nNo);
}

// The tests are independent and none returns early, so one damaged member can add several lines.
// Nothing is returned: CheckInputValues notices a failure by the growth of the log.
void CheckMember(CKelControl& m, const CKelElement& e) {
    const int no = e.m_nNo;
    if (!AllFinite(e.m_dE, e.m_dG)) AddNumbered(m, "E 部材No%d 材料定数が異常です", no);
    if (!AllFinite(e.m_dPhiI, e.m_dPhiA, e.m_dPhiAs)) AddNumbered(m, "E 部材No%d 剛性割増が異常です", no);
    if (!Finite(e.m_dRigidZone)) AddNumbered(m, "E 部材No%d 剛域長が異常です", no);
    if (!Finite(e.m_dEndSpring)) AddNumbered(m, "E 部材No%d バネが異常です", no);
    if (!AllFinite(e.m_dLb, e.m_dLb1, e.m_dLb2)) AddNumbered(m, "E 部材No%d 曲げ座屈長が異常です", no);
    if (!Finite(e.m_dLkFactor)) AddNumbered(m, "E 部材No%d 圧縮座屈長割増係数が異常です", no);
    if (!Finite(e.m_dScallop)) AddNumbered(m, "E 部材No%d 断面欠損が異常です", no);
    // The shape evaluation drops a load it cannot evaluate; a load that is not a number is
    // damage, and would still be printed.
    for (const CElementLoad* l : e.m_listLoads)
        if (!Finite(l->m_dP)) AddNumberedNamed(m, "E 部材No%d 荷重が異常です(%s)", no, l->m_strCase);
    // The result records are read here only for the input they carry, the increase factor and C.
    // Their forces are tested after the solve by the result checks.
    for (const CElementStress* r : e.m_listCaseStress)
        if (!Finite(r->m_dIncrease))
            AddNumberedNamed(m, "E 部材No%d 応力割増率が異常です(%s)", no, r->m_strName);
    for (const kel::OwnedList<CElementStress>& list : e.m_listCombStress)
        for (const CElementStress* r : list)
            if (!Finite(r->m_dC))
                AddNumberedNamed(m, "E 部材No%d 曲げモーメント修正係数が異常です(%s)", no, r->m_strName);
}

// Used by the input check and again by MemberCheckValuesFinite, so a property added here counts in
// both.
bool SectionFinite(const CSteel& s) {
    // The reserved value and the plastic moduli are neither used nor printed.
    return AllFinite(s.m_dH, s.m_dB, s.m_dTw, s.m_dTf, s.m_dR, s.m_dAn, s.m_dAwx, s.m_dAwy, s.m_dIx,
                     s.m_dIy, s.m_dix, s.m_diy, s.m_dib, s.m_dZx, s.m_dZy);
}

// The joint of the first DOF that has the equation.
int JointOfEquation(const CKelControl& m, int eq) {
    // DOF codes lie three to a joint in joint order, so index 7 belongs to m_listJoints[2]. The
    // result is 0 when no DOF carries the equation.
    for (int i = 0; i < 3 * m.m_nJointCount; ++i)
        if (m.m_pDofCode[static_cast<std::size_t>(i)] == eq) return m.m_listJoints[i / 3]->m_nNo;
    return 0;
}

bool ForcesFinite(const CElementStress& r) {
    return AllFinite(r.m_dM, r.m_dQ, r.m_dN);
}
bool DeflectionsFinite(const CElementStress& r) { return AllFinite(r.m_dDefl, r.m_dMidDefl); }

}  // namespace

namespace kel {

int CheckInputValues(CKelControl& m) {
    // The log may already hold lines from earlier steps, so failure is judged by its growth and
    // not by whether it is empty.
    const std::size_t before = m.m_arrMessages.size();
    if (!Finite(m.m_dAbnormalDisp)) Add(m, CP932("E 基本条件 異常変位値が異常です"));
    if (!AllFinite(m.m_dDeflFactorSteel, m.m_dDeflFactorRC))
        Add(m, CP932("E 基本条件 変形増大係数が異常です"));
    for (const CStressName* c : m.m_listCases)
        if (!AllFinite(c->m_dMomentFactor, c->m_dShearFactor, c->m_dAxialFactor))
            AddNamed(m, "E 荷重ケース%s 係数が異常です", c->m_strSymbol);
    for (const CKelJoint* j : m.m_listJoints) CheckJoint(m, *j);

    // Names the members refer to. A damaged section or material that no member uses adds no line
    // and does not make the check fail.
    std::unordered_set<std::string> sections, materials;
    for (const CKelElement* e : m.m_listElements) {
        CheckMember(m, *e);
        sections.insert(std::begin(e->m_strSection), std::end(e->m_strSection));
        materials.insert(std::begin(e->m_strMaterial), std::end(e->m_strMaterial));
    }
    for (const CSteel* s : m.m_listSections)
        if (sections.count(s->m_strName) && !SectionFinite(*s))
            AddNamed(m, "E 断面%s 断面性能が異常です", s->m_strName);
    for (const CSteelRaw* s : m.m_listMaterials)
        if (materials.count(s->m_strName) && !AllFinite(s->m_dF1, s->m_dF2))
            AddNamed(m, "E 材質%s F値が異常です", s->m_strName);
    return m.m_arrMessages.size() == before ? 0 : -1;
}

// Must run while the case's solution is still in m_pVector. m_nLastEq is itself a valid index,
// hence the <= in the loop.
int CheckSolution(CKelControl& m, const std::string& caseName) {
    for (int e = 0; e <= m.m_nLastEq; ++e) {
        if (Finite(m.m_pVector[static_cast<std::size_t>(e)])) continue;
        AddNumberedNamed(m, "E 節点No%d 変位が異常です(%s)", JointOfEquation(m, e), caseName);
        return -1;
    }
    return 0;
}

// Joints come before members, and displacements before reactions, so the single line names the
// earliest bad result in that order.
int CheckCaseResults(CKelControl& m) {
    for (const CKelJoint* j : m.m_listJoints)
        for (const CJointDisp* r : j->m_listCaseDisp) {
            if (!Finite(r->m_dDisp)) {
                AddNumberedNamed(m, "E 節点No%d 変位が異常です(%s)", j->m_nNo, r->m_strName);
                return -1;
            }
            if (!Finite(r->m_dReact)) {
                AddNumberedNamed(m, "E 節点No%d 反力が異常です(%s)", j->m_nNo, r->m_strName);
                return -1;
            }
        }
    for (const CKelElement* e : m.m_listElements)
        for (const CElementStress* r : e->m_listCaseStress) {
            if (!ForcesFinite(*r)) {
                AddNumberedNamed(m, "E 部材No%d 応力が異常です(%s)", e->m_nNo, r->m_strName);
                return -1;
            }
            if (!DeflectionsFinite(*r)) {
                AddNumberedNamed(m, "E 部材No%d 変形が異常です(%s)", e->m_nNo, r->m_strName);
                return -1;
            }
        }
    return 0;
}

int CheckCombinationResults(CKelControl& m) {
    for (const CKelJoint* j : m.m_listJoints)
        for (const kel::OwnedList<CJointDisp>& list : j->m_listCombDisp)
            for (const CJointDisp* r : list)
                if (!AllFinite(r->m_dDisp, r->m_dReact)) {
                    AddNumberedNamed(m, "E 節点No%d 組み合わせ変位が異常です(%s)", j->m_nNo,
                                     r->m_strName);
                    return -1;
                }
    for (const CKelElement* e : m.m_listElements)
        for (const kel::OwnedList<CElementStress>& list : e->m_listCombStress)
            for (const CElementStress* r : list)
                if (!ForcesFinite(*r) || !DeflectionsFinite(*r) || !Finite(r->m_dDesign)) {
                    AddNumberedNamed(m, "E 部材No%d 組み合わせ応力が異常です(%s)", e->m_nNo,
                                     r->m_strName);
                    return -1;
                }
    return 0;
}

// Call after CalcAllowables, whose results are among the values tested. The three section pointers
// must not be null; a material that is not found is passed over, as CheckMember has already turned
// such a member away.
bool MemberCheckValuesFinite(const CKelControl& m, const CKelElement& e,
                             const CSteel* const sections[3]) {
    for (int p = 0; p < 3; ++p) {
        if (!SectionFinite(*sections[p])) return false;
        const CSteelRaw* material = m.FindMaterial(e.m_strMaterial[p]);
        if (material && !AllFinite(material->m_dF1, material->m_dF2)) return false;
    }
    return AllFinite(e.m_dLength, e.m_dLb, e.m_dLb1, e.m_dLb2, e.m_dLkFactor, e.m_dScallop, e.m_dZ,
                     e.m_dAs, e.m_dAn, e.m_dFt, e.m_dFc, e.m_dFs);
}

// The single ratios are tested as well as the maximum, because std::max can lose a NaN: of 0.5 and
// NaN, in that order, it returns 0.5.
bool RecordCheckValuesFinite(const CElementStress& r) {
    return AllFinite(r.m_dDesign, r.m_dFb, r.m_dC, r.m_dBendRatio, r.m_dShearRatio,
                     r.m_dAxialRatio, r.m_dCombRatio, r.m_dEquivRatio, r.m_dMaxRatio);
}

}  // namespace kel
