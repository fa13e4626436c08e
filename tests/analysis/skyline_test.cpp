// Skyline LDL' against dense elimination.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "analysis/WorkTables.h"
#include "model/KelControl.h"

namespace {

using Dense = std::vector<std::vector<double>>;

// Loads a symmetric matrix into the work tables with the given column heights; entries outside
// the profile must be zero in `a`.
void Load(CKelControl& m, const Dense& a, const std::vector<int>& heights) {
    const int n = static_cast<int>(a.size());
    m.m_nLastEq = n - 1;
    m.m_pDiag.assign(n + 1, 0);
    std::int64_t next = 0;
    for (int c = 0; c < n; ++c) {
        // A column is stored from its diagonal upwards, so entry (r, c) lies at the column start
        // plus c - r. With heights 1, 2, 3 the starts are 0, 1, 3 and entry (0, 2) is term 5. A
        // height counts the diagonal and must lie between 1 and c + 1.
        m.m_pDiag[c] = next;
        next += heights[c];
    }
    m.m_pDiag[n] = next;
    // An empty system gets the same size of 1 that numbering gives when everything is fixed.
    if (n == 0) m.m_pDiag[0] = 1;
    m.m_nMatrixSize = n == 0 ? 1 : next;
    m.m_pMatrix.assign(m.m_nMatrixSize + 1, 0.0);
    for (int c = 0; c < n; ++c)
        for (int r = c - heights[c] + 1; r <= c; ++r) m.m_pMatrix[m.m_pDiag[c] + c - r] = a[r][c];
}

// Gaussian elimination with partial pivoting.
std::vector<double> DenseSolve(Dense a, std::vector<double> b) {
    // Both arguments are copies, so the elimination can overwrite them while the caller keeps the
    // originals for further right-hand sides.
    const int n = static_cast<int>(a.size());
    for (int col = 0; col < n; ++col) {
        int p = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[p][col])) p = r;
        std::swap(a[p], a[col]);
        std::swap(b[p], b[col]);
        for (int r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            for (int c = col; c < n; ++c) a[r][c] -= f * a[col][c];
            b[r] -= f * b[col];
        }
    }
    std::vector<double> x(n);
    // Runs from the last row up, because each row needs the unknowns to its right already solved.
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int c = r + 1; c < n; ++c) s -= a[r][c] * x[c];
        x[r] = s / a[r][r];
    }
    return x;
}

// Needs r <= c, as only the upper half is stored. Above the top of a column the entry is zero by
// definition. After factorising, the diagonal holds D and the terms above it hold L'.
double Entry(const CKelControl& m, int r, int c) {
    const std::int64_t h = m.m_pDiag[c + 1] - m.m_pDiag[c];
    return c - r < h ? m.m_pMatrix[m.m_pDiag[c] + c - r] : 0.0;
}

// The matrix must already be factorised. The load vector is overwritten by the solution while the
// factors stay, so one factorisation serves many calls.
std::vector<double> Solve(CKelControl& m, const std::vector<double>& b) {
    m.m_pVector = b;
    m.ForwardAndScale();
    m.BackSubstitute();
    return m.m_pVector;
}

// Runs a test body with the build the processor picks and with the portable one.
class SkylineBuilds : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { kel::g_bPortableFactorization = GetParam(); }
    // The switch is global, so it is put back for the tests that do not choose a build.
    void TearDown() override { kel::g_bPortableFactorization = false; }
};

