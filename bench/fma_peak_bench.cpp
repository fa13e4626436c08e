// The multiply-add peak of one core, the yardstick of the factorisation's rate: independent
// fused multiply-adds on four-lane registers, as many chains as keep both units busy.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

typedef double V4 __attribute__((vector_size(32)));

constexpr int kChains = 12;
constexpr std::int64_t kSteps = 1 << 22;

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target("avx2,fma"))) double FusedChains(double seed) {
    V4 acc[kChains];
    for (int c = 0; c < kChains; ++c) acc[c] = V4{seed + c, seed - c, seed * c, seed};
    const V4 x = {0.999999, 0.999998, 0.999997, 0.999996};
    const V4 y = {1e-7, 2e-7, 3e-7, 4e-7};
    for (std::int64_t s = 0; s < kSteps; ++s) {
        // Unrolled, so that every chain stays in its register.
#pragma GCC unroll 16
        for (int c = 0; c < kChains; ++c) acc[c] = __builtin_ia32_vfmaddpd256(acc[c], x, y);
    }
    double sum = 0.0;
    for (int c = 0; c < kChains; ++c)
        for (int k = 0; k < 4; ++k) sum += acc[c][k];
    return sum;
}

void BM_FmaPeak(benchmark::State& state) {
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma")) {
        state.SkipWithError("no AVX2 and FMA");
        return;
    }
    double seed = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FusedChains(seed));
        seed += 1.0;
    }
    state.counters["madd/s"] = benchmark::Counter(
        static_cast<double>(kSteps) * kChains * 4 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FmaPeak)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
