// Start-up and quitting of the program offscreen, with its settings in a folder of their own:
// quitting writes the window placement, the document's settings and the recent files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "app/KelApp.h"
#include "bench/gui/GuiApplication.h"
#include "model/Globals.h"

namespace {

// The settings, the program folder and the defaults file in a folder of the benchmark's own.
void UseOwnHome() {
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    kel::bench::EnsureGuiApplication();
}

void BM_StartUp(benchmark::State& state) {
    UseOwnHome();
    for (auto _ : state) {
        ResetGlobals();
        auto app = std::make_unique<CKelApp>();
        if (!app->InitInstance({})) state.SkipWithError("no start");
        state.PauseTiming();
        app->ExitInstance();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Quit(benchmark::State& state) {
    UseOwnHome();
    for (auto _ : state) {
        state.PauseTiming();
        ResetGlobals();
        auto app = std::make_unique<CKelApp>();
        if (!app->InitInstance({})) state.SkipWithError("no start");
        QApplication::processEvents();
        state.ResumeTiming();
        app->ExitInstance();
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Quit)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
