// In-place LDL' of the skyline stiffness matrix and the solution of one load vector.
#if defined(__GNUC__) && !defined(__clang__)
// a += x * y may become one fused operation where the processor has it.
#pragma GCC optimize("fp-contract=fast")
#endif
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "analysis/WorkTables.h"
#include "model/KelControl.h"
#include "model/Steel.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define KEL_FUSED_BUILD 1
#endif

namespace kel {
bool g_bPortableFactorization = false;
int g_nFactorizationThreads = 0;
}

namespace {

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

// Dot products of one column segment a with N others of lengths len (common the shortest),
// sharing the loads of a. The ends beyond the common part go in interleaved scalar sums.
template <int N>
inline void DotN(const double* a, const double* const b[N], const int len[N], int common,
                 double out[N]) {
    V4 s[N];
    for (int c = 0; c < N; ++c) s[c] = V4{0.0, 0.0, 0.0, 0.0};
    int t = 0;
    for (; t + 4 <= common; t += 4) {
        V4 x;
        __builtin_memcpy(&x, a + t, sizeof x);
        for (int c = 0; c < N; ++c) {
            V4 y;
            __builtin_memcpy(&y, b[c] + t, sizeof y);
            s[c] += x * y;
        }
    }
    double tail[N];
    int longest = 0;
    for (int c = 0; c < N; ++c) {
        tail[c] = 0.0;
        longest = std::max(longest, len[c]);
    }
    for (int u = t; u < longest; ++u)
        for (int c = 0; c < N; ++c)
            if (u < len[c]) tail[c] += a[u] * b[c][u];
    for (int c = 0; c < N; ++c) out[c] = ((s[c][0] + s[c][2]) + (s[c][1] + s[c][3])) + tail[c];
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

constexpr int kBlock = 8;

// The columns 0 .. done - 1 that are finished; blocks publish theirs in column order.
struct Progress {
    std::atomic<int> done{1};
    void WaitFor(int column) const {
        for (int spins = 0; done.load(std::memory_order_acquire) <= column; ++spins)
            if (spins > 64) std::this_thread::yield();
    }
};

// Columns go in blocks: each row above a block is read once for all its columns. This one
// takes the blocks first, first + stride, ...; with others running beside it (progress set),
// a row is read once its column is finished, and a block's own columns are published after
// those of the blocks before it. The blocks and the work of each are the same whatever the
// number running, and so are the results.
__attribute__((always_inline)) inline void FactorizeColumns(double* a, const std::int64_t* diag,
                                                            int n, int first0, int stride,
                                                            Progress* progress) {
    for (int i0 = 1 + first0 * kBlock; i0 <= n; i0 += stride * kBlock) {
        const int count = std::min(kBlock, n - i0 + 1);
        int first[kBlock];
        int top = i0;
        for (int c = 0; c < count; ++c) {
            first[c] = FirstRow(diag, i0 + c);
            top = std::min(top, first[c]);
        }
        for (int j = top + 1; j < i0; ++j) {
            if (progress) progress->WaitFor(j);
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
                DotN<kBlock>(aj, b, len, common, sum);
                for (int c = 0; c < kBlock; ++c) a[diag[i0 + c] + (i0 + c) - j] -= sum[c];
            } else {
                for (int c = 0; c < count; ++c)
                    if (len[c] > 0) ReduceEntry(a, diag, i0 + c, first[c], j);
            }
        }
        // Inside the block each column needs the finished ones before it, and their pivots.
        if (progress) progress->WaitFor(i0 - 1);
        for (int c = 0; c < count; ++c) {
            const int col = i0 + c;
            for (int j = std::max(i0, first[c] + 1); j < col; ++j) ReduceEntry(a, diag, col, first[c], j);
            Pivot(a, diag, col, first[c]);
        }
        if (progress) progress->done.store(i0 + count, std::memory_order_release);
    }
}

using ColumnsFn = void (*)(double*, const std::int64_t*, int, int, int, Progress*);

// Below this many equations the threads cost more than they save.
constexpr int kThreadedEquations = 4000;

int FactorizationThreads(int n) {
    if (n < kThreadedEquations) return 1;
    int t = kel::g_nFactorizationThreads;
    if (t <= 0) t = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    return std::max(1, std::min(t, 64));
}

// The blocks dealt round to the threads: each runs one block after another, waiting only for
// the columns its rows need.
void FactorizeThreaded(ColumnsFn columns, double* a, const std::int64_t* diag, int n) {
    const int threads = FactorizationThreads(n);
    if (threads == 1) {
        columns(a, diag, n, 0, 1, nullptr);
        return;
    }
    Progress progress;
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) helpers.emplace_back(columns, a, diag, n, t, threads, &progress);
    columns(a, diag, n, 0, threads, &progress);
    for (std::thread& h : helpers) h.join();
}

void FactorizePortable(double* a, const std::int64_t* diag, int n, int first0, int stride, Progress* p) {
    FactorizeColumns(a, diag, n, first0, stride, p);
}

// The factorisation is the time of the whole calculation: where the processor has AVX2 and
// fused multiply-add it runs a build for them, which differs from the portable one in rounding.
#ifdef KEL_FUSED_BUILD
__attribute__((target("avx2,fma"))) void FactorizeFused(double* a, const std::int64_t* diag, int n,
                                                         int first0, int stride, Progress* p) {
    FactorizeColumns(a, diag, n, first0, stride, p);
}

bool HasFused() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}
#endif

}  // namespace

