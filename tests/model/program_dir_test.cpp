/*
 * Checks where the per-user program folder is placed, how it is filled from the shipped files and
 * what a model then reads from it. SetupProgramDir works from XDG_DATA_HOME, or else HOME, and
 * returns the folder with a trailing slash, or an empty string on failure. The fixture tests point
 * these variables into a temporary folder, so the user's real data folder is not used. A second
 * group of tests loads the shipped catalogues directly and recomputes their names and properties
 * with the section formulas.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "tests/common/Files.h"
#include "tests/common/TempDir.h"

namespace fs = std::filesystem;

namespace {

using kel::test::FolderEntries;
using kel::test::ReadFile;

// Gives each test its own temporary folder and initial globals.
class ProgramDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        // A fatal failure in SetUp keeps the test body from running, so no path is ever built on
        // an empty base.
        ASSERT_FALSE(tmp.Path().empty());
    }
    void TearDown() override {
        // The pointer refers to a model local to the test body, which is already destroyed by now.
        // It has to be cleared before anything else can follow it.
        g_pControl = nullptr;
        ResetGlobals();
    }

    kel::test::TempDir tmp;
};

TEST_F(ProgramDirTest, FreshDataFolderGivesANewModelItsDefaults) {
    kel::test::ScopedEnv xdg("XDG_DATA_HOME", (tmp.Path() + "/data").c_str());
    const std::string dir = kel::SetupProgramDir(kel::BuiltShippedDir());
    ASSERT_EQ(dir, tmp.Path() + "/data/Ovik/Kelmora/");
    // Names are compared first and contents after, so both a missing file and an extra one are
    // reported.
    EXPECT_EQ(FolderEntries(dir), FolderEntries(kel::BuiltShippedDir()));
    for (const std::string& name : FolderEntries(kel::BuiltShippedDir()))
        EXPECT_EQ(ReadFile(dir + name), ReadFile(kel::BuiltShippedDir() + "/" + name)) << name;

    CKelControl m;
    m.m_strProgramDir = dir;
    g_pControl = &m;
    m.EnsureDefaultSection();
    m.EnsureDefaultMaterial();
    ASSERT_EQ(m.m_listSections.size(), 1u);
    const CSteel& s = *m.m_listSections[0];
    EXPECT_EQ(s.m_strName, "H-300x150x6.5x9");
    // Recomputes the section from its dimensions with rounding on. The fillet radius of 13 is not
    // part of the name, so it has to come from the catalogue entry.
    CSteel expected;
    expected.m_dH = 300;
    expected.m_dB = 150;
    expected.m_dTw = 6.5;
    expected.m_dTf = 9;
    expected.m_dR = 13;
    expected.CalcHSection(1);
    EXPECT_EQ(s.m_byInfo[0], kShapeH);
    EXPECT_EQ(s.m_dR, 13);
    // The unrounded area is 46.7807 cm2, which gives 46.78 at four significant digits.
    EXPECT_EQ(s.m_dAn, 46.78);
    EXPECT_EQ(s.m_dIx, 7210);
    EXPECT_EQ(s.m_dZx, 481);
    // Stored and computed values go through the same rounding, so exact equality is expected and
    // no tolerance is needed.
    for (auto field : {&CSteel::m_dAn, &CSteel::m_dAwx, &CSteel::m_dAwy, &CSteel::m_dIx,
                       &CSteel::m_dIy, &CSteel::m_dix, &CSteel::m_diy, &CSteel::m_dib,
                       &CSteel::m_dZx, &CSteel::m_dZy, &CSteel::m_dZpx, &CSteel::m_dZpy})
        EXPECT_EQ(s.*field, expected.*field);
    ASSERT_EQ(m.m_listMaterials.size(), 1u);
    EXPECT_EQ(m.m_listMaterials[0]->m_strName, "SN400");
    EXPECT_EQ(m.m_listMaterials[0]->m_dF1, 235);
    EXPECT_EQ(m.m_listMaterials[0]->m_dF2, 215);

    // The gravitational catalogue gives the same material in t/cm2.
    g_nUnitSystem = 0;
    // A repeated call does not add a second SN400: the list still holds one entry, now with the
    // strengths for the current unit system.
    m.EnsureDefaultMaterial();
    ASSERT_EQ(m.m_listMaterials.size(), 1u);
    EXPECT_EQ(m.m_listMaterials[0]->m_dF1, 2.4);
    EXPECT_EQ(m.m_listMaterials[0]->m_dF2, 2.2);
    // Back to SI before the next two models are built, so that both start from the same unit
    // system.
    g_nUnitSystem = 1;

    // The seeded defaults file starts a new document with the general-region load conditions.
    CKelControl fresh;
    ASSERT_TRUE(kel::LoadDefaultsFile(kel::ProgramFilePath(dir, kel::kDefaultsFileName), fresh));
    CKelControl standard;
    standard.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    // Comparing the serialised bytes covers everything the defaults file stores without listing
    // the fields.
    EXPECT_EQ(kel::MakeDefaultsBytes(fresh), kel::MakeDefaultsBytes(standard));
}

TEST_F(ProgramDirTest, SeedingCopiesWhatIsMissingAndNeverOverwrites) {
    const std::string shipped = tmp.Path() + "/shipped";
    fs::create_directories(shipped + "/sub");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next step reads the folder.
    std::ofstream(shipped + "/Ｈ形鋼SN.tbl") << "shipped";
    std::ofstream(shipped + "/Kelmora.def") << "defaults";
    std::ofstream(shipped + "/sub/inner.tbl") << "inner";
    const std::string dir = tmp.Path() + "/data/Ovik/Kelmora/";
    fs::create_directories(dir);
    // An existing file of the same name stands for one the user has changed; its text must
    // survive.
    std::ofstream(dir + "Ｈ形鋼SN.tbl") << "mine";

    // The variable ends in a slash here, unlike in the first test, and the resulting path must
    // still not contain a double slash.
    kel::test::ScopedEnv xdg("XDG_DATA_HOME", (tmp.Path() + "/data/").c_str());
    ASSERT_EQ(kel::SetupProgramDir(shipped), dir);
    EXPECT_EQ(ReadFile(dir + "Ｈ形鋼SN.tbl"), "mine");
    EXPECT_EQ(ReadFile(dir + "Kelmora.def"), "defaults");
    // Whatever files the shipped folder holds, but no folders and no leftovers.
    EXPECT_EQ(FolderEntries(dir), (std::set<std::string>{"Ｈ形鋼SN.tbl", "Kelmora.def"}));

    // A second start finds everything there and changes nothing.
    std::ofstream(dir + "Kelmora.def") << "edited";
    // The edited file differs from the shipped one, so this would fail if a later start refreshed
    // files by comparing contents.
    ASSERT_EQ(kel::SetupProgramDir(shipped), dir);
    EXPECT_EQ(ReadFile(dir + "Kelmora.def"), "edited");
    // A missing shipped folder still gives the program folder.
    EXPECT_EQ(kel::SetupProgramDir(tmp.Path() + "/none"), dir);
}

TEST_F(ProgramDirTest, WhereTheFolderGoes) {
    const std::string home = tmp.Path() + "/home";
    kel::test::ScopedEnv homeEnv("HOME", home.c_str());
    {
        kel::test::ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        // With XDG_DATA_HOME unset the folder goes below HOME. An empty shipped path means nothing
        // is copied, but the folder is still created.
        EXPECT_EQ(kel::SetupProgramDir(""), home + "/.local/share/Ovik/Kelmora/");
    }
    {
        kel::test::ScopedEnv xdg("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
        EXPECT_EQ(kel::SetupProgramDir(""), home + "/.local/share/Ovik/Kelmora/");
    }
    EXPECT_TRUE(fs::is_directory(home + "/.local/share/Ovik/Kelmora"));
    {
        // A plain file stands where a folder is needed, so creation fails. The path is absolute
        // and therefore accepted, and the failure does not lead to a second try under HOME.
        std::ofstream(tmp.Path() + "/file") << "x";
        kel::test::ScopedEnv xdg("XDG_DATA_HOME", (tmp.Path() + "/file").c_str());
        EXPECT_EQ(kel::SetupProgramDir(""), "");
    }
    {
        kel::test::ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        kel::test::ScopedEnv noHome("HOME", nullptr);
        // With neither variable set there is no base folder, and the result is empty, not a
        // relative path.
        EXPECT_EQ(kel::SetupProgramDir(""), "");
    }
}

TEST_F(ProgramDirTest, ShippedFilesBesideTheProgramComeFirst) {
    // Without a "shipped" folder next to the program the path fixed at build time is used. Once
    // the folder exists, it takes precedence.
    EXPECT_EQ(kel::FindShippedDir(tmp.Path()), kel::BuiltShippedDir());
    fs::create_directory(tmp.Path() + "/shipped");
    EXPECT_EQ(kel::FindShippedDir(tmp.Path()), tmp.Path() + "/shipped");
    EXPECT_TRUE(fs::is_directory(kel::BuiltShippedDir()));
}

// The shipped files are what the program's own formulas and names give.
TEST(ShippedCatalogues, EntriesMatchTheFormulas) {
    // Supplies only the catalogue file names, indexed by section type.
    CKelControl m;
    const std::string shipped = kel::BuiltShippedDir() + "/";
    // Type 1 is left out because it starts with the same file as type 0. A first entry beginning
    // with '-' is a heading, which is part of the list like any section.
    struct Expect {
        int type;
        std::uint8_t shape;
        const char* first;
        const char* last;
    } expects[] = {
        {0, kShapeH, "-細幅系列", "H-400x400x13.0x21"},
        {2, kShapeBox, "-正方形", "□-300x200x12.0"},
        {3, kShapeBox, "□-150x150x6.0", "□-550x550x22.0"},
        {4, kShapeBox, "□-300x300x12.0", "□-800x800x40.0"},
        {5, kShapePipe, "○-21.7x2.0", "○-508.0x12.7"},
        {6, kShapeRect, "BD-300x300", "BD-800x800"},
        {7, kShapeCircle, "D-300", "D-1200"},
    };
    for (const Expect& e : expects) {
        kel::OwnedList<CSteel> list;
        std::string comment;
        // Zero means the table was loaded. ASSERT is needed because front() and back() below
        // require a filled list.
        ASSERT_EQ(LoadSteelTable(kel::ProgramFilePath(shipped, m.m_strTableFile[e.type]), list,
                                 comment), 0);
        ASSERT_FALSE(list.empty());
        EXPECT_FALSE(comment.empty());
        EXPECT_EQ(list.front()->m_strName, kel::LiteralToCp932(e.first));
        EXPECT_EQ(list.back()->m_strName, kel::LiteralToCp932(e.last));
        std::set<std::string> names;
        for (const CSteel* s : list) {
            // insert reports false for a name already seen, so duplicates within one catalogue
            // fail here.
            EXPECT_TRUE(names.insert(s->m_strName).second) << s->m_strName;
            EXPECT_EQ(s->m_byInfo[0], e.shape);
            if (s->m_strName[0] == '-') continue;  // a heading
            // Works on a copy, so the stored values remain available for comparison.
            CSteel again = *s;
            again.MakeName();
            EXPECT_EQ(again.m_strName, s->m_strName);
            switch (e.shape) {
            case kShapeH: again.CalcHSection(1); break;
            case kShapeBox: again.CalcBoxSection(1); break;
            case kShapePipe: again.CalcPipeSection(1); break;
            case kShapeRect: again.CalcRectSection(1); break;
            default: again.CalcCircleSection(1); break;
            }
            EXPECT_EQ(again.m_dAn, s->m_dAn) << s->m_strName;
            EXPECT_EQ(again.m_dIy, s->m_dIy) << s->m_strName;
            EXPECT_EQ(again.m_dZpx, s->m_dZpx) << s->m_strName;
            // Two zero areas would also compare equal above, so the area has to be positive as
            // well.
            EXPECT_GT(s->m_dAn, 0.0);
        }
    }
    kel::OwnedList<CSteel> direct;
    std::string comment;
    // The direct-input table loads successfully but holds no sections, so an empty list is not an
    // error here.
    EXPECT_EQ(LoadSteelTable(kel::ProgramFilePath(shipped, m.m_strTableFile[8]), direct, comment),
              0);
    EXPECT_TRUE(direct.empty());
}

TEST(ShippedCatalogues, MaterialsInBothUnitSystems) {
    const std::string shipped = kel::BuiltShippedDir() + "/";
    kel::OwnedList<CSteelRaw> si, grav;
    ASSERT_EQ(kel::LoadSteelRawTableAt(kel::ProgramFilePath(shipped, kel::MaterialCatalogName(1)),
                                       si), 0);
    ASSERT_EQ(kel::LoadSteelRawTableAt(kel::ProgramFilePath(shipped, kel::MaterialCatalogName(0)),
                                       grav), 0);
    std::string names;
    for (const CSteelRaw* p : si) names += p->m_strName + " ";
    EXPECT_EQ(names,
              "SN400 SS400 SN400A SN400B SN400C SN490B SN490C SM490A STKR400 STKR490 BCR295 "
              "BCP235 BCP325 STK400 STK490 ");
    // The loop pairs entries by index, which needs equal length and the same order in both
    // catalogues.
    ASSERT_EQ(grav.size(), si.size());
    for (std::size_t i = 0; i < si.size(); ++i) {
        EXPECT_EQ(grav[i]->m_strName, si[i]->m_strName);
        EXPECT_EQ(grav[i]->m_nKind, si[i]->m_nKind);
        // 1 t/cm2 is 98.0665 N/mm2; the customary values agree to within 3 %.
        EXPECT_NEAR(grav[i]->m_dF1 * 98.0665, si[i]->m_dF1, 0.03 * si[i]->m_dF1);
        // For SN400, 2.2 * 98.0665 = 215.7 against 215, well inside the allowed 6.45.
        EXPECT_NEAR(grav[i]->m_dF2 * 98.0665, si[i]->m_dF2, 0.03 * si[i]->m_dF2);
        // The second strength applies to thicker plates and may not exceed the first.
        EXPECT_LE(si[i]->m_dF2, si[i]->m_dF1);
    }
    // Indices follow the name list above, counted from zero: 5 is SN490B, 7 is SM490A and 10 is
    // BCR295.
    EXPECT_EQ(si[5]->m_dF1, 325);  // SN490B
    EXPECT_EQ(si[5]->m_dF2, 295);
    EXPECT_EQ(si[5]->m_nKind, 1);
    EXPECT_EQ(si[10]->m_dF1, 295);  // BCR295
    EXPECT_EQ(si[10]->m_nKind, 2);
    EXPECT_EQ(grav[7]->m_dF1, 3.3);  // SM490A
}

}  // namespace
