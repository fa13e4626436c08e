// In-place LDL' of the skyline stiffness matrix and the solution of one load vector.
#if defined(__GNUC__) && !defined(__clang__)
// a += x * y may become one fused operation where the processor has it.
#pragma GCC optimize("fp-contract=fast")
#endif
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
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

// Every step of the factorisation is compiled into each build of it.
#define KEL_INLINE inline __attribute__((always_inline))

// Four lanes of doubles; plain SSE2 pairs in the default build, one register under AVX2.
typedef double V4 __attribute__((vector_size(32)));
typedef long long M4 __attribute__((vector_size(32)));

KEL_INLINE void Load(V4& x, const double* p) { __builtin_memcpy(&x, p, sizeof x); }
KEL_INLINE void Store(double* p, const V4& x) { __builtin_memcpy(p, &x, sizeof x); }

// Columns per block: a block's columns lie side by side in rows of two four-lane halves.
constexpr int kLanes = 8;
constexpr int kNoRow = 1 << 30;

KEL_INLINE int FirstRow(const std::int64_t* diag, int c) {
    return c - static_cast<int>(diag[c + 1] - diag[c]) + 1;
}

// The skyline: column c holds rows FirstRow .. c from its diagonal upward, (r, c) at
// diag[c] + c - r. The pivots of the finished columns are kept apart (column k's at pivot[k]).
struct Skyline {
    double* a;
    const std::int64_t* diag;
    int n;
    double* pivot;
};

// One block of columns, copied out of the skyline into rows: u holds the entries reduced so
// far, l the finished ones (divided by their rows' pivots), both zero outside the profile, so
// that a whole row of the block goes in two four-lane operations.
struct Block {
    int i0 = 0, count = 0, last = 0, top = 0;
    int first[kLanes] = {};
    M4 firstLo = {}, firstHi = {};
    double* u = nullptr;
    double* l = nullptr;

    double* U(int row) const { return u + static_cast<std::size_t>(last - row) * kLanes; }
    double* L(int row) const { return l + static_cast<std::size_t>(last - row) * kLanes; }
};

// Every entry (j, c) is its assembled value less the products of the finished column j with
// column c over their common rows above j, summed one after another from the highest row
// down: however the work is cut into blocks and tiles, each entry takes the same operations
// in the same order, and so does each pivot.

// Rows j0 .. j0 + R - 1 of the block, reduced by the finished skyline columns of those rows,
// R rows at a time times the block's eight columns in 2R sums held in registers. Each row
// then takes the rows from j0 down to its own, which the rows above it have just reduced.
template <int R>
KEL_INLINE void ReduceRows(const Skyline& s, Block& b, int j0) {
    V4 lo[R], hi[R];
    const double* src[R];  // row k of column j0 + r at src[r][-k]
    int from[R];
    int all = b.top;
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r) {
        const int j = j0 + r;
        lo[r] = hi[r] = V4{0.0, 0.0, 0.0, 0.0};
        src[r] = s.a + s.diag[j] + j;
        // Above the block's highest first row every product is zero.
        from[r] = std::max(FirstRow(s.diag, j), b.top);
        all = std::max(all, from[r]);
    }
    all = std::min(all, j0);
    // The highest rows, where not every column has entries yet.
#pragma GCC unroll 16
    for (int r = 0; r < R; ++r) {
        for (int k = from[r]; k < all; ++k) {
            V4 ulo, uhi;
            Load(ulo, b.U(k));
            Load(uhi, b.U(k) + 4);
            const double x = src[r][-k];
            lo[r] += x * ulo;
            hi[r] += x * uhi;
        }
    }
    for (int k = all; k < j0; ++k) {
        V4 ulo, uhi;
        Load(ulo, b.U(k));
        Load(uhi, b.U(k) + 4);
#pragma GCC unroll 16
        for (int r = 0; r < R; ++r) {
            const double x = src[r][-k];
            lo[r] += x * ulo;
            hi[r] += x * uhi;
        }
    }
    // Row by row: each finished one adds itself to the rows below it.
