// The calculation command as the graphical view runs it on a 100-bay, 100-storey frame
// (20,100 members, 10,201 joints, load cases G and K, one long-term and two short-term
// combinations): the analysis, the checks, the report rebuilt and both views updated.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/KelApp.h"
#include "app/KelDoc.h"
#include "app/MainFrame.h"
#include "bench/gui/GuiApplication.h"
#include "editor/KelView.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "report/Report.h"
#include "tests/common/CheckFixture.h"
#include "tests/common/GridFrame.h"
#include "tests/common/TempHome.h"

namespace {

struct CalcView {
    std::unique_ptr<CKelApp> app;

    CalcView() {
        kel::bench::EnsureGuiApplication();
        app = std::make_unique<CKelApp>();
        if (!app->InitInstance({})) std::abort();
        CKelControl& m = *g_pControl;
        m.DeleteAll();
        kel::test::GridFrameOptions o;
        o.bays = 100;
        o.storeys = 100;
        kel::test::BuildGridFrame(m, o);
        kel::test::AddMaterial(m, "SN400", 235.0, 215.0);
        m.m_listLongComb.Emplace("G", 0, 0.0);
        m.m_listShortComb.Emplace("G+K", 0, 0.0);
        m.m_listShortComb.Emplace("G-K", 0, 0.0);
    }
    CKelView& View() { return *static_cast<CMainFrame*>(app->MainWindow())->KelView(); }
};

CalcView& TheView() {
    // The settings and the program folder of this run in a temporary folder, made before
    // the application reads them.
    static kel::test::TempHome home;
    // Left to the end of the process, as the application itself.
    static CalcView* view = new CalcView;
    return *view;
}

void BM_CalcCommandFromView(benchmark::State& state) {
    CalcView& v = TheView();
    for (auto _ : state) v.View().OnCalcNormal();
    if (g_pControl->GetCalcStatus() != 1) state.SkipWithError("the calculation did not complete");
    state.counters["members"] = double(g_pControl->m_listElements.size());
    state.counters["report lines"] = double(g_arrReportLines.size());
}
BENCHMARK(BM_CalcCommandFromView)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same model calculated and reported by the core alone: what the command adds is the
// difference.
void BM_CalcAndReportCore(benchmark::State& state) {
    CalcView& v = TheView();
    const CReportOptions options = v.app->Document()->GetReportOptions();
    for (auto _ : state) {
        g_pControl->Calculate();
        g_pControl->MakeReport(options);
    }
    state.counters["report lines"] = double(g_arrReportLines.size());
}
BENCHMARK(BM_CalcAndReportCore)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