INSTANTIATE_TEST_SUITE_P(Skyline, SkylineBuilds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portable" : "Native"; });

TEST_P(SkylineBuilds, RandomProfilesMatchADenseSolve) {
    // A fixed seed repeats the same matrices on every run, so a failure can be reproduced.
    std::mt19937 rng(20240506);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (int n : {1, 2, 3, 7, 40, 150, 300}) {
        for (int trial = 0; trial < 4; ++trial) {
            // Heights: full, banded, or random with many short columns.
            std::vector<int> h(n);
            // The random heights stay within 1 to c + 1, and the factor of 0 or 1 at the end cuts
            // about a third of the columns down to their diagonal.
            for (int c = 0; c < n; ++c) {
                if (trial == 0) h[c] = c + 1;
                else if (trial == 1) h[c] = std::min(c + 1, 5);
                else h[c] = 1 + static_cast<int>(rng() % (c + 1)) * (rng() % 3 != 0);
            }
            Dense a(n, std::vector<double>(n, 0.0));
            for (int c = 0; c < n; ++c)
                for (int r = c - h[c] + 1; r < c; ++r) a[r][c] = a[c][r] = value(rng);
            // The diagonal is still zero while its row is summed, so s is 1 plus the absolute
            // values beside it. The random factor lies between 0.5 and 1.5, which keeps the
            // diagonal positive but spreads its weight against the rest of the row.
            for (int r = 0; r < n; ++r) {
                double s = 1.0;
                for (int c = 0; c < n; ++c) s += std::fabs(a[r][c]);
                a[r][r] = s * (1.0 + 0.5 * value(rng) * value(rng));
            }
            CKelControl m;
            Load(m, a, h);
            m.Factorize();

            // L D L' gives back the matrix, with nothing outside the profile.
            double worst = 0.0;
            for (int r = 0; r < n; ++r) {
                for (int c = r; c < n; ++c) {
                    // The term for k = r is taken apart from the sum because the unit diagonal of
                    // L is not stored; its place holds D. For the matrix 4, 2 / 2, 5 the factors
                    // are D = 4, 4 and L' = 0.5, and entry (1, 1) comes back as 4 + 0.5 * 4 * 0.5
                    // = 5.
                    double s = Entry(m, r, r) * (r == c ? 1.0 : Entry(m, r, c));
                    for (int k = 0; k < r; ++k)
                        s += Entry(m, k, r) * Entry(m, k, k) * Entry(m, k, c);
                    worst = std::max(worst, std::fabs(s - a[r][c]));
                }
            }
            EXPECT_LT(worst, 1e-12 * n) << n << " / " << trial;

            for (int rhs = 0; rhs < 3; ++rhs) {
                std::vector<double> b(n);
                for (double& v : b) v = value(rng) * 100.0;
                const std::vector<double> want = DenseSolve(a, b);
                const std::vector<double> got = Solve(m, b);
                for (int i = 0; i < n; ++i)
                    ASSERT_NEAR(got[i], want[i], 1e-11 * (1.0 + std::fabs(want[i])))
                        << n << " / " << trial << " at " << i;
            }

            // Vectors solved together, more than one group of eight, each exactly as alone.
            const int count = 11;
            std::vector<double> many(static_cast<std::size_t>(n) * count);
            std::vector<std::vector<double>> alone;
            for (int j = 0; j < count; ++j) {
                std::vector<double> b(n);
                for (double& v : b) v = value(rng) * 100.0;
                // The vectors are interleaved: the values of all eleven for one equation lie side
                // by side. Value i of vector j is at i * count + j, so equation 2 of vector 4 is
                // at 26.
                for (int i = 0; i < n; ++i) many[static_cast<std::size_t>(i) * count + j] = b[i];
                alone.push_back(Solve(m, b));
            }
            // Both steps work in place on the whole block. The comparison after them is exact, so
            // the grouped code must round just as the single solve does.
            m.ForwardAndScaleMany(many.data(), count);
            m.BackSubstituteMany(many.data(), count);
            for (int j = 0; j < count; ++j)
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(many[static_cast<std::size_t>(i) * count + j], alone[j][i])
                        << n << " / " << trial << " vector " << j << " at " << i;
        }
    }
}

TEST(Skyline, NoEquationAndOneEquation) {
    CKelControl m;
    Load(m, {}, {});
    // With no equation, the value 7 must survive all three steps.
    m.m_pVector = {7.0};
    m.Factorize();
    m.ForwardAndScale();
    m.BackSubstitute();
    EXPECT_EQ(m.m_pVector, std::vector<double>{7.0});

    Load(m, {{4.0}}, {1});
    m.Factorize();
    // A first column has nothing above it to reduce by, so its pivot is the entry itself, and 6 /
    // 4 gives 1.5 exactly.
    EXPECT_EQ(m.m_pMatrix[0], 4.0);
    EXPECT_EQ(Solve(m, {6.0}), std::vector<double>{1.5});
}

TEST(Skyline, DiagonalWithAZeroEntryLeavesItsLoad) {
    CKelControl m;
    Load(m, {{2, 0, 0}, {0, 0, 0}, {0, 0, 4}}, {1, 1, 1});
    m.Factorize();
    // The middle equation has a zero pivot, so its load of 5 is passed through undivided, while
    // the others give 1 / 2 and 8 / 4.
    EXPECT_EQ(Solve(m, {1.0, 5.0, 8.0}), (std::vector<double>{0.5, 5.0, 2.0}));
}

TEST_P(SkylineBuilds, NegligiblePivotsArePassedOver) {
    // Equation 1 is a rotation that nothing stiffens: the others solve as if it were absent.
    CKelControl m;
    const Dense a = {{4, 0, 1, 0.5}, {0, 0, 0, 0}, {1, 0, 5, 2}, {0.5, 0, 2, 6}};
    // Full heights store the zeros of equation 1 as terms of the profile, so the factorisation
    // does meet them.
    Load(m, a, {1, 2, 3, 4});
    m.Factorize();
    EXPECT_EQ(Entry(m, 1, 1), 0.0);
    const std::vector<double> got = Solve(m, {1.0, 3.0, 2.0, -1.0});
    // The reference leaves out row and column 1 and its load of 3. Its unknowns 1 and 2 therefore
    // match 2 and 3 of the full system.
    const std::vector<double> want = DenseSolve({{4, 1, 0.5}, {1, 5, 2}, {0.5, 2, 6}}, {1.0, 2.0, -1.0});
    EXPECT_NEAR(got[0], want[0], 1e-14);
    EXPECT_EQ(got[1], 3.0);
    EXPECT_NEAR(got[2], want[1], 1e-14);
    EXPECT_NEAR(got[3], want[2], 1e-14);

    // A pivot that vanishes on the way keeps its reduced entry and does not reduce later pivots.
    Load(m, {{1, 1, 1}, {1, 1, 2}, {1, 2, 5}}, {1, 2, 3});
    m.Factorize();
    EXPECT_EQ(Entry(m, 0, 1), 1.0);
    // The pivot is 1 - 1 * 1 = 0.
    EXPECT_EQ(Entry(m, 1, 1), 0.0);
    EXPECT_EQ(Entry(m, 0, 2), 1.0);
    // Reduced by the first equation to 2 - 1 * 1 = 1, then left undivided because its pivot is
    // zero.
    EXPECT_EQ(Entry(m, 1, 2), 1.0);
    // Only the first equation reduces this pivot: 5 - 1 * 1 = 4.
    EXPECT_EQ(Entry(m, 2, 2), 4.0);
}

}  // namespace

