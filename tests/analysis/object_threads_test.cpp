// The combinations and member checks split over threads leave the results, the message log and
// the report of a single thread, byte for byte, after a calculation and after a document is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/WorkTables.h"
#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "platform/core/Cp932.h"
#include "report/Report.h"
#include "tests/common/CheckFixture.h"
#include "tests/common/GridFrame.h"

namespace {

// 32 bays by 32 storeys: 2,080 members and 1,089 joints, enough for eight ranges of members.
// The beams carry more than they may and bend past their limits, and every 97th member is of
// a material that is not registered: check lines of all kinds all over the member list.
void BuildFrame(CKelControl& m) {
    kel::test::GridFrameOptions o;
    o.bays = 32;
    o.storeys = 32;
    o.beamLoad = 90.0;
    o.floorLoad = 120.0;
    kel::test::BuildGridFrame(m, o);
    kel::test::AddMaterial(m, "SN400", 235.0, 215.0);
    const std::string unknown = "SS999";
    for (std::size_t i = 5; i < m.m_listElements.size(); i += 97)
        m.m_listElements[i]->m_strMaterial[1] = unknown;
    m.m_listLongComb.Emplace("G", 0, 0.0);
    for (const char* t : {"G+K", "G-K", "G+0.5*K"}) m.m_listShortComb.Emplace(t, 0, 0.0);
}

void PutBytes(std::string& out, const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }

// Every value the combinations and checks write, as raw bytes (negative zero and the bits of a
// value that is not a number count).
std::string Results(const CKelControl& m) {
    std::string out;
    PutBytes(out, &m.m_dMaxDisp, sizeof m.m_dMaxDisp);
    PutBytes(out, &m.m_dMaxMoment, sizeof m.m_dMaxMoment);
    out += static_cast<char>(m.m_bChecked);
    for (const CKelJoint* j : m.m_listJoints)
        for (int k = 0; k < 2; ++k)
            for (const CJointDisp* r : j->m_listCombDisp[k]) {
                out += r->m_strName;
                PutBytes(out, r->m_dDisp, sizeof r->m_dDisp);
                PutBytes(out, r->m_dReact, sizeof r->m_dReact);
                PutBytes(out, r->m_nSupport, sizeof r->m_nSupport);
            }
    for (const CKelElement* e : m.m_listElements) {
        for (const double* v : {e->m_dZ, e->m_dAs, e->m_dAn, e->m_dFt, e->m_dFc, e->m_dFs})
            PutBytes(out, v, 3 * sizeof(double));
        PutBytes(out, e->m_dLkFactor, sizeof e->m_dLkFactor);
        PutBytes(out, e->m_nWidthThickRank, sizeof e->m_nWidthThickRank);
        for (int k = 0; k < 2; ++k)
            for (const CElementStress* r : e->m_listCombStress[k]) {
                out += r->m_strName;
                for (const double* v : {r->m_dM, r->m_dFb, r->m_dBendRatio, r->m_dCombRatio, r->m_dMaxRatio, r->m_dC})
                    PutBytes(out, v, 3 * sizeof(double));
                for (const double* v : {r->m_dQ, r->m_dN, r->m_dShearRatio, r->m_dAxialRatio, r->m_dEquivRatio})
                    PutBytes(out, v, 2 * sizeof(double));
                PutBytes(out, r->m_dDesign, sizeof r->m_dDesign);
                PutBytes(out, &r->m_dDefl, sizeof r->m_dDefl);
                PutBytes(out, &r->m_dMidDefl, sizeof r->m_dMidDefl);
            }
    }
    return out;
}

std::vector<std::string> ReportOf(CKelControl& m) {
    CReportOptions options;
    g_pControl = &m;
    EXPECT_EQ(m.MakeReport(options), 0);
    g_pControl = nullptr;
    return std::vector<std::string>(g_arrReportLines.begin(), g_arrReportLines.end());
}

struct Outcome {
    std::vector<std::string> messages, report;
    std::string results;
};

Outcome OutcomeOf(CKelControl& m) { return {m.m_arrMessages, ReportOf(m), Results(m)}; }

void ExpectSame(const Outcome& a, const Outcome& b, int threads) {
    EXPECT_EQ(a.messages, b.messages) << threads << " threads";
    EXPECT_TRUE(a.report == b.report) << threads << " threads: the report differs";
    EXPECT_TRUE(a.results == b.results) << threads << " threads: the results differ";
}

class ObjectThreads : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override {
        kel::g_nFactorizationThreads = 0;
        g_pControl = nullptr;
        ResetGlobals();
    }
};

std::size_t Count(const std::vector<std::string>& lines, const std::string& part) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// run() with 1, 2, 3 and 8 threads gives what it gives with one; check(outcome) sees the first.
template <class Run, class Check>
void ExpectSameForAnyThreads(Run run, Check check) {
    Outcome one;
    for (int threads : {1, 2, 3, 8}) {
        SCOPED_TRACE(threads);
        kel::g_nFactorizationThreads = threads;
        ResetGlobals();
        CKelControl m;
        run(m);
        if (::testing::Test::HasFatalFailure()) return;
        Outcome o = OutcomeOf(m);
        if (threads == 1) {
            check(m, o);
            one = std::move(o);
        } else {
            ExpectSame(o, one, threads);
        }
    }
}

TEST_F(ObjectThreads, CalculationIsTheSameForAnyNumberOfThreads) {
    ExpectSameForAnyThreads(
        [](CKelControl& m) {
            BuildFrame(m);
            ASSERT_EQ(m.Calculate(), 0);
            ASSERT_EQ(m.m_nCalcStatus, 1);
        },
        [](const CKelControl& m, const Outcome& o) {
            // Lines of every kind, from members all along the list.
            EXPECT_GT(Count(o.messages, CP932("断面検討がNGです")), 500u);
            EXPECT_GT(Count(o.messages, CP932("梁の変形が1/250を越えた")), 100u);
            EXPECT_EQ(Count(o.messages, CP932("材質が登録されていません")), 22u);
            EXPECT_EQ(m.m_bChecked, 1);
        });
}

TEST_F(ObjectThreads, ReadDocumentIsTheSameForAnyNumberOfThreads) {
    std::string bytes;
    {
        kel::g_nFactorizationThreads = 1;
        CKelControl m;
        BuildFrame(m);
        ASSERT_EQ(m.Calculate(), 0);
        ASSERT_TRUE(kel::MakeDocumentBytes(m, &bytes, nullptr));
    }
    ExpectSameForAnyThreads(
        [&bytes](CKelControl& m) { ASSERT_EQ(kel::ReadDocumentBytes(bytes, m, nullptr), kel::ReadResult::ok); },
        [](const CKelControl& m, const Outcome&) { EXPECT_EQ(m.m_bChecked, 1); });
}

}  // namespace
