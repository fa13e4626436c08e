// Saving and loading the document of the calculated 100-bay, 100-storey frame: the whole file
// written through the temporary-and-rename path, and read back with the steps after reading
// (combinations and checks rebuilt).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/LargeFrame.h"
#include "model/DocumentFile.h"
#include "tests/common/TempDir.h"

namespace {

using kel::bench::Variant;

// Times saving and loading one calculated frame. Frame builds, calculates and writes it on first
// use, so the load does not depend on the save benchmark having run. Saving then writes to that
// same path on each pass. The temporary folder is held by the static SavedFrame and so lasts as
// long as the model.
struct SavedFrame {
    std::unique_ptr<CKelControl> model;
    kel::test::TempDir dir;
    std::string path;
    std::size_t bytes = 0;
};

SavedFrame& Frame() {
    static SavedFrame f;
    if (!f.model) {
        f.model = kel::bench::BuildLargeFrame(Variant::normal);
        f.model->Calculate();
        f.path = f.dir.Path() + "/frame.kel";
        kel::WriteDocumentFile(f.path, *f.model, nullptr);
        // The bytes are made once more in memory only to learn their number, for the MB counters.
        std::string bytes;
        kel::MakeDocumentBytes(*f.model, &bytes, nullptr);
        f.bytes = bytes.size();
    }
    return f;
}

void BM_SaveDocument(benchmark::State& state) {
    SavedFrame& f = Frame();
    for (auto _ : state) {
        if (!kel::WriteDocumentFile(f.path, *f.model, nullptr)) state.SkipWithError("not written");
    }
    state.counters["MB"] = f.bytes / 1048576.0;
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_LoadDocument(benchmark::State& state) {
    SavedFrame& f = Frame();
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<CKelControl>();
        state.ResumeTiming();
        if (kel::ReadDocumentFile(f.path, *m, nullptr) != kel::ReadResult::ok) state.SkipWithError("not read");
        // Freeing a model of this size, like making the empty one, is kept out of the loading
        // time.
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = f.bytes / 1048576.0;
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

}  // namespace