#pragma GCC unroll 16
    for (int q = 0; q < R; ++q) {
        const int j = j0 + q;
        double* row = b.U(j);
        V4 ulo, uhi;
        Load(ulo, row);
        Load(uhi, row + 4);
        const M4 jv = {j, j, j, j};
        // Only the columns whose profile reaches row j have an entry there.
        ulo = b.firstLo <= jv ? ulo - lo[q] : ulo;
        uhi = b.firstHi <= jv ? uhi - hi[q] : uhi;
        Store(row, ulo);
        Store(row + 4, uhi);
#pragma GCC unroll 16
        for (int r = q + 1; r < R; ++r) {
            if (j < from[r]) continue;
            const double x = src[r][-j];
            lo[r] += x * ulo;
            hi[r] += x * uhi;
        }
    }
}

// The rows above the block divided by their pivots into l, and the sums of their products
// with the reduced entries: the first part of what each column's pivot loses. A negligible
// pivot is passed over: its row keeps the reduced entries.
KEL_INLINE void DivideRowsAbove(const Skyline& s, Block& b, double sum[kLanes]) {
    V4 plo = {0.0, 0.0, 0.0, 0.0}, phi = plo;
    for (int k = b.top; k < b.i0; ++k) {
        V4 ulo, uhi;
        Load(ulo, b.U(k));
        Load(uhi, b.U(k) + 4);
        const double d = s.pivot[k];
        if (!IsZero(d)) {
            const V4 llo = ulo / d, lhi = uhi / d;
            plo += llo * ulo;
            phi += lhi * uhi;
            ulo = llo;
            uhi = lhi;
        }
        Store(b.L(k), ulo);
        Store(b.L(k) + 4, uhi);
    }
    Store(sum, plo);
    Store(sum + 4, phi);
}

// The products over the rows above the block of the block's finished parts of columns
// c0 .. c0 + 3 with the reduced entries of every column of the block.
KEL_INLINE void ProductsAbove(const Block& b, int c0, double out[4][kLanes]) {
    V4 lo[4], hi[4];
#pragma GCC unroll 4
    for (int r = 0; r < 4; ++r) lo[r] = hi[r] = V4{0.0, 0.0, 0.0, 0.0};
    for (int k = b.top; k < b.i0; ++k) {
        V4 ulo, uhi;
        Load(ulo, b.U(k));
        Load(uhi, b.U(k) + 4);
        const double* l = b.L(k) + c0;
#pragma GCC unroll 4
        for (int r = 0; r < 4; ++r) {
            const double x = l[r];
            lo[r] += x * ulo;
            hi[r] += x * uhi;
        }
    }
#pragma GCC unroll 4
    for (int r = 0; r < 4; ++r) {
        Store(out[r], lo[r]);
        Store(out[r] + 4, hi[r]);
    }
}

// Inside the block each column needs the finished ones before it: column c's rows in the
// block divided by their pivots, its own pivot, then row c of the later columns reduced.
KEL_INLINE void FinishBlock(const Skyline& s, Block& b) {
    double pivotSum[kLanes];
    DivideRowsAbove(s, b, pivotSum);
    double above[kLanes][kLanes];
    ProductsAbove(b, 0, above);
    ProductsAbove(b, 4, above + 4);
    const M4 laneLo = {0, 1, 2, 3}, laneHi = {4, 5, 6, 7};
    for (int c = 0; c < b.count; ++c) {
        const int col = b.i0 + c;
        double p = pivotSum[c];
        for (int k = b.i0; k < col; ++k) {
            const double u = b.U(k)[c], d = s.pivot[k];
            double l = u;
            if (!IsZero(d)) {
                l = u / d;
                p += l * u;
            }
            b.L(k)[c] = l;
        }
        const double d = b.U(col)[c] - p;
        b.U(col)[c] = b.L(col)[c] = s.pivot[col] = d;
        if (c + 1 == b.count) break;
        V4 lo, hi;
        Load(lo, above[c]);
        Load(hi, above[c] + 4);
        for (int k = b.i0; k < col; ++k) {
            V4 ulo, uhi;
            Load(ulo, b.U(k));
            Load(uhi, b.U(k) + 4);
            const double x = b.L(k)[c];
            lo += x * ulo;
            hi += x * uhi;
        }
        double* row = b.U(col);
        V4 ulo, uhi;
        Load(ulo, row);
        Load(uhi, row + 4);
        const M4 cv = {c, c, c, c}, jv = {col, col, col, col};
        ulo = (laneLo > cv) & (b.firstLo <= jv) ? ulo - lo : ulo;
        uhi = (laneHi > cv) & (b.firstHi <= jv) ? uhi - hi : uhi;
        Store(row, ulo);
        Store(row + 4, uhi);
    }
}

