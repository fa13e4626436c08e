// Report generation for a 100-bay, 100-storey frame: five load cases, the standard
// combinations, every result and check record filled.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "report/Report.h"

namespace {

// The sizes give 101 x 101 = 10,201 joints, 101 x 100 = 10,100 columns and 100 x 100 = 10,000
// beams. The joint numbering and the loops below all derive from these two.
constexpr int kBays = 100;
constexpr int kStoreys = 100;

// Derives the forces, deflections and design values from the single value v, while the ratios are
// constants, all below 1. With v = 1 the moments are 1, 2 and 3, the axial forces +2 and -2, and
// the design values run from 0.5 to 3.5.
void FillStress(CElementStress* r, const std::string& name, double v) {
    r->SetName(name);
    for (int p = 0; p < 3; ++p) r->SetMoment(p, v * (p + 1));
    for (int p = 0; p < 2; ++p) {
        r->SetShear(p, v * 0.3);
        r->SetAxial(p, p == 0 ? v * 2.0 : -v * 2.0);
    }
    r->m_dDefl = v * 0.001;
    r->m_dMidDefl = -v * 0.002;
    for (int p = 0; p < 7; ++p) r->m_dDesign[p] = v * (p + 1) * 0.5;
    for (int p = 0; p < 3; ++p) {
        r->m_dFb[p] = 15.6;
        r->m_dBendRatio[p] = 0.3;
        r->m_dCombRatio[p] = 0.5;
        r->m_dMaxRatio[p] = 0.5;
    }
    for (int p = 0; p < 2; ++p) {
        r->m_dShearRatio[p] = 0.1;
        r->m_dAxialRatio[p] = 0.2;
        r->m_dEquivRatio[p] = 0.6;
    }
}

// Nothing is calculated here: the results are written straight into the records and the status
// fields are set by hand, so the model looks calculated and checked. The caller owns the returned
// model.
std::unique_ptr<CKelControl> BuildFrame() {
    auto m = std::make_unique<CKelControl>();
    m->m_strBuildingName = "bench";
    m->SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    m->m_nCaseCount = 5;
    m->m_nLoadFlags = 3;
    m->m_pCaseUsed = {1, 1, 1, 1, 1};
    m->m_nCalcStatus = 1;
    m->m_bChecked = 1;
    for (const char* name : {"H-300x150x6.5x9", "H-400x200x8x13"}) {
        CSteel* s = m->m_listSections.Emplace();
        s->m_strName = name;
        s->m_dH = 300;
        s->m_dB = 150;
        s->m_dTw = 6.5;
        s->m_dTf = 9;
        s->m_dAn = 46.78;
        s->m_dIx = 7210;
        s->m_dZx = 481;
    }
    m->m_listMaterials.Emplace()->m_strName = "SN400";

    // Parallel vectors: kinds[s] tells where set s came from, 0 for a load case, 1 for a long-term
    // and 2 for a short-term combination. Kind - 1 later indexes the pair of combination lists, so
    // the two vectors must grow together.
    std::vector<std::string> sets;
    std::vector<int> kinds;
    for (CStressName* c : m->m_listCases) sets.push_back(c->m_strSymbol), kinds.push_back(0);
    for (CStringTable* t : m->m_listLongComb) sets.push_back(t->m_strText), kinds.push_back(1);
    for (CStringTable* t : m->m_listShortComb) sets.push_back(t->m_strText), kinds.push_back(2);

    // Numbers start at 1 and run along each storey: (0, 0) is 1, (100, 0) is 101, (0, 1) is 102
    // and (100, 100) is 10,201.
    auto jointNo = [](int x, int y) { return y * (kBays + 1) + x + 1; };
    for (int y = 0; y <= kStoreys; ++y) {
        for (int x = 0; x <= kBays; ++x) {
            CKelJoint* j = m->m_listJoints.Emplace();
            j->SetNumber(jointNo(x, y));
            j->SetCoord(0, x * 6000.0);
            j->SetCoord(1, y * 3500.0);
            if (y == 0) j->m_nSupport[0] = j->m_nSupport[1] = j->m_nSupport[2] = 1;
            // Horizontal rows above the base get loads on the left edge only: W grows from 11 at
            // storey 1 to 110 at storey 100, K from 21 to 120.
            if (x == 0 && y > 0) {
                CJointLoad* l = j->m_listLoads.Emplace();
                l->SetCaseName("W");
                l->SetValue(0, 10.0 + y);
                l = j->m_listLoads.Emplace();
                l->SetCaseName("K");
                l->SetValue(0, 20.0 + y);
            }
            for (std::size_t s = 0; s < sets.size(); ++s) {
                auto& list = kinds[s] == 0 ? j->m_listCaseDisp : j->m_listCombDisp[kinds[s] - 1];
                CJointDisp* d = list.Emplace();
                d->SetName(sets[s]);
                // Base joints have reactions and no displacement, the others the reverse. For set
                // 0 and k = 1, joint (2, 3) moves by 1e-4 x 6 = 0.0006, and joint (2, 0) reacts
                // with 12.5 x 3 = 37.5.
                for (int k = 0; k < 3; ++k) {
                    d->m_nSupport[k] = j->m_nSupport[k];
                    d->m_dDisp[k] = y == 0 ? 0.0 : 1e-4 * (x + y + k + s);
                    d->m_dReact[k] = y == 0 ? 12.5 * (x + k + s) : 0.0;
                }
            }
        }
    }

    int no = 0;
    // Kind 1 is a column and 2 a beam. The captured counter runs on across both loops below, so
    // columns are 1 to 10,100 and beams 10,101 to 20,100.
    auto addMember = [&](int i, int j, int kind) {
        CKelElement* e = m->m_listElements.Emplace();
        e->SetNumber(++no);
        e->SetJointNumber(0, i);
        e->SetJointNumber(1, j);
        e->m_nKind = kind;
        for (int p = 0; p < 3; ++p) {
            e->m_strSection[p] = kind == 1 ? "H-300x150x6.5x9" : "H-400x200x8x13";
            e->m_nWidthThickRank[p] = 1;
            e->m_dZ[p] = 481;
            e->m_dAs[p] = 18.2;
            e->m_dAn[p] = 46.78;
            e->m_dFt[p] = 15.67;
            e->m_dFc[p] = 12.3;
            e->m_dFs[p] = 9.05;
        }
        if (kind == 2) {
            for (const char* c : {"G", "P"}) {
                CElementLoad* l = e->m_listLoads.Emplace();
                l->SetCaseName(c);
                l->SetParam(0, 12.5);
                // These agree with a uniform 12.5 on a 6 m bay: 12.5 x 36 / 12 = 37.5 at the ends,
                // 12.5 x 36 / 8 = 56.25 at mid-span and 12.5 x 6 / 2 = 37.5 in shear.
                l->m_dCi = -37.5;
                l->m_dCj = 37.5;
                l->m_dM0 = 56.25;
                l->m_dQi = l->m_dQj = 37.5;
            }
        }
        for (std::size_t s = 0; s < sets.size(); ++s) {
            auto& list = kinds[s] == 0 ? e->m_listCaseStress : e->m_listCombStress[kinds[s] - 1];
            // The remainder varies the value between members: for set 0, member 1 gets 1.01,
            // member 96 gets 1.96 and member 97 is back at 1.00. Each further set adds 1.
            FillStress(list.Emplace(), sets[s], 1.0 + 0.01 * (no % 97) + s);
        }
        return e;
    };
    for (int y = 0; y < kStoreys; ++y)
        for (int x = 0; x <= kBays; ++x) addMember(jointNo(x, y), jointNo(x, y + 1), 1);
    for (int y = 1; y <= kStoreys; ++y)
        for (int x = 0; x < kBays; ++x) addMember(jointNo(x, y), jointNo(x + 1, y), 2);
    // Until now members know their joints by number only, so linking waits until both lists are
    // complete, and the lengths are taken after it.
    m->LinkElementsToJoints();
    for (CKelElement* e : m->m_listElements) e->CalcLength();
    return m;
}

// The model is built once, before the timed loop, so only the report is measured.
void BM_ReportLargeFrame(benchmark::State& state) {
    ResetGlobals();
    std::unique_ptr<CKelControl> model = BuildFrame();
    g_pControl = model.get();
    CReportOptions options;
    double lines = 0;
    for (auto _ : state) {
        model->MakeReport(options);
        lines += static_cast<double>(g_arrReportLines.size());
    }
    // One report's line count, as left by the last iteration; the rate below uses the sum over all
    // iterations.
    state.counters["lines"] = static_cast<double>(g_arrReportLines.size());
    state.counters["lines_per_second"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
    ClearReportLines();
    // The model is destroyed on return, so the global pointer must not outlive it.
    g_pControl = nullptr;
}
BENCHMARK(BM_ReportLargeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
