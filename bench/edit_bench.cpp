// Renumbering and DXF writing on the 100-bay, 100-storey frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "editor/dxf/DxfFile.h"
#include "editor/edit/Renumber.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Format.h"
#include "tests/common/GridFrame.h"

namespace {

CKelControl& Frame() {
    static std::unique_ptr<CKelControl> m;
    if (!m) {
        ResetGlobals();
        m = std::make_unique<CKelControl>();
        kel::test::GridFrameOptions o;
        o.bays = 100;
        o.storeys = 100;
        kel::test::BuildGridFrame(*m, o);
        // Every column base follows the one to its left, so the dependencies are remapped too.
        for (CKelJoint* j : m->m_listJoints)
            if (j->m_dCoord[1] == 0.0 && j->m_nNo > 1) j->m_nSupport[0] = -(j->m_nNo - 1);
    }
    return *m;
}

void BM_AutoNumberJoints(benchmark::State& state) {
    CKelControl& m = Frame();
    int direction = 0;
    for (auto _ : state) {
        kel::AutoNumberJoints(m, direction, 1);
        direction = 1 - direction;  // each pass really reorders
    }
    state.counters["joints"] = static_cast<double>(m.m_listJoints.size());
}
BENCHMARK(BM_AutoNumberJoints)->Unit(benchmark::kMillisecond);

void BM_AutoNumberMembers(benchmark::State& state) {
    CKelControl& m = Frame();
    int direction = 0;
    for (auto _ : state) {
        kel::AutoNumberMembers(m, direction, 1);
        direction = 1 - direction;
    }
    state.counters["members"] = static_cast<double>(m.m_listElements.size());
}
BENCHMARK(BM_AutoNumberMembers)->Unit(benchmark::kMillisecond);

// The entities of the frame with joint and member numbers on: a line per member, a dot per
// joint and a number text per joint and member, written to a file.
void BM_DxfWriteFrameWithNumbers(benchmark::State& state) {
    const CKelControl& m = Frame();
    const std::string path = "/tmp/kelmora-bench-" + std::to_string(::getpid()) + ".dxf";
    for (auto _ : state) {
        CDxfFile dxf;
        BeginDxfDrawing(dxf, path, 100, 1.0e6, 1.0e6);
        dxf.SetLayer(1);
        for (const CKelElement* e : m.m_listElements)
            dxf.Line(e->m_pJoint[0]->m_dCoord[0], e->m_pJoint[0]->m_dCoord[1],
                     e->m_pJoint[1]->m_dCoord[0], e->m_pJoint[1]->m_dCoord[1]);
        for (const CKelJoint* j : m.m_listJoints) dxf.Circle(j->m_dCoord[0], j->m_dCoord[1], 20.0);
        dxf.SetLayer(6);
        for (const CKelElement* e : m.m_listElements)
            dxf.Text(e->m_pJoint[0]->m_dCoord[0] + 100.0, e->m_pJoint[0]->m_dCoord[1] + 100.0,
                     kel::Format("%d", e->m_nNo), 250.0, 0.0);
        for (const CKelJoint* j : m.m_listJoints)
            dxf.Text(j->m_dCoord[0] + 100.0, j->m_dCoord[1] + 100.0, kel::Format("%d", j->m_nNo),
                     250.0, 0.0);
        if (!EndDxfDrawing(dxf)) state.SkipWithError("the file could not be written");
    }
    ::unlink(path.c_str());
}
BENCHMARK(BM_DxfWriteFrameWithNumbers)->Unit(benchmark::kMillisecond);

}  // namespace