// Scratch rows of one block: two tables of kLanes columns, aligned to a cache line.
class BlockRows {
public:
    explicit BlockRows(int height)
        : m_height(height), m_storage(static_cast<std::size_t>(height) * kLanes * 2 + kLanes) {}
    double* U() { return Aligned(); }
    double* L() { return Aligned() + static_cast<std::size_t>(m_height) * kLanes; }

private:
    double* Aligned() {
        const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(m_storage.data());
        return m_storage.data() + ((64 - p % 64) % 64) / sizeof(double);
    }
    int m_height;
    std::vector<double> m_storage;
};

// Four rows of four entries turned into four columns of four rows; the same turns them back.
KEL_INLINE void Transpose(V4& a, V4& b, V4& c, V4& d) {
    const M4 even = {0, 4, 2, 6}, odd = {1, 5, 3, 7}, low = {0, 1, 4, 5}, high = {2, 3, 6, 7};
    const V4 t0 = __builtin_shuffle(a, b, even), t1 = __builtin_shuffle(a, b, odd);
    const V4 t2 = __builtin_shuffle(c, d, even), t3 = __builtin_shuffle(c, d, odd);
    a = __builtin_shuffle(t0, t2, low);
    b = __builtin_shuffle(t1, t3, low);
    c = __builtin_shuffle(t0, t2, high);
    d = __builtin_shuffle(t1, t3, high);
}

// Rows hi down to lo of lane c, from the skyline into u, or from l back into the skyline.
template <bool In>
KEL_INLINE void CopyLane(const Skyline& s, const Block& b, int c, int hi, int lo) {
    const int col = b.i0 + c;
    double* at = s.a + s.diag[col] + col - hi;
    for (int r = hi; r >= lo; --r, ++at) {
        if (In) b.U(r)[c] = *at;
        else *at = b.L(r)[c];
    }
}

// The same for the rows that lanes c0 .. c0 + 3 all have, four rows of the four at a time;
// the row below the rows left over.
template <bool In>
KEL_INLINE int CopyQuad(const Skyline& s, const Block& b, int c0) {
    const int hi = b.i0 + c0;
    int lo = 0;
    double* at[4];
    for (int c = 0; c < 4; ++c) {
        lo = std::max(lo, b.first[c0 + c]);
        at[c] = s.a + s.diag[hi + c] + c;
    }
    int r = hi;
    for (; r - 3 >= lo; r -= 4) {
        V4 x0, x1, x2, x3;
        const int t = hi - r;
        if (In) {
            Load(x0, at[0] + t);
            Load(x1, at[1] + t);
            Load(x2, at[2] + t);
            Load(x3, at[3] + t);
            Transpose(x0, x1, x2, x3);
            Store(b.U(r) + c0, x0);
            Store(b.U(r - 1) + c0, x1);
            Store(b.U(r - 2) + c0, x2);
            Store(b.U(r - 3) + c0, x3);
        } else {
            Load(x0, b.L(r) + c0);
            Load(x1, b.L(r - 1) + c0);
            Load(x2, b.L(r - 2) + c0);
            Load(x3, b.L(r - 3) + c0);
            Transpose(x0, x1, x2, x3);
            Store(at[0] + t, x0);
            Store(at[1] + t, x1);
            Store(at[2] + t, x2);
            Store(at[3] + t, x3);
        }
    }
    return r;
}

