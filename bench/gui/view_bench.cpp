// The graphical view on a 100-bay, 100-storey frame (20,100 members, 10,201 joints) with
// joint and member numbers, the grid and the axes, in a 1920 x 1080 viewport: the frame drawn
// into the view's image after a change, and a repaint after a mouse move, which shows the
// image and draws the rubber band over it; then the frame calculated, with the moment diagram
// and every result value on; and the DXF export of the whole frame.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <string>
#include <vector>

#include "app/KelDoc.h"
#include "bench/gui/GuiApplication.h"
#include "bench/gui/LargeFrame.h"
#include "editor/KelView.h"
#include "editor/dxf/DxfCanvas.h"
#include "tests/common/CheckFixture.h"
#include "tests/common/TempHome.h"

namespace {

struct ViewOnFrame {
    CKelControl model;
    CKelDoc* doc = nullptr;
    CKelView* view = nullptr;

    ViewOnFrame() {
        kel::bench::EnsureGuiApplication();
        kel::bench::BuildLargeFrame(model);  // at its scale the whole frame across the viewport
        // The view and the document take the model from here while they are set up.
        CKelControl* const saved = g_pControl;
        g_pControl = &model;
        // Kept to the end of the process: the document writes its settings when destroyed.
        doc = new CKelDoc;
        doc->Switch(kel::kSwNumbers) = 3;
        doc->Switch(kel::kSwGrid) = 1;
        doc->Switch(kel::kSwMainLine) = 1;
        view = new CKelView;
        doc->AddView(view);
        view->show();
        doc->InitialUpdateViews();
        // The scroll bars come and go with the size: until the viewport is as wanted.
        for (int i = 0; i < 4 && view->viewport()->size() != QSize(1920, 1080); ++i) {
            view->resize(QSize(1920, 1080) + (view->size() - view->viewport()->size()));
            QApplication::processEvents();
        }
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        g_pControl = saved;
    }
};

ViewOnFrame& TheView() {
    // The settings of this run in a temporary folder, made before the document reads them.
    static kel::test::TempHome home;
    static ViewOnFrame* v = new ViewOnFrame;
    return *v;
}

// With repetitions: the fastest run, the one least disturbed by other work on the machine.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void Counters(benchmark::State& state, const ViewOnFrame& v) {
    state.counters["members"] = double(v.model.m_listElements.size());
    state.counters["joints"] = double(v.model.m_listJoints.size());
    state.counters["width"] = v.view->viewport()->width();
    state.counters["height"] = v.view->viewport()->height();
}

// What every edit causes: the frame drawn again into the view's image, and shown. The
// argument is the numbers switch: 3 both numbers (the case that counts), 0 none.
void BM_ViewFrameRedraw(benchmark::State& state) {
    ViewOnFrame& v = TheView();
    v.view->m_bySwitch[kel::kSwNumbers] = static_cast<unsigned char>(state.range(0));
    const int before = v.view->FrameRenderCount();
    for (auto _ : state) {
        v.view->InvalidateFrame();
        v.view->viewport()->repaint();
    }
    if (v.view->FrameRenderCount() - before != int(state.iterations()))
        state.SkipWithError("the frame was not drawn at every repaint");
    Counters(state, v);
}
BENCHMARK(BM_ViewFrameRedraw)
    ->Arg(3)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

