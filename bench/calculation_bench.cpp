// The whole calculation, from validation to the combinations and the member checks, of a
// 100-bay, 100-storey frame with five load cases: normally, with supports per load case, and
// with tension-only braces.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "analysis/WorkTables.h"
#include "bench/LargeFrame.h"

namespace {

using kel::bench::Variant;

void BM_Calculation(benchmark::State& state) {
    const Variant v = static_cast<Variant>(state.range(0));
    kel::g_nFactorizationThreads = static_cast<int>(state.range(1));
    std::size_t messages = 0, excluded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CKelControl> m = kel::bench::BuildLargeFrame(v);
        state.ResumeTiming();
        const int result = v == Variant::tensionOnly ? m->CalculateTensionOnly() : m->Calculate();
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        if (result != 0 || m->m_nCalcStatus != 1 || !m->m_bChecked) state.SkipWithError("calculation failed");
        messages = m->m_arrMessages.size();
        excluded = 0;
        for (const CKelElement* e : m->m_listElements)
            for (const CElementStress* r : e->m_listCaseStress) excluded += r->m_bExcluded ? 1 : 0;
        m.reset();
        state.ResumeTiming();
    }
    state.counters["messages"] = static_cast<double>(messages);
    state.counters["excluded"] = static_cast<double>(excluded);
    kel::g_nFactorizationThreads = 0;
}

BENCHMARK(BM_Calculation)
    ->ArgNames({"variant", "threads"})  // 0 normal, 1 supports per case, 2 tension-only braces
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Args({2, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Peak resident memory of a calculation of a bays x storeys frame (normal run), in a child
// process of its own so that nothing else of the benchmark counts; also what stays resident
// once the calculation has ended.
void BM_CalculationMemory(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    double peakMB = 0.0, afterMB = 0.0;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            kel::g_nFactorizationThreads = 1;
            std::unique_ptr<CKelControl> m = kel::bench::BuildLargeFrame(Variant::normal, size, size);
            const int result = m->Calculate();
            long pages = 0, resident = 0;
            if (FILE* f = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
                std::fclose(f);
            }
            const double mb = result == 0 ? resident * (sysconf(_SC_PAGESIZE) / 1048576.0) : -1.0;
            if (write(fds[1], &mb, sizeof mb) != sizeof mb) _exit(2);
            _exit(result == 0 ? 0 : 1);
        }
        close(fds[1]);
        double mb = -1.0;
        if (read(fds[0], &mb, sizeof mb) != sizeof mb) mb = -1.0;
        close(fds[0]);
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || mb < 0) {
            state.SkipWithError("calculation failed");
            return;
        }
        peakMB = usage.ru_maxrss / 1024.0;
        afterMB = mb;
    }
    state.counters["peakMB"] = peakMB;
    state.counters["afterMB"] = afterMB;
}

BENCHMARK(BM_CalculationMemory)->ArgName("size")->Arg(100)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