template <bool In>
KEL_INLINE void CopyBlock(const Skyline& s, const Block& b) {
    for (int c0 = 0; c0 < b.count; c0 += 4) {
        if (c0 + 4 > b.count) {
            for (int c = c0; c < b.count; ++c) CopyLane<In>(s, b, c, b.i0 + c, b.first[c]);
            continue;
        }
        const int left = CopyQuad<In>(s, b, c0);
        for (int c = c0; c < c0 + 4; ++c) {
            CopyLane<In>(s, b, c, b.i0 + c, std::max(b.i0 + c0 + 1, b.first[c]));
            CopyLane<In>(s, b, c, left, b.first[c]);
        }
    }
}

KEL_INLINE void CopyIn(const Skyline& s, Block& b, BlockRows& rows, int i0) {
    b.i0 = i0;
    b.count = std::min(kLanes, s.n - i0 + 1);
    b.last = i0 + b.count - 1;
    b.top = i0;
    for (int c = 0; c < kLanes; ++c) {
        b.first[c] = c < b.count ? FirstRow(s.diag, i0 + c) : kNoRow;
        b.top = std::min(b.top, b.first[c]);
    }
    b.firstLo = M4{b.first[0], b.first[1], b.first[2], b.first[3]};
    b.firstHi = M4{b.first[4], b.first[5], b.first[6], b.first[7]};
    b.u = rows.U();
    b.l = rows.L();
    // Zeros outside the profile: above each column's first row, below its diagonal.
    for (int c = 0; c < kLanes; ++c) {
        const int below = c < b.count ? i0 + c : b.top - 1;
        for (int r = b.top; r < std::min(b.first[c], b.last + 1); ++r) b.U(r)[c] = 0.0;
        for (int r = below + 1; r <= b.last; ++r) b.U(r)[c] = 0.0;
    }
    CopyBlock<true>(s, b);
}

KEL_INLINE void CopyOut(const Skyline& s, const Block& b) { CopyBlock<false>(s, b); }

// Rows of the block reduced together in the registers of one build.
constexpr int kTileRows = 6;

KEL_INLINE void ReduceRows(const Skyline& s, Block& b, int j0, int rows) {
    switch (rows) {
    case 1: ReduceRows<1>(s, b, j0); break;
    case 2: ReduceRows<2>(s, b, j0); break;
    case 3: ReduceRows<3>(s, b, j0); break;
    case 4: ReduceRows<4>(s, b, j0); break;
    case 5: ReduceRows<5>(s, b, j0); break;
    default: ReduceRows<6>(s, b, j0); break;
    }
}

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
// those of the blocks before it. Whoever runs a block, its entries come out the same.
KEL_INLINE void FactorizeColumns(const Skyline& s, int height, int first0, int stride, Progress* progress) {
    BlockRows rows(height);
    Block b;
    for (int i0 = 1 + first0 * kLanes; i0 <= s.n; i0 += stride * kLanes) {
        CopyIn(s, b, rows, i0);
        // The columns of this one's next block come from memory while this block works.
        const int next = std::min(i0 + stride * kLanes, s.n + 1);
        const char* fetch = reinterpret_cast<const char*>(s.a + s.diag[next]);
        const char* fetched = reinterpret_cast<const char*>(s.a + s.diag[std::min(next + kLanes, s.n + 1)]);
        // The odd rows first: nearest the block's highest first row they have few products.
        const int j0 = b.top + 1;
        for (int j = j0, rows = (i0 - j0) % kTileRows ? (i0 - j0) % kTileRows : kTileRows; j < i0;
             j += rows, rows = kTileRows) {
            if (progress) progress->WaitFor(j + rows - 1);
            for (int line = 0; line < 8 && fetch < fetched; ++line, fetch += 64) __builtin_prefetch(fetch, 0, 2);
            ReduceRows(s, b, j, rows);
        }
        if (progress) progress->WaitFor(i0 - 1);
        FinishBlock(s, b);
        CopyOut(s, b);
        if (progress) progress->done.store(i0 + b.count, std::memory_order_release);
    }
}

using ColumnsFn = void (*)(const Skyline&, int, int, int, Progress*);

