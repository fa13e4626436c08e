/*
 * Stores a frame member with its loads and results, and works out its length and direction. A
 * member keeps one result list for load cases and two for combinations, all of the same record
 * type but saved in two layouts. CKelElement::Serialize picks the layout through the global
 * g_bFullStress, which CElementStress::Serialize reads. The joint pointers are not saved, so they
 * must be linked after reading and before CalcLength.
 */
#include "model/KelElement.h"

#include <cmath>

#include "model/Globals.h"
#include "model/KelJoint.h"
#include "model/Steel.h"
#include "platform/core/Archive.h"

KEL_IMPLEMENT_SERIAL(CElementLoad)
KEL_IMPLEMENT_SERIAL(CElementStress)
KEL_IMPLEMENT_SERIAL(CKelElement)

void CElementLoad::Serialize(CArchive& ar) {
    ar.S(m_strCase);
    ar.S(m_strComment);
    // Read without a range because the valid codes have a gap that one range cannot express. A bad
    // code becomes 0 here instead of keeping the former value: 7 turns into 0, while 255 stays.
    ar.W(m_nShape);
    // Shapes 0 to 6, and 255 for end terms given directly.
    if (ar.IsLoading() && !(m_nShape >= 0 && m_nShape <= 6) && m_nShape != 255) m_nShape = 0;
    ar.W(m_nDirection, 0, 3);
    for (double& v : m_dP) ar.D(v);
    ar.D(m_dCi);
    ar.D(m_dCj);
    ar.D(m_dM0);
    ar.D(m_dQi);
    ar.D(m_dQj);
    ar.D(m_dNi);
    ar.D(m_dNj);
    ar.D(m_dDefl);
}

CElementStress::CElementStress() {
    Clear();
    ClearCheck();
}

// Copies the forces, deflections and factors but not the outcome of a check: design values and
// ratios start at zero. ClearCheck runs last and sets m_dC[0] and m_dC[1] back to 1.0 unless
// m_bDirectC is set, so that flag must be copied before it.
CElementStress::CElementStress(const CElementStress& o)
    : CObject(),
      m_strName(o.m_strName),
      m_bExcluded(o.m_bExcluded),
      m_bDirectC(o.m_bDirectC) {
    for (int i = 0; i < 3; ++i) {
        m_dM[i] = o.m_dM[i];
        m_dC[i] = o.m_dC[i];
        m_dIncrease[i] = o.m_dIncrease[i];
    }
    for (int i = 0; i < 2; ++i) {
        m_dQ[i] = o.m_dQ[i];
        m_dN[i] = o.m_dN[i];
    }
    m_dDefl = o.m_dDefl;
    m_dMidDefl = o.m_dMidDefl;
    for (double& v : m_dDesign) v = 0.0;
    ClearCheck();
}

// The name, the flags, m_dC, m_dIncrease and the check ratios stay; the ratios are reset by
// ClearCheck.
void CElementStress::Clear() {
    for (double& v : m_dM) v = 0.0;
    for (double& v : m_dQ) v = 0.0;
    for (double& v : m_dN) v = 0.0;
    m_dDefl = 0.0;
    m_dMidDefl = 0.0;
    for (double& v : m_dDesign) v = 0.0;
}

void CElementStress::ClearCheck() {
    for (int i = 0; i < 3; ++i) {
        m_dFb[i] = 0.0;
        m_dBendRatio[i] = 0.0;
        m_dCombRatio[i] = 0.0;
        m_dMaxRatio[i] = 0.0;
    }
    for (int i = 0; i < 2; ++i) {
        m_dShearRatio[i] = 0.0;
        m_dAxialRatio[i] = 0.0;
        m_dEquivRatio[i] = 0.0;
    }
    // With m_bDirectC set, the factors are input and must survive a new check. m_dC[2] is left
    // alone in either case.
    if (!m_bDirectC) {
        m_dC[0] = 1.0;
        m_dC[1] = 1.0;
    }
}

void CElementStress::Serialize(CArchive& ar) {
    ar.S(m_strName);
    // The layout is not recorded in the file, so the flag must have the same value on reading as
    // it had on writing. A combination record saves no forces: read into a new object, it holds
    // the zeros of the constructor until the combinations are calculated again.
    if (g_bFullStress) {
        for (double& v : m_dM) ar.D(v);
        for (double& v : m_dQ) ar.D(v);
        for (double& v : m_dN) ar.D(v);
        ar.D(m_dDefl);
        ar.D(m_dMidDefl);
        ar.W(m_bExcluded, 0, 1);
        for (double& v : m_dIncrease) ar.D(v);
    } else {
        ar.W(m_bDirectC, 0, 1);
        for (double& v : m_dC) ar.D(v);
    }
}

