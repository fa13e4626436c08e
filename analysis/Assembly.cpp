// Assembly of the member matrices and the joint springs into the skyline matrix.
#include <algorithm>
#include <cstdint>

#include "model/KelControl.h"

int CKelControl::AssembleMember(int noI, int noJ, const double K[36]) {
    int e[6];
    if (MemberCodes(noI, noJ, e) != 0) return -1;
    for (int p = 0; p < 6; ++p) {
        if (e[p] < 0) continue;
        for (int q = p; q < 6; ++q) {
            if (e[q] < 0) continue;
            const int r = std::min(e[p], e[q]), c = std::max(e[p], e[q]);
            // A pair outside the profile would land in another column: the numbering was not
            // made for this member.
            if (c - r >= m_pDiag[c + 1] - m_pDiag[c]) return -1;
            const std::size_t at = static_cast<std::size_t>(m_pDiag[c] + (c - r));
            if (at >= m_pMatrix.size()) return -1;
            m_pMatrix[at] += K[p * 6 + q];
            // Two DOFs of the member on one equation: the mirror term lands here too.
            if (p != q && e[p] == e[q]) m_pMatrix[at] += K[p * 6 + q];
        }
    }
    return 0;
}

int CKelControl::AssembleAll(const std::string& caseName) {
    int result = 0;
    int position = 0;
    for (CKelElement* e : m_listElements) {
        const int at = position++;
        if (!TakesPart(*e)) continue;
        double K[36];
        // Every failing member leaves its message, so the loop goes on.
        if (e->CalcStiffness(*this, caseName, K, at) != 0 ||
            AssembleMember(e->m_nJointNo[0], e->m_nJointNo[1], K) != 0)
            result = -1;
    }
    return result;
}

void CKelControl::AddJointSprings(const std::string& caseName) {
    for (int j = 0; j < m_nJointCount; ++j) {
        const CKelJoint* joint = m_listJoints[j];
        if (JointIndexOf(joint->m_nNo) != j) continue;
        const CJointDisp* record =
            !caseName.empty() && joint->m_bCaseSupport ? joint->FindDisp(caseName, 0) : nullptr;
        for (int k = 0; k < 3; ++k) {
            const int e = m_pDofCode[3 * static_cast<std::size_t>(j) + k];
            if (e < 0 || joint->GetSupport(k, record) != 2) continue;
            const std::size_t at = static_cast<std::size_t>(m_pDiag[e]);
            if (at < m_pMatrix.size()) m_pMatrix[at] += joint->GetSpring(k, record);
        }
    }
}
