// Limits of the analysis work tables.
#pragma once

#include <cstdint>

class CKelControl;

namespace kel {

// Skyline terms above which AllocMatrix refuses, as it does when the allocation fails. No limit
// of its own by default; tests lower it to reach the refusal.
extern std::int64_t g_nMatrixTermLimit;

// Tests set it to run the portable factorisation where the processor would take the build for
// AVX2 and fused multiply-add.
extern bool g_bPortableFactorization;

// Threads of the factorisation of a large matrix and of the steps that work object by object
// (combinations, member checks) on a large model; 0: as many as the processor has, up to
// four. The results are the same for any number.
extern int g_nFactorizationThreads;

// That setting as a number of threads, 1 to 64.
int ThreadSetting();

// The error line of a work table that cannot be allocated.
void AddOutOfMemoryMessage(CKelControl& model);

}  // namespace kel