// The frame drawn again at every iteration zoomed in to 1/100 on its middle; then back.
void RedrawZoomed(benchmark::State& state, ViewOnFrame& v) {
    v.view->SetScale(100);
    v.view->SetSheetScrollSizes(true);
    v.view->horizontalScrollBar()->setValue(v.view->horizontalScrollBar()->maximum() / 2);
    v.view->verticalScrollBar()->setValue(v.view->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    for (auto _ : state) {
        v.view->InvalidateFrame();
        v.view->viewport()->repaint();
    }
    Counters(state, v);
    v.view->SetScale(v.model.m_nScale);
    v.view->SetSheetScrollSizes(true);
    v.view->horizontalScrollBar()->setValue(0);
    v.view->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
}

// Zoomed in to 1/100 in the middle of the frame: what lies outside the viewport is left out.
void BM_ViewFrameRedrawZoomed(benchmark::State& state) {
    ViewOnFrame& v = TheView();
    v.view->m_bySwitch[kel::kSwNumbers] = 3;
    RedrawZoomed(state, v);
}
BENCHMARK(BM_ViewFrameRedrawZoomed)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

// A mouse move with a member being drawn: the band moves, the frame comes from the image.
void BM_ViewMouseMoveRepaint(benchmark::State& state) {
    ViewOnFrame& v = TheView();
    v.view->m_bySwitch[kel::kSwNumbers] = 3;
    v.view->viewport()->repaint();
    const int before = v.view->FrameRenderCount();
    CKelView::OverlayStyle band;
    band.pen = kel::Pen{kel::PenStyle::solid, 1, 0x808080};
    band.rop = kel::RasterOp::xorPen;
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % 4000;
        v.view->ClearOverlay();
        v.view->DrawScreenLine({100, -300}, {x, -2000}, band);
        v.view->viewport()->repaint();
    }
    if (v.view->FrameRenderCount() != before) state.SkipWithError("the frame was drawn again");
    Counters(state, v);
}
BENCHMARK(BM_ViewMouseMoveRepaint)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

// The frame calculated (once; case G shown) with the moment diagram, the displacement and
// stress values and the deformation angles on, or back to the frame alone.
void ShowResults(ViewOnFrame& v, bool on) {
    static bool calculated = false;
    if (!calculated) {
        CKelControl* const saved = g_pControl;
        g_pControl = &v.model;
        kel::test::AddMaterial(v.model, "SN400", 235.0, 215.0);
        v.model.m_listLongComb.Emplace("G", 0, 0.0);
        v.model.m_listShortComb.Emplace("G+K", 0, 0.0);
        v.model.Calculate();
        g_pControl = saved;
        calculated = true;
    }
    unsigned char* sw = v.view->m_bySwitch;
    sw[kel::kSwFigure] = on ? 2 : 0;
    sw[kel::kSwDispValue] = sw[kel::kSwStressValue] = on ? 7 : 0;
    sw[kel::kSwShowDefAngle] = on ? 1 : 0;
    sw[kel::kSwNumbers] = 3;
}

// The whole frame with its results: the values would only cover each other at this scale
// and are left out on the screen; the diagram is drawn.
void BM_ViewResultsRedraw(benchmark::State& state) {
    ViewOnFrame& v = TheView();
    ShowResults(v, true);
    if (v.model.GetCalcStatus() != 1) state.SkipWithError("the calculation did not complete");
    for (auto _ : state) {
        v.view->InvalidateFrame();
        v.view->viewport()->repaint();
    }
    ShowResults(v, false);
    Counters(state, v);
}
BENCHMARK(BM_ViewResultsRedraw)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// Zoomed in to 1/100 on the middle: the values of some hundred members and joints written.
void BM_ViewResultsRedrawZoomed(benchmark::State& state) {
    ViewOnFrame& v = TheView();
    ShowResults(v, true);
    RedrawZoomed(state, v);
    ShowResults(v, false);
}
BENCHMARK(BM_ViewResultsRedrawZoomed)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// The DXF export of the whole frame with both numbers, as the command writes it: every
// member, joint dot, support and number through the DXF canvas, measured in the screen's
// fonts, into a file put in place at the end.
void BM_ViewDxfExport(benchmark::State& state) {
    ViewOnFrame& v = TheView();
    v.view->m_bySwitch[kel::kSwNumbers] = 3;
    const std::string path = "/tmp/kelmora-bench-view-" + std::to_string(::getpid()) + ".dxf";
    for (auto _ : state)
        if (!kel::ExportDrawingDxf(*v.view, v.view->DrawSettings(), v.view->Measurer(), path))
            state.SkipWithError("the file could not be written");
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) state.counters["bytes"] = double(st.st_size);
    ::unlink(path.c_str());
    Counters(state, v);
}
BENCHMARK(BM_ViewDxfExport)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Fastest);

}  // namespace
