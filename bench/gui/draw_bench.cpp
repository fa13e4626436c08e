// Drawing a 100-bay, 100-storey frame (20,100 members, 10,201 joints) through the canvas:
// into a 1920 x 1080 image through the Qt canvas and through the recording canvas, and its
// joint and member numbers alone.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/gui/GuiApplication.h"
#include "bench/gui/LargeFrame.h"
#include "editor/QtCanvas.h"
#include "editor/canvas/Primitives.h"
#include "editor/canvas/RecordingCanvas.h"
#include "editor/geometry/ViewTransform.h"

namespace {

// Times the drawing of one large frame, built on first use and shared by the three benchmarks. Two
// of them send the same members and joints through a Qt canvas and a recording canvas, which sets
// the cost of painting apart from that of the drawing calls; the third draws just the numbers. The
// transform is given the address of the model beside it, so the two are kept together in one
// static object.
struct Frame {
    CKelControl model;
    kel::CViewTransform transform{&model};

    Frame() {
        kel::bench::BuildLargeFrame(model);
        transform.SetScale(model.m_nScale);
        // 96 pixels to 254 logical units, about 0.378 pixels each: the 10-unit dot of a joint
        // comes to just under 4 pixels.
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
        // The square is set around the origin in logical units and then moved to the joint, so the
        // dot keeps its size whatever the drawing scale.
        kel::CRectD dot{-5, -5, 5, 5};
        dot.Offset(t.WorldToLogD(j->m_dCoord[0], j->m_dCoord[1]));
        kel::DrawCircle(dc, dot);
    }
    dc.SelectBrush(kel::Brush::hollow);
}

void BM_QtCanvasFrame(benchmark::State& state) {
    kel::bench::EnsureGuiApplication();
    Frame& f = TheFrame();
    kel::QtFontMeasurer measurer;
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        // Painter and canvas last one pass. The canvas is destroyed first, then the painter, which
        // has to let go of the image before the next fill.
        QPainter painter(&image);
        kel::QtCanvas dc(painter, f.transform, measurer, kel::QtCanvas::Target::screen);
        DrawMembersAndJoints(dc, f.model);
    }
    state.counters["members"] = double(f.model.m_listElements.size());
    state.counters["joints"] = double(f.model.m_listJoints.size());
}
BENCHMARK(BM_QtCanvasFrame)->Unit(benchmark::kMillisecond);

void BM_RecordingCanvasFrame(benchmark::State& state) {
    Frame& f = TheFrame();
    kel::FixedFontMeasurer measurer;
    for (auto _ : state) {
        // A new canvas for each pass, so that records do not pile up from one pass to the next.
        kel::RecordingCanvas dc(f.transform, measurer);
        DrawMembersAndJoints(dc, f.model);
        benchmark::DoNotOptimize(dc.records.data());
    }
}
BENCHMARK(BM_RecordingCanvasFrame)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The joint and member numbers of the frame alone, as the frame drawing writes them: upright,
// on an opaque ground, in the number font (10 points).
void BM_QtCanvasNumbers(benchmark::State& state) {
    kel::bench::EnsureGuiApplication();
    Frame& f = TheFrame();
    kel::QtFontMeasurer measurer;
    QImage image(1920, 1080, QImage::Format_RGB32);
    kel::LogFont font;
    // 13 pixels at 96 to the inch are 9.75 points, the nominal 10.
    font.lfHeight = kel::FontHeightToLogical(-13);
    font.lfWeight = 400;
    font.lfCharSet = kel::kShiftJisCharSet;
    font.lfPitchAndFamily = kel::kFixedPitch | kel::kFamilyRoman;
    font.SetFaceName("IPAMincho");
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        kel::QtCanvas dc(painter, f.transform, measurer, kel::QtCanvas::Target::screen);
        dc.SelectFont(font);
        dc.SetBkMode(kel::BkMode::opaque);
        const kel::CViewTransform& t = dc.Transform();
        for (const CKelJoint* j : f.model.m_listJoints) {
            kel::CPoint p = t.WorldToLog(j->m_dCoord[0], j->m_dCoord[1]);
            const std::string text = std::to_string(j->m_nNo);
            // Measuring is part of the timed work; the height both places the text and goes into
            // the call.
            kel::TextExtent e = dc.Extent(text);
            kel::DrawText(dc, p.x + 10, p.y + 10 + e.cy, text, 0, e.cy);
        }
        for (const CKelElement* m : f.model.m_listElements) {
            const CKelJoint* a = m->GetJoint(0);
            // The first joint sets the place, not the middle of the member. Taking off half the
            // measured width centres the number on that joint.
            kel::CPoint p = t.WorldToLog(a->m_dCoord[0], a->m_dCoord[1]);
            const std::string text = std::to_string(m->m_nNo);
            kel::TextExtent e = dc.Extent(text);
            kel::DrawText(dc, p.x - e.cx / 2, p.y + e.cy / 2 + 40, text, 0, e.cy);
        }
    }
    // The count of one pass: 10,201 + 20,100 = 30,301.
    state.counters["texts"] = double(f.model.m_listJoints.size() + f.model.m_listElements.size());
}
BENCHMARK(BM_QtCanvasNumbers)->Unit(benchmark::kMillisecond);

}  // namespace
