// Assembly and skyline factorisation of regular grid frames.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "analysis/WorkTables.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "tests/common/GridFrame.h"

namespace {

// Times the two heavy steps of the analysis, assembly and factorisation, on regular grid frames.
// FrameOf builds each shape on first use, before the timed loop starts, and both benchmarks then
// share that model and work on its tables. The matrix as first assembled is kept beside the model,
// so that a factorisation can start over from the same values. BM_Assembly numbers and assembles
// again on every pass, while BM_Factorize only puts the copy back.
struct Frame {
    std::unique_ptr<CKelControl> model;
    std::vector<double> assembled;
    std::int64_t multiplyAdds = 0;
};

// Inner-product terms of the factorisation for the profile in the work tables.
std::int64_t CountMultiplyAdds(const CKelControl& m) {
    const std::int64_t* d = m.m_pDiag.data();
    // Column c holds d[c + 1] - d[c] terms ending at its diagonal, so d needs one entry past the
    // last equation. With d = {0, 1, 3, 6}, first(2) = 2 - 3 + 1 = 0.
    auto first = [d](int c) { return c - static_cast<int>(d[c + 1] - d[c]) + 1; };
    std::int64_t n = 0;
    for (int i = 1; i <= m.m_nLastEq; ++i) {
        const int mi = first(i);
        // Term j of column i sums over the rows above j that both columns hold, so the later start
        // counts; j = mi would add nothing. Three full columns give 1 for i = 1 and 1 + 2 for i =
        // 2, 4 in all.
        for (int j = mi + 1; j < i; ++j) n += j - std::max(mi, first(j));
        n += i - mi;
    }
    return n;
}

void Number(CKelControl& m) {
    m.NumberJoints();
    m.AllocDofTables();
    m.AllocVector();
    m.ResetDofCodes();
    m.NumberAndProfile("");
}

void Assemble(CKelControl& m) {
    m.AllocMatrix();
    m.AssembleAll("");
    m.AddJointSprings("");
}

// One model per shape, built and assembled once.
Frame& FrameOf(int bays, int storeys, bool floorByFloor) {
    static std::map<std::tuple<int, int, bool>, Frame> frames;
    // A new key makes an entry whose null model triggers the build. Entries of a std::map do not
    // move, so references handed out earlier stay valid.
    Frame& f = frames[{bays, storeys, floorByFloor}];
    if (!f.model) {
        ResetGlobals();
        f.model = std::make_unique<CKelControl>();
        kel::test::GridFrameOptions o;
        o.bays = bays;
        o.storeys = storeys;
        o.floorByFloor = floorByFloor;
        kel::test::BuildGridFrame(*f.model, o);
        Number(*f.model);
        Assemble(*f.model);
        f.assembled = f.model->m_pMatrix;
        f.multiplyAdds = CountMultiplyAdds(*f.model);
    }
    return f;
}

void Describe(benchmark::State& state, const Frame& f) {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["equations"] = f.model->m_nLastEq + 1;
    state.counters["profile"] = static_cast<double>(f.model->m_nMatrixSize);
    state.counters["madds"] = static_cast<double>(f.multiplyAdds);
    // The process peak holds every frame built so far; the work tables are this frame's own.
    state.counters["peakMB"] = usage.ru_maxrss / 1024.0;
    const CKelControl& m = *f.model;
    const double work = m.m_pMatrix.capacity() * sizeof(double) + m.m_pVector.capacity() * sizeof(double) +
                        m.m_pDiag.capacity() * sizeof(std::int64_t) +
                        (m.m_pDofCode.capacity() + m.m_pJointIndex.capacity()) * sizeof(int);
    state.counters["workMB"] = work / (1024.0 * 1024.0);
}

void BM_Assembly(benchmark::State& state) {
    Frame& f = FrameOf(state.range(0), state.range(1), state.range(2) != 0);
    CKelControl& m = *f.model;
    for (auto _ : state) {
        // NumberJoints and the two allocations in Number are not repeated, so they stay out of the
        // timing.
        m.ResetDofCodes();
        m.NumberAndProfile("");
        Assemble(m);
        benchmark::DoNotOptimize(m.m_pMatrix.data());
    }
    Describe(state, f);
}

void BM_Factorize(benchmark::State& state) {
    Frame& f = FrameOf(state.range(0), state.range(1), state.range(2) != 0);
    CKelControl& m = *f.model;
    kel::g_nFactorizationThreads = state.range(3);
    for (auto _ : state) {
        state.PauseTiming();
        // Factorize works in m_pMatrix itself, so each pass needs the assembled values back,
        // untimed.
        m.m_pMatrix = f.assembled;
        state.ResumeTiming();
        m.Factorize();
        benchmark::DoNotOptimize(m.m_pMatrix.data());
    }
    Describe(state, f);
    state.counters["madd/s"] = benchmark::Counter(static_cast<double>(f.multiplyAdds) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
    // The setting is global and would carry over to whatever runs next.
    kel::g_nFactorizationThreads = 0;
}

// bays, storeys, numbered floor by floor (1) or column line by column line (0), and for the
// factorisation the threads (1: one core).
void Shapes(benchmark::internal::Benchmark* b) {
    for (auto [bays, storeys, floors] : {std::tuple{10, 10, 1}, {50, 50, 1}, {100, 100, 1}, {120, 120, 1},
                                         {10, 100, 1}, {10, 100, 0}, {100, 10, 1}, {100, 10, 0}})
        b->Args({bays, storeys, floors, 1});
    b->ArgNames({"bays", "storeys", "floors", "threads"})->Unit(benchmark::kMillisecond);
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
    for (int threads : {2, 4}) b->Args({100, 100, 1, threads});
    b->ArgNames({"bays", "storeys", "floors", "threads"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Assembly)->Apply(Shapes);
BENCHMARK(BM_Factorize)->Apply(Shapes)->Apply(ThreadCounts);

}  // namespace
