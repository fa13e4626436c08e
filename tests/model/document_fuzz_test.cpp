// Hostile files: seeded, deterministic mutations of good documents and defaults files. Every
// read must either refuse the file and leave the model as it was, or give a model that saves
// and reads back to the same bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/FileUtil.h"
#include "report/Report.h"
#include "tests/common/DesignFrame.h"
#include "tests/common/ModelFixture.h"
#include "tests/common/ReportScan.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSeedDir = fs::path(KEL_TEST_DATA) / "fuzz";
// About a minute in all under the sanitizers, a few seconds in a release build.
constexpr int kIterations = 40000;

// A small generator of our own, so that every platform mutates the same way.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t Next() {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : Next() % n; }

private:
    std::uint64_t m_state;
};

void Mutate(std::string& b, Rng& rng) {
    static const std::uint16_t kWords[] = {0x0000, 0x0001, 0x0002, 0x00FF, 0x7FFE, 0x7FFF,
                                           0x8000, 0x8001, 0x8007, 0xFFFE, 0xFFFF};
    static const std::uint32_t kDWords[] = {0, 0x7FFFFFFFu, 0x80000000u, 0x80000001u,
                                            0xFFFFFFFFu, 0x00010000u};
    std::size_t pos = rng.Below(b.size() + 1);
    switch (rng.Below(8)) {
    case 0:  // flipped bit
        if (pos < b.size()) b[pos] ^= char(1 << rng.Below(8));
        break;
    case 1:  // overwritten byte
        if (pos < b.size()) b[pos] = char(rng.Next());
        break;
    case 2:  // cut
        b.resize(pos);
        break;
    case 3:  // bytes taken out
        b.erase(pos, 1 + rng.Below(32));
        break;
    case 4: {  // a run duplicated somewhere else
        std::size_t from = rng.Below(b.size());
        std::string run = b.substr(from, 1 + rng.Below(64));
        b.insert(pos, run);
        break;
    }
    case 5: {  // random bytes inserted
        std::size_t n = 1 + rng.Below(8);
        for (std::size_t i = 0; i < n; ++i) b.insert(b.begin() + pos, char(rng.Next()));
        break;
    }
    case 6: {  // a telling word
        std::uint16_t w = kWords[rng.Below(std::size(kWords))];
        if (pos + 2 <= b.size()) b.replace(pos, 2, std::string{char(w & 0xFF), char(w >> 8)});
        break;
    }
    default: {  // a telling double word
        std::uint32_t d = kDWords[rng.Below(std::size(kDWords))];
        std::string s;
        for (int i = 0; i < 4; ++i) s += char(d >> (8 * i));
        if (pos + 4 <= b.size()) b.replace(pos, 4, s);
        break;
    }
    }
}

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The codes that later steps index tables with or build formats from.
bool CodesInRange(const CKelControl& m) {
    bool ok = In(m.m_nScale, 1, 1000) && In(m.m_nDispDecimals, 0, 8) &&
              In(m.m_nStressDecimals, 0, 8) && In(m.m_nDispUnit, 0, 2) &&
              In(m.m_nMomentUnit, 0, 2) && In(m.m_nForceUnit, 0, 1) && In(m.m_nPrintUnit, 0, 1) &&
              In(g_nUnitSystem, 0, 1) && In(g_nDefaultSectionType, 0, 8);
    for (const CSubLine* l : m.m_listSubLines) ok = ok && In(l->m_nKind, 0, 3);
    for (const CKelJoint* j : m.m_listJoints)
        for (int s : j->m_nSupport) ok = ok && In(s, -65535, 2);
    for (const CKelElement* e : m.m_listElements) {
        ok = ok && In(e->m_nKind, 0, 3) && In(e->m_nSectionType, 0, 8) &&
             In(e->m_nEndCond[0], 0, 2) && In(e->m_nEndCond[1], 0, 2);
        for (const CElementLoad* l : e->m_listLoads)
            ok = ok && (In(l->m_nShape, 0, 6) || l->m_nShape == 255) && In(l->m_nDirection, 0, 3);
    }
    return ok;
}