// Below this many equations the threads cost more than they save.
constexpr int kThreadedEquations = 4000;

int FactorizationThreads(int n) {
    if (n < kThreadedEquations) return 1;
    return kel::ThreadSetting();
}

// The blocks dealt round to the threads: each runs one block after another, waiting only for
// the columns its rows need.
void FactorizeThreaded(ColumnsFn columns, double* a, const std::int64_t* diag, int n) {
    std::vector<double> pivots(static_cast<std::size_t>(n) + 1);
    pivots[0] = a[diag[0]];
    const Skyline s{a, diag, n, pivots.data()};
    std::int64_t tallest = 1;
    for (int c = 0; c <= n; ++c) tallest = std::max(tallest, diag[c + 1] - diag[c]);
    // A block reaches from its highest first row down to its last diagonal.
    const int height = static_cast<int>(tallest) + kLanes;
    const int threads = FactorizationThreads(n);
    if (threads == 1) {
        columns(s, height, 0, 1, nullptr);
        return;
    }
    Progress progress;
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(threads - 1));
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(columns, std::cref(s), height, t, threads, &progress);
    columns(s, height, 0, threads, &progress);
    for (std::thread& h : helpers) h.join();
}

void FactorizePortable(const Skyline& s, int height, int first0, int stride, Progress* p) {
    FactorizeColumns(s, height, first0, stride, p);
}

// The factorisation is the time of the whole calculation: where the processor has AVX2 and
// fused multiply-add it runs a build for them, which differs from the portable one in rounding.
#ifdef KEL_FUSED_BUILD
__attribute__((target("avx2,fma"))) void FactorizeFused(const Skyline& s, int height, int first0,
                                                         int stride, Progress* p) {
    FactorizeColumns(s, height, first0, stride, p);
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

// The solution passes run on rows of interleaved vectors (entry e of vector j at
// v[e * width + j]) in lanes of one double or of four: each lane takes the same operations in
// the same order, so that every vector comes out as it would alone.
template <class T>
KEL_INLINE void LoadLanes(T& x, const double* p) {
    __builtin_memcpy(&x, p, sizeof x);
}
template <class T>
KEL_INLINE void StoreLanes(double* p, const T& x) {
    __builtin_memcpy(p, &x, sizeof x);
}

// Forward reduction: column entries go up the rows while each vector goes down, in eight
// partial sums added in a fixed order. Chunks of lanes go one after another over a column.
template <class T, int Chunks>
KEL_INLINE void ForwardRows(const double* a, const std::int64_t* diag, int last, double* v) {
    constexpr int kLanesOf = static_cast<int>(sizeof(T) / sizeof(double));
    constexpr std::size_t kWidth = kLanesOf * Chunks;
    for (int i = 1; i <= last; ++i) {
        const double* col = a + diag[i];
        const int n = static_cast<int>(diag[i + 1] - diag[i]) - 1;
        for (int q = 0; q < Chunks; ++q) {
            double* vi = v + static_cast<std::size_t>(i) * kWidth + q * kLanesOf;
            T s[8], tail, x;
            for (T& p : s) p = T{};
            tail = T{};
            int t = 1;
            for (; t + 8 <= n + 1; t += 8) {
#pragma GCC unroll 8
                for (int k = 0; k < 8; ++k) {
                    LoadLanes(x, vi - static_cast<std::size_t>(t + k) * kWidth);
                    s[k] += col[t + k] * x;
                }
            }
            for (; t <= n; ++t) {
                LoadLanes(x, vi - static_cast<std::size_t>(t) * kWidth);
                tail += col[t] * x;
            }
            LoadLanes(x, vi);
            x -= (((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7]))) + tail;
            StoreLanes(vi, x);
        }
    }
}