void CKelControl::Factorize() {
    if (m_nLastEq < 1 || m_pMatrix.size() < static_cast<std::size_t>(m_pDiag[m_nLastEq + 1]))
        return;
#ifdef KEL_FUSED_BUILD
    if (HasFused() && !kel::g_bPortableFactorization) {
        FactorizeThreaded(FactorizeFused, m_pMatrix.data(), m_pDiag.data(), m_nLastEq);
        return;
    }
#endif
    FactorizeThreaded(FactorizePortable, m_pMatrix.data(), m_pDiag.data(), m_nLastEq);
}

// The solution steps leave alone tables that do not fit the numbering.
bool CKelControl::SolveTablesFit() const {
    return MatrixFits() && m_pVector.size() > static_cast<std::size_t>(m_nLastEq);
}

namespace {

// Forward reduction of N interleaved vectors (entry e of vector j at v[e * stride + j]): column
// entries go up the rows while each vector goes down, in eight partial sums per vector added in
// a fixed order, so that every vector comes out as it would alone.
template <int N>
void ForwardVectors(const double* a, const std::int64_t* diag, int last, double* v, int stride) {
    for (int i = 1; i <= last; ++i) {
        const double* col = a + diag[i];
        const int n = static_cast<int>(diag[i + 1] - diag[i]) - 1;
        double* vi = v + static_cast<std::size_t>(i) * stride;
        double s[N][8] = {};
        int t = 1;
        for (; t + 8 <= n + 1; t += 8) {
            for (int k = 0; k < 8; ++k) {
                const double c = col[t + k];
                const double* x = vi - static_cast<std::size_t>(t + k) * stride;
                for (int j = 0; j < N; ++j) s[j][k] += c * x[j];
            }
        }
        double tail[N] = {};
        for (; t <= n; ++t) {
            const double* x = vi - static_cast<std::size_t>(t) * stride;
            for (int j = 0; j < N; ++j) tail[j] += col[t] * x[j];
        }
        for (int j = 0; j < N; ++j) {
            const double* q = s[j];
            vi[j] -= (((q[0] + q[4]) + (q[1] + q[5])) + ((q[2] + q[6]) + (q[3] + q[7]))) + tail[j];
        }
    }
}

template <int N>
void BackVectors(const double* a, const std::int64_t* diag, int last, double* v, int stride) {
    for (int i = last; i >= 1; --i) {
        const double* col = a + diag[i];
        const int n = static_cast<int>(diag[i + 1] - diag[i]) - 1;
        const double* vi = v + static_cast<std::size_t>(i) * stride;
        double x[N];
        for (int j = 0; j < N; ++j) x[j] = vi[j];
        for (int t = 1; t <= n; ++t) {
            double* w = v + static_cast<std::size_t>(i - t) * stride;
            for (int j = 0; j < N; ++j) w[j] -= x[j] * col[t];
        }
    }
}

// Runs step<N> on the vectors in groups of up to eight.
template <template <int> class Step>
void InGroups(const double* a, const std::int64_t* diag, int last, double* v, int count) {
    for (int first = 0; first < count; first += 8) {
        double* w = v + first;
        switch (std::min(8, count - first)) {
        case 1: Step<1>::Run(a, diag, last, w, count); break;
        case 2: Step<2>::Run(a, diag, last, w, count); break;
        case 3: Step<3>::Run(a, diag, last, w, count); break;
        case 4: Step<4>::Run(a, diag, last, w, count); break;
        case 5: Step<5>::Run(a, diag, last, w, count); break;
        case 6: Step<6>::Run(a, diag, last, w, count); break;
        case 7: Step<7>::Run(a, diag, last, w, count); break;
        default: Step<8>::Run(a, diag, last, w, count); break;
        }
    }
}

template <int N>
struct Forward {
    static void Run(const double* a, const std::int64_t* diag, int last, double* v, int stride) {
        ForwardVectors<N>(a, diag, last, v, stride);
    }
};

template <int N>
struct Back {
    static void Run(const double* a, const std::int64_t* diag, int last, double* v, int stride) {
        BackVectors<N>(a, diag, last, v, stride);
    }
};

}  // namespace

void CKelControl::ForwardAndScale() {
    if (!SolveTablesFit()) return;
    ForwardAndScaleMany(m_pVector.data(), 1);
}

void CKelControl::BackSubstitute() {
    if (m_nLastEq < 1 || !SolveTablesFit()) return;
    BackSubstituteMany(m_pVector.data(), 1);
}

bool CKelControl::MatrixFits() const {
    return m_nLastEq >= 0 && m_pMatrix.size() >= static_cast<std::size_t>(m_pDiag[m_nLastEq + 1]);
}

void CKelControl::ForwardAndScaleMany(double* v, int count) {
    if (!MatrixFits() || count < 1) return;
    const double* a = m_pMatrix.data();
    const std::int64_t* diag = m_pDiag.data();
    // Each pass over the matrix is bound by memory: it serves every vector at once.
    InGroups<Forward>(a, diag, m_nLastEq, v, count);
    for (int i = 0; i <= m_nLastEq; ++i) {
        const double d = a[diag[i]];
        if (IsZero(d)) continue;
        double* vi = v + static_cast<std::size_t>(i) * count;
        for (int j = 0; j < count; ++j) vi[j] /= d;
    }
}

void CKelControl::BackSubstituteMany(double* v, int count) {
    if (m_nLastEq < 1 || !MatrixFits() || count < 1) return;
    InGroups<Back>(m_pMatrix.data(), m_pDiag.data(), m_nLastEq, v, count);
}