std::string Seed(const char* name) {
    std::string bytes;
    EXPECT_TRUE(kel::ReadWholeFile((kSeedDir / name).string(), &bytes)) << name;
    return bytes;
}

// One seed file, split into shards that run side by side.
struct FuzzRun {
    const char* seed;
    int shard;
    int iterations = kIterations;
    friend void PrintTo(const FuzzRun& r, std::ostream* os) { *os << r.seed << " #" << r.shard; }
};

// What the program does with a file it read: its report; and, when the user calculates it,
// a report that prints no number that is not one.
void ReportAndCalculate(const std::string& bytes, CKelControl& read, int iteration,
                        int* calculated) {
    g_pControl = &read;
    read.MakeReport(CReportOptions());
    CKelControl m;
    ASSERT_EQ(kel::ReadDocumentBytes(bytes, m, nullptr), kel::ReadResult::ok);
    g_pControl = &m;
    m.Calculate();
    m.MakeReport(CReportOptions());
    g_pControl = nullptr;
    if (m.m_nCalcStatus != 1) return;
    ++*calculated;
    ASSERT_EQ(kel::test::NotANumberLines(), std::vector<std::string>{}) << "iteration " << iteration;
}

class DocumentFuzz : public ::testing::TestWithParam<FuzzRun> {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

TEST_P(DocumentFuzz, MutatedDocumentsAreRefusedOrReadConsistently) {
    const std::string seed = Seed(GetParam().seed);
    ASSERT_FALSE(seed.empty());
    CKelControl live;
    ASSERT_EQ(kel::ReadDocumentBytes(seed, live, nullptr), kel::ReadResult::ok);
    std::string liveBytes;
    ASSERT_TRUE(kel::MakeDocumentBytes(live, &liveBytes, nullptr));

    std::uint64_t seedNo = GetParam().shard;
    for (const char* c = GetParam().seed; *c; ++c) seedNo = seedNo * 131 + static_cast<unsigned char>(*c);
    Rng rng(seedNo);
    int accepted = 0, calculated = 0;
    const int iterations = GetParam().iterations;
    for (int i = 0; i < iterations; ++i) {
        std::string bytes = seed;
        for (std::size_t n = 1 + rng.Below(4); n > 0; --n) Mutate(bytes, rng);
        int unitSystem = g_nUnitSystem;
        std::string section = g_strDefaultSection;
        kel::ReadResult r = kel::ReadDocumentBytes(bytes, live, nullptr);
        if (r != kel::ReadResult::ok) {
            std::string now;
            ASSERT_TRUE(kel::MakeDocumentBytes(live, &now, nullptr));
            ASSERT_EQ(now, liveBytes) << "iteration " << i;
            ASSERT_EQ(g_nUnitSystem, unitSystem) << "iteration " << i;
            ASSERT_EQ(g_strDefaultSection, section) << "iteration " << i;
            continue;
        }
        ++accepted;
        ASSERT_TRUE(CodesInRange(live)) << "iteration " << i;
        ASSERT_NO_FATAL_FAILURE(ReportAndCalculate(bytes, live, i, &calculated));
        std::string first;
        if (!kel::MakeDocumentBytes(live, &first, nullptr)) {
            // A number outside 1..65535 came in; the save refuses it. Start over from the seed.
            ASSERT_EQ(kel::ReadDocumentBytes(seed, live, nullptr), kel::ReadResult::ok);
            ASSERT_TRUE(kel::MakeDocumentBytes(live, &liveBytes, nullptr));
            continue;
        }
        CKelControl again;
        ASSERT_EQ(kel::ReadDocumentBytes(first, again, nullptr), kel::ReadResult::ok)
            << "iteration " << i;
        std::string second;
        ASSERT_TRUE(kel::MakeDocumentBytes(again, &second, nullptr));
        ASSERT_EQ(second, first) << "iteration " << i;
        liveBytes = first;
    }
    // The mutations must reach past the banner often enough to mean something.
    EXPECT_GT(accepted, iterations / 50);
    RecordProperty("accepted", accepted);
    RecordProperty("calculated", calculated);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DocumentFuzz,
                         ::testing::Values(FuzzRun{"full.kel", 0}, FuzzRun{"full.kel", 1},
                                           FuzzRun{"full.kel", 2}, FuzzRun{"full.kel", 3},
                                           FuzzRun{"new.kel", 0}, FuzzRun{"version-1.00.kel", 0},
                                           // Calculated and reported each time it reads.
                                           FuzzRun{"design.kel", 0, 4000},
                                           FuzzRun{"design.kel", 1, 4000}),
                         [](const ::testing::TestParamInfo<FuzzRun>& info) {
                             std::string name;
                             for (const char* c = info.param.seed; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name + "_" + std::to_string(info.param.shard);
                         });

TEST(DefaultsFuzz, MutatedDefaultsFilesAreRefusedOrReadWhole) {
    ResetGlobals();
    const std::string seed = Seed("Kelmora.def");
    ASSERT_FALSE(seed.empty());
    Rng rng(7);
    for (int i = 0; i < 2 * kIterations; ++i) {
        std::string bytes = seed;
        for (std::size_t n = 1 + rng.Below(4); n > 0; --n) Mutate(bytes, rng);
        ResetGlobals();
        CKelControl m;
        m.m_listCases.Emplace("X", "x", 1.0, 1.0, 1.0);
        std::string before = kel::MakeDefaultsBytes(m);
        if (!kel::LoadDefaultsBytes(bytes, m)) {
            ASSERT_EQ(kel::MakeDefaultsBytes(m), before) << "iteration " << i;
            continue;
        }
        // What was read saves and reads back unchanged.
        std::string first = kel::MakeDefaultsBytes(m);
        CKelControl again;
        ASSERT_TRUE(kel::LoadDefaultsBytes(first, again)) << "iteration " << i;
        ASSERT_EQ(kel::MakeDefaultsBytes(again), first) << "iteration " << i;
    }
    ResetGlobals();
}

// Writes the seed files from the model fixture; run by hand after a change of the fixture:
// kel_core_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteSeedFiles'
TEST(DocumentFuzz, DISABLED_WriteSeedFiles) {
    fs::create_directories(kSeedDir);
    auto write = [](const char* name, const std::string& bytes) {
        ASSERT_TRUE(kel::WriteFileReplacing((kSeedDir / name).string(), bytes)) << name;
    };
    ResetGlobals();
    CKelControl full;
    kel::test::FillEveryField(full);
    std::string bytes;
    ASSERT_TRUE(kel::MakeDocumentBytes(full, &bytes, nullptr));
    write("full.kel", bytes);
    write("Kelmora.def", kel::MakeDefaultsBytes(full));

    ResetGlobals();
    CKelControl fresh;
    fresh.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    fresh.m_listSubLines.Emplace(0.0, 2);
    fresh.m_listSubLines.Emplace(0.0, 3);
    ASSERT_TRUE(kel::MakeDocumentBytes(fresh, &bytes, nullptr));
    write("new.kel", bytes);

    // Before 1.01 the body has no frame name.
    fresh.m_strFrameName.clear();
    ASSERT_TRUE(kel::MakeDocumentBytes(fresh, &bytes, nullptr));
    std::string old = std::string(1, '\x0C') + "Kelmora 1.00" + bytes.substr(13);
    std::size_t frame = 13 + 1 + fresh.m_strBuildingName.size();
    old.erase(frame, 1);
    write("version-1.00.kel", old);

    // A frame that calculates, with its results.
    ResetGlobals();
    CKelControl design;
    kel::test::BuildDesignFrame(design);
    ASSERT_EQ(design.Calculate(), 0);
    ASSERT_TRUE(kel::MakeDocumentBytes(design, &bytes, nullptr));
    write("design.kel", bytes);
    ResetGlobals();
}

}  // namespace