// The globals are read once, at construction; changing the unit system or the defaults later does
// not alter members that already exist.
CKelElement::CKelElement()
    : m_dE(g_nUnitSystem ? 205000.0 : 2100000.0),
      m_dG(g_nUnitSystem ? 79000.0 : 810000.0),
      m_nSectionType(g_nDefaultSectionType) {
    for (int i = 0; i < 3; ++i) {
        m_strSection[i] = g_strDefaultSection;
        m_strMaterial[i] = g_strDefaultMaterial;
    }
}

CKelElement::~CKelElement() {
    DeleteLoads();
    DeleteCaseStresses();
    DeleteCombStresses();
}

void CKelElement::Serialize(CArchive& ar) {
    ar.W(m_nNo);
    for (std::string& s : m_strSection) ar.S(s);
    for (int& v : m_nJointNo) ar.W(v);
    for (int& v : m_nEndCond) ar.W(v, 0, 2);
    for (double& v : m_dRigidZone) ar.D(v);
    for (double& v : m_dEndSpring) ar.D(v);
    ar.D(m_dPhiI);
    ar.D(m_dPhiA);
    ar.D(m_dPhiAs);
    ar.D(m_dLength);
    ar.D(m_dE);
    ar.D(m_dG);
    ar.D(m_dCos);
    ar.D(m_dSin);
    ar.W(m_nKind, 0, 3);
    ar.W(m_nSectionType, 0, 8);
    ar.W(m_bCentreBrace, 0, 1);
    for (std::string& s : m_strMaterial) ar.S(s);
    for (double& v : m_dLb) ar.D(v);
    ar.D(m_dLb1);
    ar.D(m_dLb2);
    for (double& v : m_dLkFactor) ar.D(v);
    for (double& v : m_dScallop) ar.D(v);
    for (int& v : m_bWeb) ar.W(v, 0, 1);
    ar.List(m_listLoads);
    // Raised for the case list alone. It must be back at 0 before the combination lists, whose
    // records use the short layout.
    g_bFullStress = 1;
    ar.List(m_listCaseStress);
    g_bFullStress = 0;
    ar.List(m_listCombStress[0]);
    ar.List(m_listCombStress[1]);
}

// Any kind other than 0 and 1 means short-term, as in GetCaseName. Null when the member has no
// record of that name.
CElementStress* CKelElement::FindStress(const std::string& name, int kind) const {
    const kel::OwnedList<CElementStress>& list =
        kind == 0 ? m_listCaseStress : kind == 1 ? m_listCombStress[0] : m_listCombStress[1];
    for (CElementStress* s : list)
        if (s->m_strName == name) return s;
    return nullptr;
}

void CKelElement::DeleteLoads() { m_listLoads.Clear(); }
void CKelElement::DeleteCaseStresses() { m_listCaseStress.Clear(); }
void CKelElement::DeleteCombStresses() {
    m_listCombStress[0].Clear();
    m_listCombStress[1].Clear();
}
// Zeroes the values but keeps the records, so pointers to them stay valid, unlike after
// DeleteCaseStresses.
void CKelElement::ClearCaseStresses() {
    for (CElementStress* s : m_listCaseStress) s->Clear();
}

// Joints at (0, 0) and (3000, 4000) give l = 5000, a stored length of 5.0, cosine 0.6 and sine
// 0.8. The direction runs from end 0 to end 1, so exchanging the ends turns both signs.
int CKelElement::CalcLength() {
    if (!m_pJoint[0] || !m_pJoint[1]) return -1;
    double dx = m_pJoint[1]->m_dCoord[0] - m_pJoint[0]->m_dCoord[0];
    double dy = m_pJoint[1]->m_dCoord[1] - m_pJoint[0]->m_dCoord[1];
    double l = std::sqrt(dx * dx + dy * dy);
    // Coinciding joints have no direction, and the divisions below would be by zero. On -1 the
    // length, cosine and sine keep their former values, so the result has to be tested.
    if (IsZero(l)) return -1;
    m_dLength = l / 1000.0;
    m_dCos = dx / l;
    m_dSin = dy / l;
    return 0;
}
