/*
 * Archives joints with their loads and per-case results, and answers which support, spring or
 * result record applies at a joint. The joint owns its record lists, and GetSupport and GetSpring
 * choose between its own values and those of a case record passed in. A caller would normally get
 * that record from FindDisp with kind 0. The order of the archive calls fixes the field layout, so
 * each Serialize must keep its sequence.
 */
#include "model/KelJoint.h"

#include "model/ItemNumber.h"
#include "platform/core/Archive.h"

namespace {

// 0 free, 1 fixed, 2 spring, -n dependent on joint n.
constexpr int kMinSupport = -kel::kMaxItemNumber;
constexpr int kMaxSupport = 2;

}  // namespace

KEL_IMPLEMENT_SERIAL(CJointLoad)
KEL_IMPLEMENT_SERIAL(CJointDisp)
KEL_IMPLEMENT_SERIAL(CKelJoint)

void CJointLoad::Serialize(CArchive& ar) {
    ar.S(m_strCase);
    ar.S(m_strComment);
    for (double& v : m_dLoad) ar.D(v);
}

void CJointDisp::Clear() {
    for (int i = 0; i < 3; ++i) {
        m_dDisp[i] = 0.0;
        m_dReact[i] = 0.0;
    }
}

void CJointDisp::Serialize(CArchive& ar) {
    ar.S(m_strName);
    for (double& v : m_dDisp) ar.D(v);
    for (double& v : m_dReact) ar.D(v);
    // A state runs from a negative joint number, meaning dependence on that joint, up to 2 for a
    // spring.
    for (int& v : m_nSupport) ar.L(v, kMinSupport, kMaxSupport);
    for (double& v : m_dSpring) ar.D(v);
}

CKelJoint::~CKelJoint() {
    DeleteLoads();
    DeleteCaseDisps();
    DeleteCombDisps();
}

void CKelJoint::Serialize(CArchive& ar) {
    ar.W(m_nNo);
    ar.D(m_dCoord[0]);
    ar.D(m_dCoord[1]);
    for (int& v : m_nSupport) ar.L(v, kMinSupport, kMaxSupport);
    ar.W(m_bCaseSupport, 0, 1);
    for (double& v : m_dSpring) ar.D(v);
    ar.List(m_listLoads);
    // Combination results and the selection flag are not archived.
    ar.List(m_listCaseDisp);
}

int CKelJoint::GetSupport(int dof, const CJointDisp* caseRecord) const {
    // Both conditions are needed: without the per-case flag, the record's supports are ignored
    // even when a record is given.
    if (caseRecord && m_bCaseSupport) return caseRecord->m_nSupport[dof];
    return m_nSupport[dof];
}

double CKelJoint::GetSpring(int dof, const CJointDisp* caseRecord) const {
    if (caseRecord && m_bCaseSupport) return caseRecord->m_dSpring[dof];
    return m_dSpring[dof];
}

CJointDisp* CKelJoint::FindDisp(const std::string& name, int kind) const {
    const kel::OwnedList<CJointDisp>& list =
        kind == 0 ? m_listCaseDisp : kind == 1 ? m_listCombDisp[0] : m_listCombDisp[1];
    // With duplicate names the first record in list order wins.
    for (CJointDisp* d : list)
        if (d->m_strName == name) return d;
    return nullptr;
}

void CKelJoint::DeleteLoads() { m_listLoads.Clear(); }
void CKelJoint::DeleteCaseDisps() { m_listCaseDisp.Clear(); }
void CKelJoint::DeleteCombDisps() {
    m_listCombDisp[0].Clear();
    m_listCombDisp[1].Clear();
}

void CKelJoint::ClearCaseDisps() {
    for (CJointDisp* d : m_listCaseDisp) d->Clear();
}
