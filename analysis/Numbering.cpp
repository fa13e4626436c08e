// Joint index, equation numbers and the skyline profile of the stiffness matrix.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include <sys/mman.h>

#include "analysis/WorkTables.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"

namespace kel {
std::int64_t g_nMatrixTermLimit = INT64_MAX;
}

namespace {

constexpr int kMaxJoints = 15000;

// While codes are set, a DOF that follows the same DOF of the joint at position m holds
// kMarkerBase - m: below -1, so never taken for an equation number or for "fixed".
constexpr int kMarkerBase = -2;
bool IsMarker(int code) { return code <= kMarkerBase; }
int MarkerOf(int position) { return kMarkerBase - position; }
int PositionOfMarker(int code) { return kMarkerBase - code; }

// A fresh matrix of tens of megabytes is mostly the time of its page faults: in pages of 2 MB
// there are some dozens of them instead of thousands. Only a request; nothing depends on it.
void AskForLargePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kLarge = std::size_t{2} << 20;
    if (bytes < 4 * kLarge) return;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kLarge - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace

void kel::AddOutOfMemoryMessage(CKelControl& model) {
    model.m_arrMessages.push_back(CP932("E 計算に必要な記憶領域が確保できません"));
}

int CKelControl::NumberJoints() {
    int maxNo = 0;
    for (CKelJoint* j : m_listJoints) maxNo = std::max(maxNo, j->m_nNo);
    m_nMaxJointNo = maxNo;
    m_nJointCount = static_cast<int>(m_listJoints.size());
    try {
        m_pJointIndex.assign(static_cast<std::size_t>(maxNo) + 1, -1);
    } catch (const std::bad_alloc&) {
        m_pJointIndex = {};
        kel::AddOutOfMemoryMessage(*this);
        return -1;
    }
    // The first joint of a number wins, as in FindJoint, so geometry and equations agree.
    int position = 0;
    for (CKelJoint* j : m_listJoints) {
        if (j->m_nNo >= 0 && m_pJointIndex[j->m_nNo] < 0) m_pJointIndex[j->m_nNo] = position;
        ++position;
    }
    if (m_nJointCount > kMaxJoints) {
        m_arrMessages.push_back(kel::Format(CP932("E 節点数が%dを超えました").c_str(), kMaxJoints));
        return -1;
    }
    return 0;
}

int CKelControl::JointIndexOf(int no) const {
    if (no < 0 || no > m_nMaxJointNo || static_cast<std::size_t>(no) >= m_pJointIndex.size())
        return -1;
    return m_pJointIndex[no];
}

CKelJoint* CKelControl::JointOfNumber(int no) const {
    if (m_pJointIndex.empty()) return FindJoint(no);
    return m_listJoints.GetAt(JointIndexOf(no));
}

void CKelControl::AllocDofTables() {
    const std::size_t n = 3 * static_cast<std::size_t>(m_nJointCount) + 1;
    m_pDofCode.assign(n, 0);
    m_pDiag.assign(n, 1);
}

void CKelControl::AllocVector() { m_pVector.assign(3 * static_cast<std::size_t>(m_nJointCount), 0.0); }

void CKelControl::ResetDofCodes() {
    std::fill(m_pDofCode.begin(), m_pDofCode.end(), 0);
    std::fill(m_pDiag.begin(), m_pDiag.end(), 1);
}

int CKelControl::NumberAndProfile(const std::string& caseName) {
    SetDofCodes(caseName);
    if (NumberEquations() != 0) return -1;
    for (CKelElement* e : m_listElements)
        if (TakesPart(*e)) AddMemberProfile(e->m_nJointNo[0], e->m_nJointNo[1]);
    MakeDiagAddresses();
    return 0;
}

void CKelControl::SetDofCodes(const std::string& caseName) {
    for (int j = 0; j < m_nJointCount; ++j) {
        const CKelJoint* joint = m_listJoints[j];
        int* code = &m_pDofCode[3 * static_cast<std::size_t>(j)];
        // A later joint repeating a number is not part of the frame: nothing can reach it.
        if (JointIndexOf(joint->m_nNo) != j) {
            code[0] = code[1] = code[2] = -1;
            continue;
        }
        const CJointDisp* record =
            !caseName.empty() && joint->m_bCaseSupport ? joint->FindDisp(caseName, 0) : nullptr;
        for (int k = 0; k < 3; ++k) {
            const int state = joint->GetSupport(k, record);
            if (state == 1) {
                code[k] = -1;
            } else if (state < 0 && state != INT_MIN) {
                // A master that no joint carries leaves the DOF free (so does INT_MIN, whose
                // negation names no joint either).
                const int master = JointIndexOf(-state);
                if (master >= 0) code[k] = MarkerOf(master);
            }
        }
    }
}

int CKelControl::NumberEquations() {
    const std::size_t count = 3 * static_cast<std::size_t>(m_nJointCount);
    m_nLastEq = -1;
    for (std::size_t i = 0; i < count; ++i)
        if (m_pDofCode[i] == 0) m_pDofCode[i] = ++m_nLastEq;

    // Follow each chain of dependencies to its end; a chain that comes back on itself has none.
    std::vector<unsigned> onPath(count, 0);
    std::vector<std::size_t> path;
    std::vector<unsigned char> badJoint(m_nJointCount, 0);
    bool bad = false;
    unsigned walk = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsMarker(m_pDofCode[i])) continue;
        ++walk;
        path.clear();
        std::size_t at = i;
        while (IsMarker(m_pDofCode[at]) && onPath[at] != walk) {
            onPath[at] = walk;
            path.push_back(at);
            at = 3 * static_cast<std::size_t>(PositionOfMarker(m_pDofCode[at])) + at % 3;
        }
        int final = m_pDofCode[at];
        if (IsMarker(final)) {
            final = -1;
            for (std::size_t p : path) badJoint[p / 3] = 1;
            bad = true;
        }
        for (std::size_t p : path) m_pDofCode[p] = final;
    }
    if (!bad) return 0;
    for (int j = 0; j < m_nJointCount; ++j)
        if (badJoint[j])
            m_arrMessages.push_back(kel::Format(CP932("E 節点No%d 従属の指定が循環しています").c_str(),
                                                m_listJoints[j]->m_nNo));
    return -1;
}

