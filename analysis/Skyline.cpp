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

// Four lanes of doubles; plain SSE2 pairs in the default build, one register under AVX2.
typedef double V4 __attribute__((vector_size(32)));

inline V4 Load(const double* p) {
    V4 v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

// Dot products of one column segment a with four others, sharing the loads of a.
inline void Dot4(const double* a, const double* const b[4], std::int64_t n, double out[4]) {
    V4 s0 = {0.0, 0.0, 0.0, 0.0}, s1 = s0, s2 = s0, s3 = s0;
    std::int64_t t = 0;
    for (; t + 4 <= n; t += 4) {
        const V4 x = Load(a + t);
        s0 += x * Load(b[0] + t);
        s1 += x * Load(b[1] + t);
        s2 += x * Load(b[2] + t);
        s3 += x * Load(b[3] + t);
    }
    const V4 sums[4] = {s0, s1, s2, s3};
    for (int c = 0; c < 4; ++c) {
        double tail = 0.0;
        for (std::int64_t u = t; u < n; ++u) tail += a[u] * b[c][u];
        out[c] = ((sums[c][0] + sums[c][2]) + (sums[c][1] + sums[c][3])) + tail;
    }
}

inline int FirstRow(const std::int64_t* diag, int c) {
    return c - static_cast<int>(diag[c + 1] - diag[c]) + 1;
}

// Column c holds rows FirstRow .. c from its diagonal upward: (r, c) at diag[c] + c - r, so
// rows k0 .. j-1 of two columns lie side by side from row j-1 upward.
inline void ReduceEntry(double* a, const std::int64_t* diag, int c, int mc, int j) {
    const int k0 = std::max(mc, FirstRow(diag, j));
    if (k0 < j) a[diag[c] + c - j] -= Dot(a + diag[j] + 1, a + diag[c] + c - j + 1, j - k0);
}

inline void Pivot(double* a, const std::int64_t* diag, int c, int mc) {
    const std::int64_t Dc = diag[c];
    double d = a[Dc];
    for (int k = mc; k < c; ++k) {
        double& e = a[Dc + c - k];
        const double dk = a[diag[k]];
        // A negligible pivot is passed over: its row keeps the reduced entry.
        if (!IsZero(dk)) {
            const double l = e / dk;
            d -= l * e;
            e = l;
        }
    }
    a[Dc] = d;
}

// Columns go in blocks of four: each row above the block is read once for all four.
KEL_VECTOR_CLONES void FactorizeColumns(double* a, const std::int64_t* diag, int n) {
    constexpr int kBlock = 4;
    for (int i0 = 1; i0 <= n; i0 += kBlock) {
        const int count = std::min(kBlock, n - i0 + 1);
        int first[kBlock];
        int top = i0;
        for (int c = 0; c < count; ++c) {
            first[c] = FirstRow(diag, i0 + c);
            top = std::min(top, first[c]);
        }
        for (int j = top + 1; j < i0; ++j) {
            const int mj = FirstRow(diag, j);
            const double* aj = a + diag[j] + 1;
            int len[kBlock];
            int common = j, active = 0;
            for (int c = 0; c < count; ++c) {
                len[c] = first[c] <= j ? j - std::max(first[c], mj) : 0;
                if (len[c] > 0) ++active;
                common = std::min(common, len[c]);
            }
            if (active == kBlock) {
                const double* b[kBlock];
                for (int c = 0; c < kBlock; ++c) b[c] = a + diag[i0 + c] + (i0 + c) - j + 1;
                double sum[kBlock];
                Dot4(aj, b, common, sum);
                for (int c = 0; c < kBlock; ++c)
                    a[diag[i0 + c] + (i0 + c) - j] -=
                        sum[c] + Dot(aj + common, b[c] + common, len[c] - common);
            } else {
                for (int c = 0; c < count; ++c)
                    if (len[c] > 0) ReduceEntry(a, diag, i0 + c, first[c], j);
            }
        }
        // Inside the block each column needs the finished ones before it.
        for (int c = 0; c < count; ++c) {
            const int col = i0 + c;
            for (int j = std::max(i0, first[c] + 1); j < col; ++j) ReduceEntry(a, diag, col, first[c], j);
            Pivot(a, diag, col, first[c]);
        }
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
