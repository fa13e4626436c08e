/*
 * Checks the defaults file both as bytes in memory and on disk: settings, load cases and
 * combinations are written from one CKelControl and read into another. Part of what is saved lives
 * in program-wide g_ variables, so the fixture resets these around a test. MakeDefaultsBytes
 * doubles as the equality check: two states count as equal when they give the same bytes. What the
 * file leaves out, such as the building name, is checked field by field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "tests/common/ModelFixture.h"

namespace {

namespace fs = std::filesystem;

class DefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        // Process id and test name keep parallel runs apart. A leftover is removed because one
        // test needs the file to be missing.
        path = (fs::temp_directory_path() /
                ("kel-def-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        fs::remove(path);
    }
    void TearDown() override {
        fs::remove(path);
        ResetGlobals();
    }

    // What a new document looks like before the defaults file is read: lists emptied, the
    // previous document's own texts, counters and status still there.
    static void PreviousDocument(CKelControl& m) {
        m.m_strBuildingName = "previous";
        m.m_nNextJointNo = 40;
        m.m_nCalcStatus = 1;
    }

    std::string path;
};

// Low byte first, as the file stores words: W(0x8007) is 07 80.
std::string W(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
// One length byte, then the text, so S("") is a single zero byte.
std::string S(const std::string& s) { return std::string(1, char(s.size())) + s; }

TEST_F(DefaultsTest, SettingsCasesAndCombinationsComeBack) {
    CKelControl source;
    kel::test::FillEveryField(source);
    source.DeleteLoadCases();
    source.DeleteCombinations();
    source.SetDefaultLoadCases(nullptr, nullptr, nullptr, 1);
    ASSERT_TRUE(kel::SaveDefaultsFile(path, source));
    std::string expected = kel::MakeDefaultsBytes(source);

    ResetGlobals();
    CKelControl m;
    PreviousDocument(m);
    ASSERT_TRUE(kel::LoadDefaultsFile(path, m));
    EXPECT_EQ(kel::MakeDefaultsBytes(m), expected);
    EXPECT_EQ(m.m_nScale, 50);
    EXPECT_EQ(m.m_nStressDecimals, 0);
    EXPECT_EQ(m.m_strTableFile[8], CP932("断面8.tbl"));
    EXPECT_EQ(g_nUnitSystem, 0);
    EXPECT_EQ(g_strDefaultSection, CP932("○-216.3x8.2"));
    ASSERT_EQ(m.m_listLongComb.size(), 1u);
    EXPECT_EQ(m.m_listLongComb[0]->m_strText, "G+P+0.7*S");  // heavy-snow set
    EXPECT_EQ(m.m_listCases[4]->m_strName, CP932("地震"));
    // Not in the file: kept from the previous document.
    EXPECT_EQ(m.m_strBuildingName, "previous");
    EXPECT_EQ(m.m_nNextJointNo, 40);
    EXPECT_EQ(m.m_nCalcStatus, 1);
    EXPECT_TRUE(m.m_listJoints.empty());
    EXPECT_EQ(m.m_bTensionOnly, 0);
}

TEST_F(DefaultsTest, RecordsAreAppendedAndAnyBannerIsRead) {
    CKelControl source;
    source.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    std::string bytes = kel::MakeDefaultsBytes(source);
    // The banner takes 13 bytes, a length byte and 12 characters. Its replacement takes 12, so the
    // reader must go by the length byte and not by a fixed offset.
    bytes.replace(0, 13, S("Other 9.99x"));
    CKelControl m;
    m.m_listCases.Emplace("X", "x", 1.0, 1.0, 1.0);
    ASSERT_TRUE(kel::LoadDefaultsBytes(bytes, m));
    EXPECT_EQ(g_strFileVersion, "9.99x");
    ASSERT_EQ(m.m_listCases.size(), 6u);
    EXPECT_EQ(m.m_listCases[0]->m_strSymbol, "X");
    EXPECT_EQ(m.m_listCases[1]->m_strSymbol, "G");
}

// The file of a new model: banner, empty reserved string, the settings, then the three lists
// with the archive's counter starting at 1 (the long-term class is 7, as in a document).
TEST_F(DefaultsTest, LayoutOfANewModelsFile) {
    CKelControl m;
    m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    std::string b = kel::MakeDefaultsBytes(m);
    EXPECT_EQ(b.substr(0, 14), S("Kelmora 1.01") + S(""));
    EXPECT_EQ(b.substr(14, 8), std::string("\xD0\x07\x00\x00\xD0\x07\x00\x00", 8));  // origin
    // Classes and objects share one run of indexes: CStressName takes 1, its five objects 2 to 6
    // and CStringTable 7, hence the tag 0x8007 for a class already met.
    std::string shortList = W(5);
    for (const char* t : {"G+P+S", "G+P+W", "G+P-W", "G+P+K", "G+P-K"})
        shortList += W(0x8007) + S(t) + W(0) + std::string(8, '\0');
    ASSERT_GT(b.size(), shortList.size());
    EXPECT_EQ(b.substr(b.size() - shortList.size()), shortList);
    // Eight bytes precede the class name, a word each: the count 5, the new-class tag 0xFFFF,
    // schema 0 and the name length 11.
    std::size_t cases = b.find("CStressName") - 8;
    EXPECT_EQ(b.substr(cases, 8), W(5) + W(0xFFFF) + W(0) + W(11));
    // After the 182 bytes of cases come a count (2), a new-class header (6), "CStringTable" (12)
    // and one record of 14: a three-character text with its length byte (4), a word (2) and 8 more
    // bytes.
    EXPECT_EQ(b.size() - cases, 182 + 2 + 6 + 12 + 14 + shortList.size());
}

TEST_F(DefaultsTest, MissingOrDamagedFileChangesNothing) {
    CKelControl m;
    PreviousDocument(m);
    m.m_nScale = 25;
    g_nDefaultSectionType = 4;
    std::string before = kel::MakeDefaultsBytes(m);
    EXPECT_FALSE(kel::LoadDefaultsFile(path, m));

    CKelControl source;
    kel::test::FillEveryField(source);
    std::string good = kel::MakeDefaultsBytes(source);
    // FillEveryField changed the program-wide values too. They go back to what they were when
    // "before" was taken, or the final comparison would fail for that reason alone.
    g_nUnitSystem = 1;
    g_nDefaultSectionType = 4;
    g_strDefaultSection = "H-300x150x6.5x9";
    g_strDefaultMaterial = "SN400";
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(kel::LoadDefaultsBytes(good.substr(0, n), m)) << "cut at " << n;
    std::string badClass = good;
    // Gives "CStxingTable": the length still fits, only the name is unknown.
    badClass[badClass.find("CStringTable") + 3] = 'x';
    EXPECT_FALSE(kel::LoadDefaultsBytes(badClass, m));

    EXPECT_EQ(kel::MakeDefaultsBytes(m), before);
    EXPECT_TRUE(m.m_listCases.empty());
    EXPECT_EQ(m.m_strBuildingName, "previous");
    EXPECT_EQ(g_nDefaultSectionType, 4);
}

TEST_F(DefaultsTest, FileThatCannotBeCreated) {
    CKelControl m;
    EXPECT_FALSE(kel::SaveDefaultsFile(path + ".d/no/Kelmora.def", m));
}

}  // namespace
