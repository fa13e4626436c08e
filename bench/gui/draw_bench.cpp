// Drawing a 100-bay, 100-storey frame (20,100 members, 10,201 joints) through the canvas:
// into a 1920 x 1080 image through the Qt canvas, and through the recording canvas.
#include <benchmark/benchmark.h>

#include "bench/gui/ScreenImage.h"
#include "editor/canvas/Primitives.h"
#include "editor/canvas/RecordingCanvas.h"
#include "editor/geometry/ViewTransform.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "tests/common/GridFrame.h"

namespace {

struct Frame {
    CKelControl model;
    kel::CViewTransform transform{&model};

    Frame() {
        ResetGlobals();
        kel::test::GridFrameOptions o;
        o.bays = 100;
        o.storeys = 100;
        kel::test::BuildGridFrame(model, o);  // 600 m by 350 m
        model.m_sizeOrigin = {10000, 10000};
        model.m_sizeArea = {620000, 370000};
        // The whole frame across 1920 pixels.
        transform.SetScale(1200);
        transform.SetDevice(96.0 / 254, 96.0 / 254, 0, 0);
    }
};

Frame& TheFrame() {
    static Frame f;
    return f;
}

// Members as lines, joints as filled dots, as the frame drawing does.
void DrawMembersAndJoints(kel::Canvas& dc, const CKelControl& m) {
    const kel::CViewTransform& t = dc.Transform();
    dc.SelectPen(kel::Pen{kel::PenStyle::solid, 1, 0xFF0000});
    dc.SelectBrush(kel::Brush::hollow);
    for (const CKelElement* e : m.m_listElements) {
        const CKelJoint* a = e->GetJoint(0);
        const CKelJoint* b = e->GetJoint(1);
        kel::DrawLine(dc, t.WorldToLogD(a->m_dCoord[0], a->m_dCoord[1]),
                      t.WorldToLogD(b->m_dCoord[0], b->m_dCoord[1]));
    }
    dc.SelectBrush(kel::Brush::black);
    for (const CKelJoint* j : m.m_listJoints) {
        kel::CRectD dot{-5, -5, 5, 5};
        dot.Offset(t.WorldToLogD(j->m_dCoord[0], j->m_dCoord[1]));
        kel::DrawCircle(dc, dot);
    }
    dc.SelectBrush(kel::Brush::hollow);
}

void BM_QtCanvasFrame(benchmark::State& state) {
    Frame& f = TheFrame();
    kel::bench::RedrawScreenImage(state, f.transform, [&f](kel::Canvas& dc) { DrawMembersAndJoints(dc, f.model); });
    state.counters["members"] = double(f.model.m_listElements.size());
    state.counters["joints"] = double(f.model.m_listJoints.size());
}
BENCHMARK(BM_QtCanvasFrame)->Unit(benchmark::kMillisecond);

void BM_RecordingCanvasFrame(benchmark::State& state) {
    Frame& f = TheFrame();
    kel::FixedFontMeasurer measurer;
    for (auto _ : state) {
        kel::RecordingCanvas dc(f.transform, measurer);
        DrawMembersAndJoints(dc, f.model);
        benchmark::DoNotOptimize(dc.records.data());
    }
}
BENCHMARK(BM_RecordingCanvasFrame)->Unit(benchmark::kMillisecond);

}  // namespace
