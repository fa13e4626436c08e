#include "analysis/ObjectRanges.h"

#include <algorithm>
#include <thread>

#include "analysis/WorkTables.h"

namespace kel {

namespace {

// Fewer objects than this per range and the threads cost more than they save.
constexpr std::size_t kObjectsPerRange = 256;

}  // namespace

int ThreadSetting() {
    int t = g_nFactorizationThreads;
    if (t <= 0) t = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    return std::max(1, std::min(t, 64));
}

int ObjectRanges(std::size_t count) {
    const std::size_t most = std::max<std::size_t>(1, count / kObjectsPerRange);
    return static_cast<int>(std::min<std::size_t>(ThreadSetting(), most));
}

}  // namespace kel
