// The whole calculation, from validation to the combinations and the member checks, of a
// 100-bay, 100-storey frame with five load cases: normally, with supports per load case, and
// with tension-only braces.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "tests/common/CheckFixture.h"
#include "tests/common/GridFrame.h"

namespace {

enum class Variant { normal, perCaseSupports, tensionOnly };

constexpr int kBays = 100;
constexpr int kStoreys = 100;

std::unique_ptr<CKelControl> BuildFrame(Variant v) {
    ResetGlobals();
    auto m = std::make_unique<CKelControl>();
    kel::test::GridFrameOptions o;
    o.bays = kBays;
    o.storeys = kStoreys;
    kel::test::BuildGridFrame(*m, o);  // cases G and K
    kel::test::AddMaterial(*m, "SN400", 235.0, 215.0);
    const std::string live = "P", snow = "S", wind = "W";
    for (const std::string& c : {live, snow, wind}) m->m_listCases.Emplace(c, c, 1.0, 1.0, 1.0);
    for (CKelElement* e : m->m_listElements) {
        if (e->m_nKind != 2) continue;
        CElementLoad* p = e->m_listLoads.Emplace();
        p->m_strCase = live;
        p->m_nDirection = 2;
        p->m_dP[0] = 8.0;
        if (e->GetJoint(0)->m_dCoord[1] == kStoreys * o.storeyHeight) {
            CElementLoad* s = e->m_listLoads.Emplace();
            s->m_strCase = snow;
            s->m_nDirection = 2;
            s->m_dP[0] = 3.0;
        }
    }
    for (int y = 1; y <= kStoreys; ++y) {
        CJointLoad* w = m->FindJoint(kel::test::GridJointNo(o, kBays, y))->m_listLoads.Emplace();
        w->m_strCase = wind;
        w->m_dLoad[0] = -20.0;
    }
    m->m_listLongComb.Emplace("G+P", 0, 0.0);
    for (const char* t : {"G+P+S", "G+P+W", "G+P-W", "G+P+K", "G+P-K"}) m->m_listShortComb.Emplace(t, 0, 0.0);

    if (v == Variant::perCaseSupports) {
        // One base joint pinned in the wind case: every used case is numbered on its own.
        CKelJoint* base = m->FindJoint(kel::test::GridJointNo(o, kBays, 0));
        base->m_bCaseSupport = 1;
        for (const CStressName* c : m->m_listCases) {
            CJointDisp* d = base->m_listCaseDisp.Emplace();
            d->SetName(c->m_strSymbol);
            for (int k = 0; k < 3; ++k) d->m_nSupport[k] = c->m_strSymbol == wind && k == 2 ? 0 : 1;
        }
    }
    if (v == Variant::tensionOnly) {
        // X braces in the first bay of every storey, pinned, carrying tension only.
        const std::string brace = "H-150x75x5x7";
        kel::test::AddHSection(*m, brace, 150, 75, 5, 7, 17.85, 666, 49.5);
        int no = m->m_nNextElementNo;
        for (int y = 0; y < kStoreys; ++y) {
            for (int d = 0; d < 2; ++d) {
                CKelElement* e = m->m_listElements.Emplace();
                e->SetNumber(no++);
                e->SetJointNumber(0, kel::test::GridJointNo(o, d, y));
                e->SetJointNumber(1, kel::test::GridJointNo(o, 1 - d, y + 1));
                for (std::string& s : e->m_strSection) s = brace;
                e->m_nKind = 3;
                e->SetEndCondition(0, 1);
                e->SetEndCondition(1, 1);
            }
        }
        m->m_nNextElementNo = no;
        m->LinkElementsToJoints();
    }
    return m;
}

void BM_Calculation(benchmark::State& state) {
    const Variant v = static_cast<Variant>(state.range(0));
    std::size_t messages = 0, excluded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CKelControl> m = BuildFrame(v);
        state.ResumeTiming();
        const int result = v == Variant::tensionOnly ? m->CalculateTensionOnly() : m->Calculate();
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        if (result != 0 || m->m_nCalcStatus != 1 || !m->m_bChecked) state.SkipWithError("calculation failed");
        messages = m->m_arrMessages.size();
        excluded = 0;
        for (const CKelElement* e : m->m_listElements)
            for (const CElementStress* r : e->m_listCaseStress) excluded += r->m_bExcluded ? 1 : 0;
        m.reset();
        state.ResumeTiming();
    }
    state.counters["messages"] = static_cast<double>(messages);
    state.counters["excluded"] = static_cast<double>(excluded);
}

BENCHMARK(BM_Calculation)
    ->ArgName("variant")  // 0 normal, 1 supports per case, 2 tension-only braces
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
