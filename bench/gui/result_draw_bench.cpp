// The calculated 100-bay, 100-storey frame (20,100 members, 10,201 joints) with the moment
// diagram and every result value on (displacements, member-end forces, deformation angles),
// drawn into a 1920 x 1080 screen image through the Qt canvas: the whole frame at 1/1200,
// and zoomed in to 1/100 on its middle. The recording canvas gives the drawing's own cost.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/gui/ScreenImage.h"
#include "editor/canvas/Primitives.h"
#include "editor/canvas/RecordingCanvas.h"
#include "editor/draw/DrawGroups.h"
#include "editor/geometry/ViewTransform.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "tests/common/CheckFixture.h"
#include "tests/common/GridFrame.h"

namespace {

constexpr double kK = 96.0 / 254;

struct Frame {
    CKelControl model;
    kel::CViewTransform transform{&model};
    kel::CKelViewCore view{&model};
    kel::DocDrawSettings doc;

    Frame() {
        ResetGlobals();
        g_pControl = &model;
        kel::test::GridFrameOptions o;
        o.bays = 100;
        o.storeys = 100;
        kel::test::BuildGridFrame(model, o);  // 600 m by 350 m
        kel::test::AddMaterial(model, "SN400", 235.0, 215.0);
        model.m_listLongComb.Emplace("G", 0, 0.0);
        model.m_listShortComb.Emplace("G+K", 0, 0.0);
        if (model.Calculate() != 0) std::abort();
        model.m_sizeOrigin = {10000, 10000};
        model.m_sizeArea = {620000, 370000};
        doc.stressFont.lfHeight = -13;  // 10 points
        doc.stressFont.SetFaceName(CP932("ＭＳ 明朝"));
        doc.colours[2] = 0x80;
        view.m_nCategory = 0;  // case G
        view.m_bySwitch[kel::kSwFigure] = 2;
        view.m_bySwitch[kel::kSwDispValue] = 7;
        view.m_bySwitch[kel::kSwStressValue] = 7;
        view.m_bySwitch[kel::kSwShowDefAngle] = 1;
    }
    // The whole frame across the image, or 1/100 on the frame's middle.
    void Whole() {
        transform.SetScale(1200);
        transform.SetDevice(kK, kK, 0, 0);
    }
    void Zoomed() {
        transform.SetScale(100);
        const kel::CPointD centre = transform.WorldToLogD(300000, 175000);
        transform.SetDevice(kK, kK, centre.x - 960 / kK, centre.y + 540 / kK);
    }
};

Frame& TheFrame() {
    static Frame* f = new Frame;  // left to the end of the process
    return *f;
}

// The members as lines, then the result groups with the value font, as the drawing order
// draws them.
void DrawFrameWithResults(kel::Canvas& dc, Frame& f) {
    const kel::CViewTransform& t = dc.Transform();
    dc.SelectPen(kel::Pen{kel::PenStyle::solid, 1, 0xFF0000});
    dc.SelectBrush(kel::Brush::hollow);
    for (const CKelElement* e : f.model.m_listElements) {
        const CKelJoint* a = e->GetJoint(0);
        const CKelJoint* b = e->GetJoint(1);
        kel::DrawLine(dc, t.WorldToLogD(a->m_dCoord[0], a->m_dCoord[1]),
                      t.WorldToLogD(b->m_dCoord[0], b->m_dCoord[1]));
    }
    dc.SetBkMode(kel::BkMode::transparent);
    dc.SetRasterOp(kel::RasterOp::maskPen);
    kel::LogFont font = f.doc.stressFont;
    font.lfHeight = kel::FontHeightToLogical(font.lfHeight);
    dc.SelectFont(font);
    kel::DrawCheckResultGroup(dc, f.view, f.doc);
    kel::DrawResultGroup(dc, f.view, f.doc);
}

void QtRedraw(benchmark::State& state, bool zoomed) {
    Frame& f = TheFrame();
    zoomed ? f.Zoomed() : f.Whole();
    kel::bench::RedrawScreenImage(state, f.transform, [&f](kel::Canvas& dc) { DrawFrameWithResults(dc, f); });
}

void BM_ResultsFullRedraw(benchmark::State& state) { QtRedraw(state, false); }
BENCHMARK(BM_ResultsFullRedraw)->Unit(benchmark::kMillisecond);

void BM_ResultsZoomedRedraw(benchmark::State& state) { QtRedraw(state, true); }
BENCHMARK(BM_ResultsZoomedRedraw)->Unit(benchmark::kMillisecond);

// Every text and line recorded, nothing culled (a printer or a file draws them all).
void BM_ResultsRecorded(benchmark::State& state) {
    Frame& f = TheFrame();
    f.Whole();
    kel::FixedFontMeasurer measurer;
    std::size_t records = 0;
    for (auto _ : state) {
        kel::RecordingCanvas dc(f.transform, measurer);
        DrawFrameWithResults(dc, f);
        records = dc.records.size();
    }
    state.counters["records"] = double(records);
}
BENCHMARK(BM_ResultsRecorded)->Unit(benchmark::kMillisecond);

}  // namespace