// Back substitution: each solved entry, times its column, leaves the rows above it.
template <class T, int Chunks>
KEL_INLINE void BackRows(const double* a, const std::int64_t* diag, int last, double* v) {
    constexpr int kLanesOf = static_cast<int>(sizeof(T) / sizeof(double));
    constexpr std::size_t kWidth = kLanesOf * Chunks;
    for (int i = last; i >= 1; --i) {
        const double* col = a + diag[i];
        const int n = static_cast<int>(diag[i + 1] - diag[i]) - 1;
        T x[Chunks], w;
        for (int q = 0; q < Chunks; ++q) LoadLanes(x[q], v + static_cast<std::size_t>(i) * kWidth + q * kLanesOf);
        // From the top of the column down: the pass reads the matrix backwards as one stream.
        for (int t = n; t >= 1; --t) {
            double* row = v + static_cast<std::size_t>(i - t) * kWidth;
            const double c = col[t];
#pragma GCC unroll 2
            for (int q = 0; q < Chunks; ++q) {
                LoadLanes(w, row + q * kLanesOf);
                w -= x[q] * c;
                StoreLanes(row + q * kLanesOf, w);
            }
        }
    }
}

// Rows of one vector, or of four or eight side by side.
template <bool Forward>
KEL_INLINE void SolveRows(const double* a, const std::int64_t* diag, int last, double* v, int width) {
    if (width == 1) {
        if (Forward) ForwardRows<double, 1>(a, diag, last, v);
        else BackRows<double, 1>(a, diag, last, v);
    } else if (width == 4) {
        if (Forward) ForwardRows<V4, 1>(a, diag, last, v);
        else BackRows<V4, 1>(a, diag, last, v);
    } else {
        if (Forward) ForwardRows<V4, 2>(a, diag, last, v);
        else BackRows<V4, 2>(a, diag, last, v);
    }
}

using SolveFn = void (*)(const double*, const std::int64_t*, int, double*, int);

template <bool Forward>
void SolvePortable(const double* a, const std::int64_t* diag, int last, double* v, int width) {
    SolveRows<Forward>(a, diag, last, v, width);
}

// Bound by memory; the wide registers serve it better, with the same operations as the
// portable build (no fused multiply-add), so that both give the same solutions.
#ifdef KEL_FUSED_BUILD
template <bool Forward>
__attribute__((target("avx2"))) void SolveWide(const double* a, const std::int64_t* diag, int last,
                                               double* v, int width) {
    SolveRows<Forward>(a, diag, last, v, width);
}
#endif

template <bool Forward>
SolveFn SolverFor() {
#ifdef KEL_FUSED_BUILD
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) return SolveWide<Forward>;
#endif
    return SolvePortable<Forward>;
}

// The vectors in groups of up to eight, each group in rows of one, four or eight lanes: in
// place where the vectors fill them, else through rows padded with zeros.
template <bool Forward>
void SolveInGroups(const CKelControl& m, double* v, int count) {
    const double* a = m.m_pMatrix.data();
    const std::int64_t* diag = m.m_pDiag.data();
    const int last = m.m_nLastEq;
    const std::size_t rows = static_cast<std::size_t>(last) + 1;
    const SolveFn solve = SolverFor<Forward>();
    if (count == 1 || count == 4 || count == 8) {
        solve(a, diag, last, v, count);
        return;
    }
    std::vector<double> padded;
    for (int first = 0; first < count; first += 8) {
        const int n = std::min(8, count - first), width = n == 1 ? 1 : n <= 4 ? 4 : 8;
        padded.assign(rows * width, 0.0);
        for (std::size_t e = 0; e < rows; ++e)
            std::copy(v + e * count + first, v + e * count + first + n, padded.data() + e * width);
        solve(a, diag, last, padded.data(), width);
        for (std::size_t e = 0; e < rows; ++e)
            std::copy(padded.data() + e * width, padded.data() + e * width + n, v + e * count + first);
    }
}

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
    SolveInGroups<true>(*this, v, count);
    for (int i = 0; i <= m_nLastEq; ++i) {
        const double d = a[diag[i]];
        if (IsZero(d)) continue;
        double* vi = v + static_cast<std::size_t>(i) * count;
        for (int j = 0; j < count; ++j) vi[j] /= d;
    }
}

void CKelControl::BackSubstituteMany(double* v, int count) {
    if (m_nLastEq < 1 || !MatrixFits() || count < 1) return;
    SolveInGroups<false>(*this, v, count);
}
