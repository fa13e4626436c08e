// In-place LDL' of the skyline stiffness matrix and the solution of one load vector.
#include <algorithm>
#include <cstdint>

#include "model/KelControl.h"
#include "model/Steel.h"

namespace {

// The factorisation is the time of the whole calculation; on x86-64 it is also built for AVX2
// and the processor picks. Both builds add in the same order, so results do not depend on it.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define KEL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KEL_VECTOR_CLONES
#endif

// Sum of a[t] * b[t] in eight interleaved partial sums, added up in a fixed order.
inline double Dot(const double* a, const double* b, std::int64_t n) {
    double s[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    std::int64_t t = 0;
    for (; t + 8 <= n; t += 8)
        for (int k = 0; k < 8; ++k) s[k] += a[t + k] * b[t + k];
    double tail = 0.0;
    for (; t < n; ++t) tail += a[t] * b[t];
    return (((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7]))) + tail;
}

inline int FirstRow(const std::int64_t* diag, int c) {
    return c - static_cast<int>(diag[c + 1] - diag[c]) + 1;
}

// Column c holds rows FirstRow .. c from its diagonal upward: (r, c) at diag[c] + c - r.
KEL_VECTOR_CLONES void FactorizeColumns(double* a, const std::int64_t* diag, int n) {
    for (int i = 1; i <= n; ++i) {
        const std::int64_t Di = diag[i];
        const int mi = FirstRow(diag, i);
        for (int j = mi + 1; j < i; ++j) {
            const int k0 = std::max(mi, FirstRow(diag, j));
            // Rows k0 .. j-1 of columns j and i lie side by side, from row j-1 upward.
            if (k0 < j) a[Di + i - j] -= Dot(a + diag[j] + 1, a + Di + i - j + 1, j - k0);
        }
        double d = a[Di];
        for (int k = mi; k < i; ++k) {
            double& e = a[Di + i - k];
            const double dk = a[diag[k]];
            // A negligible pivot is passed over: its row keeps the reduced entry.
            if (!IsZero(dk)) {
                const double l = e / dk;
                d -= l * e;
                e = l;
            }
        }
        a[Di] = d;
    }
}

}  // namespace

void CKelControl::Factorize() {
    if (m_nLastEq < 1 || m_pMatrix.size() < static_cast<std::size_t>(m_pDiag[m_nLastEq + 1]))
        return;
    FactorizeColumns(m_pMatrix.data(), m_pDiag.data(), m_nLastEq);
}

void CKelControl::ForwardAndScale() {
    if (m_nLastEq < 0 || m_pMatrix.size() < static_cast<std::size_t>(m_pDiag[m_nLastEq + 1]))
        return;
    const double* a = m_pMatrix.data();
    const std::int64_t* diag = m_pDiag.data();
    double* v = m_pVector.data();
    for (int i = 1; i <= m_nLastEq; ++i) {
        const std::int64_t Di = diag[i];
        double sum = 0.0;
        for (int k = FirstRow(diag, i); k < i; ++k) sum += a[Di + i - k] * v[k];
        v[i] -= sum;
    }
    for (int i = 0; i <= m_nLastEq; ++i) {
        const double d = a[diag[i]];
        if (!IsZero(d)) v[i] /= d;
    }
}

void CKelControl::BackSubstitute() {
    if (m_nLastEq < 1 || m_pMatrix.size() < static_cast<std::size_t>(m_pDiag[m_nLastEq + 1]))
        return;
    const double* a = m_pMatrix.data();
    const std::int64_t* diag = m_pDiag.data();
    double* v = m_pVector.data();
    for (int i = m_nLastEq; i >= 1; --i) {
        const std::int64_t Di = diag[i];
        const double vi = v[i];
        for (int k = FirstRow(diag, i); k < i; ++k) v[k] -= vi * a[Di + i - k];
    }
}