int CKelControl::MemberCodes(int noI, int noJ, int e[6]) const {
    const int pi = JointIndexOf(noI), pj = JointIndexOf(noJ);
    if (pi < 0 || pj < 0) return -1;
    for (int k = 0; k < 3; ++k) {
        e[k] = m_pDofCode[3 * static_cast<std::size_t>(pi) + k];
        e[3 + k] = m_pDofCode[3 * static_cast<std::size_t>(pj) + k];
    }
    return 0;
}

void CKelControl::AddMemberProfile(int noI, int noJ) {
    int e[6];
    if (MemberCodes(noI, noJ, e) != 0) return;
    for (int p = 0; p < 6; ++p) {
        if (e[p] < 0) continue;
        for (int q = p + 1; q < 6; ++q) {
            if (e[q] < 0) continue;
            const int lo = std::min(e[p], e[q]), hi = std::max(e[p], e[q]);
            m_pDiag[hi] = std::max<std::int64_t>(m_pDiag[hi], hi - lo + 1);
        }
    }
}

void CKelControl::MakeDiagAddresses() {
    m_pDiag[0] = 0;
    std::int64_t next = 1;
    for (int c = 1; c <= m_nLastEq; ++c) {
        const std::int64_t h = m_pDiag[c];
        m_pDiag[c] = next;
        next += h;
    }
    m_pDiag[m_nLastEq + 1] = next;
    m_nMatrixSize = next;
}

int CKelControl::AllocMatrix() {
    const std::size_t terms = static_cast<std::size_t>(m_nMatrixSize) + 1;
    // A matrix that fits is cleared in place (the per-case runs number again and again); a
    // larger one is allocated only after the old one is gone, so that two never coexist.
    if (m_nMatrixSize + 1 > kel::g_nMatrixTermLimit) {
        std::vector<double>().swap(m_pMatrix);
        kel::AddOutOfMemoryMessage(*this);
        return -1;
    }
    if (m_pMatrix.capacity() < terms) std::vector<double>().swap(m_pMatrix);
    try {
        if (m_pMatrix.capacity() < terms) {
            m_pMatrix.reserve(terms);
            AskForLargePages(m_pMatrix.data(), terms * sizeof(double));
        }
        m_pMatrix.assign(terms, 0.0);
    } catch (const std::bad_alloc&) {
        kel::AddOutOfMemoryMessage(*this);
        return -1;
    } catch (const std::length_error&) {
        kel::AddOutOfMemoryMessage(*this);
        return -1;
    }
    return 0;
}

void CKelControl::ClearVector() { std::fill(m_pVector.begin(), m_pVector.end(), 0.0); }