namespace {

// A large profile of ragged columns, diagonally dominant, straight into the work tables.
void LoadRandomProfile(CKelControl& m, int n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> height(1, 180), spike(0, 40);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    m.m_nLastEq = n - 1;
    m.m_pDiag.assign(n + 1, 0);
    std::int64_t next = 0;
    std::vector<int> h(n);
    for (int c = 0; c < n; ++c) {
        // About one column in 41 is a spike of 600 terms, the rest have at most 180, and none
        // reaches above row 0. Long columns among short ones make the work per column uneven.
        h[c] = std::min(c + 1, spike(random) == 0 ? 600 : height(random));
        m.m_pDiag[c] = next;
        next += h[c];
    }
    m.m_pDiag[n] = next;
    m.m_nMatrixSize = next;
    m.m_pMatrix.assign(next + 1, 0.0);
    std::vector<double> rowSum(n, 0.0);
    for (int c = 0; c < n; ++c)
        for (int d = 1; d < h[c]; ++d) {
            const double v = value(random);
            m.m_pMatrix[m.m_pDiag[c] + d] = v;
            // The term stands for both (c - d, c) and its mirror image, so it counts towards two
            // rows.
            rowSum[c] += std::fabs(v);
            rowSum[c - d] += std::fabs(v);
        }
    // Written last, since later columns still add to the sums of earlier rows. Each diagonal
    // exceeds the sum beside it by 1, which makes the matrix positive definite, so no pivot can
    // vanish.
    for (int c = 0; c < n; ++c) m.m_pMatrix[m.m_pDiag[c]] = rowSum[c] + 1.0;
}

TEST_P(SkylineBuilds, AnyNumberOfThreadsGivesTheSameFactorisation) {
    CKelControl m;
    LoadRandomProfile(m, 9000, 7);
    // Factorising overwrites the matrix, so each run below starts again from this copy.
    const std::vector<double> assembled = m.m_pMatrix;
    kel::g_nFactorizationThreads = 1;
    m.Factorize();
    const std::vector<double> alone = m.m_pMatrix;
    for (int threads : {2, 3, 5, 8}) {
        m.m_pMatrix = assembled;
        kel::g_nFactorizationThreads = threads;
        m.Factorize();
        // Bit for bit: every entry the same operations in the same order.
        EXPECT_TRUE(m.m_pMatrix == alone) << threads << " threads";
    }
    // Reset before the ASSERT at the end, which could otherwise leave the setting to later tests.
    kel::g_nFactorizationThreads = 0;
    // And it is a factorisation: a known solution comes back.
    std::vector<double> x(9000), b(9000, 0.0);
    for (int i = 0; i < 9000; ++i) x[i] = std::sin(0.01 * i);
    CKelControl k;
    // The first matrix now holds factors. The same size and seed build the assembled values again
    // for the product below.
    LoadRandomProfile(k, 9000, 7);
    for (int c = 0; c < 9000; ++c)
        for (int r = c - static_cast<int>(k.m_pDiag[c + 1] - k.m_pDiag[c]) + 1; r <= c; ++r) {
            const double v = k.m_pMatrix[k.m_pDiag[c] + c - r];
            b[r] += v * x[c];
            // Only the upper half is stored, so a term off the diagonal also acts through its
            // mirror image. The diagonal must count once only.
            if (r != c) b[c] += v * x[r];
        }
    // The factors used here are those of the last run, with eight threads.
    const std::vector<double> got = Solve(m, b);
    for (int i = 0; i < 9000; ++i) ASSERT_NEAR(got[i], x[i], 1e-9) << i;
}

}  // namespace
