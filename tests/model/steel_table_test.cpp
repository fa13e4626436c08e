/*
 * Checks how section and material catalogues are read, written and merged into the model's lists.
 * Typical cases build catalogue bytes in memory, put them into a temporary program folder, load
 * them, and compare list order, values and file bytes with what went in. The fixture points the
 * global g_pControl at its own control object, so calls that take no path find the temporary
 * folder through it, while g_nUnitSystem picks the material file they use. That pointer must be
 * set before such calls and is cleared again before the object goes.
 */
#include "model/SteelTable.h"

#include <gtest/gtest.h>

#include <fstream>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "tests/common/TempDir.h"

namespace {

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line loads it. Binary mode keeps them as they are.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    kel::ReadWholeFile(path, &bytes);
    return bytes;
}

// The h value doubles as a tag: tests give records of one name different values to see whose
// values ended up in the list.
CSteel Named(const std::string& name, double h = 300) {
    CSteel s;
    s.m_strName = name;
    s.m_dH = h;
    return s;
}

CSteelRaw Material(const std::string& name, double f1, double f2, std::uint8_t kind = 0) {
    CSteelRaw m;
    m.m_strName = name;
    m.m_nKind = kind;
    m.m_dF1 = f1;
    m.m_dF2 = f2;
    return m;
}

// Builds a catalogue without the save functions, in file order: banner, comment, count, records. A
// null comment leaves the string out altogether, as material catalogues have none, while a pointer
// to an empty string still writes one. Braced records give the compiler nothing to deduce T from,
// so such calls name it.
template <class T>
std::string CatalogueBytes(const std::string& banner, const std::string* comment,
                           const std::vector<T>& records) {
    CArchive ar(ModelClassRegistry());
    ar.WriteString(banner);
    if (comment) ar.WriteString(*comment);
    ar.WriteCount(records.size());
    for (const T& r : records) ar.WriteObject(&r);
    return ar.Bytes();
}

// Ends each name with a comma, so one string shows order, count and duplicates together: A, B, A
// gives "A,B,A,".
template <class T>
std::string Names(const kel::OwnedList<T>& list) {
    std::string s;
    for (const T* p : list) s += p->m_strName + ",";
    return s;
}

// GoogleTest makes a new fixture object for each test, so entries put into m's lists do not carry
// over to the next one.
class SteelTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        // A failure here ends SetUp and keeps the test body from running, so no test writes under
        // a folder name of just "/".
        ASSERT_FALSE(tmp.Path().empty());
        dir = tmp.Path() + "/";
        m.m_strProgramDir = dir;
        g_pControl = &m;
    }
    void TearDown() override {
        // m is destroyed with the fixture, after TearDown, so the global has to let go of it
        // first.
        g_pControl = nullptr;
        ResetGlobals();
    }

    std::string PathOf(const std::string& cp932Name) {
        return kel::ProgramFilePath(dir, cp932Name);
    }

    kel::test::TempDir tmp;
    std::string dir;
    CKelControl m;
};

TEST_F(SteelTableTest, SectionCatalogueRoundTripKeepsEveryByte) {
    kel::OwnedList<CSteel> list;
    CSteel a = Named("H-300x150x6.5x9");
    a.m_byInfo[1] = 2;
    a.m_byInfo[7] = 1;  // purge mark, saved as it is
    a.m_dReserved = 0.25;
    a.m_dZpy = 105;
    list.Emplace(a);
    list.Emplace(Named(CP932("□-200x200x9.0"), 200));
    const std::string path = PathOf(CP932("角鋼管JIS.tbl"));
    ASSERT_EQ(SaveSteelTable(path, list, CP932("コメント")), 0);
    // Kept to compare with the second save, which writes what was read back: a value changed on
    // the way through would change the bytes.
    const std::string first = ReadFile(path);
    std::string comment = "x";
    kel::OwnedList<CSteel> back;
    ASSERT_EQ(LoadSteelTable(path, back, comment), 0);
    EXPECT_EQ(comment, CP932("コメント"));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->m_byInfo[1], 2);
    EXPECT_EQ(back[0]->m_byInfo[7], 1);
    EXPECT_EQ(back[0]->m_dReserved, 0.25);
    EXPECT_EQ(back[1]->m_strName, CP932("□-200x200x9.0"));
    ASSERT_EQ(SaveSteelTable(path, back, comment), 0);
    EXPECT_EQ(ReadFile(path), first);
    // Here a is the record built above, not the one read back, so a field lost by both save and
    // load would still show. It also pins the layout of the file itself.
    EXPECT_EQ(first, CatalogueBytes<CSteel>("CSteel 1.00", &comment, {a, *back[1]}));
}

TEST_F(SteelTableTest, ShippedCataloguesReadAndWriteBackUnchanged) {
    const std::string shipped = kel::BuiltShippedDir() + "/";
    // The names come from the control object's own table, so a name changed there must also exist
    // among the shipped files.
    std::vector<std::string> names(std::begin(m.m_strTableFile), std::end(m.m_strTableFile));
    for (const std::string& name : names) {
        const std::string from = kel::ProgramFilePath(shipped, name);
        kel::OwnedList<CSteel> list;
        std::string comment;
        ASSERT_EQ(LoadSteelTable(from, list, comment), 0) << from;
        // Written to the temporary folder under the same name, which leaves the shipped file as it
        // is for the comparison.
        ASSERT_EQ(SaveSteelTable(PathOf(name), list, comment), 0);
        EXPECT_EQ(ReadFile(PathOf(name)), ReadFile(from)) << from;
    }
    for (int units : {1, 0}) {
        const std::string name = kel::MaterialCatalogName(units);
        kel::OwnedList<CSteelRaw> list;
        ASSERT_EQ(kel::LoadSteelRawTableAt(kel::ProgramFilePath(shipped, name), list), 0);
        ASSERT_EQ(kel::SaveSteelRawTableAt(PathOf(name), list), 0);
        EXPECT_EQ(ReadFile(PathOf(name)), ReadFile(kel::ProgramFilePath(shipped, name)));
    }
}

// The word and the space after it decide. "CSteel " passes without a version and 9.99 passes too,
// but "CSteel" lacks the space and "CSteelRaw 1.00" has an R in its place.
TEST_F(SteelTableTest, SectionBannerNeedsOnlyTheWord) {
    struct Case {
        std::string banner;
        int result;
    } cases[] = {
        {"CSteel 1.00", 0}, {"CSteel 9.99", 0},     {"CSteel ", 0},        {"CSteel", 1},
        {" CSteel 1.00", 1}, {"CSteel1.00", 1},    {"CSteelRaw 1.00", 1}, {"csteel 1.00", 1},
        {"", 1},
    };
    const std::string path = PathOf("t.tbl");
    const std::string comment = "new";
    for (const Case& c : cases) {
        WriteFile(path, CatalogueBytes<CSteel>(c.banner, &comment, {Named("B")}));
        kel::OwnedList<CSteel> list;
        // The old entry and the old text make a refusal visible: after result 1 both must still be
        // there, after 0 both must be replaced.
        list.Emplace(Named("A"));
        std::string text = "old";
        EXPECT_EQ(LoadSteelTable(path, list, text), c.result) << "[" << c.banner << "]";
        EXPECT_EQ(Names(list), c.result == 0 ? "B," : "A,") << c.banner;
        EXPECT_EQ(text, c.result == 0 ? "new" : "old") << c.banner;
    }
}

// Stricter than the section banner: another version or one trailing space is enough for a refusal.
TEST_F(SteelTableTest, MaterialBannerMustMatchWhole) {
    struct Case {
        std::string banner;
        int result;
    } cases[] = {
        {"CSteelRaw 1.00", 0}, {"CSteelRaw 1.01", 1}, {"CSteelRaw", 1},
        {"CSteelRaw 1.00 ", 1}, {"CSteel 1.00", 1},   {"csteelraw 1.00", 1},
    };
    for (int units : {1, 0}) {
        // LoadSteelRawTable takes no path and chooses the file by this global, so it must match
        // the name written on the next line.
        g_nUnitSystem = units;
        const std::string path = PathOf(kel::MaterialCatalogName(units));
        for (const Case& c : cases) {
            WriteFile(path, CatalogueBytes<CSteelRaw>(c.banner, nullptr, {Material("B", 1, 2)}));
            kel::OwnedList<CSteelRaw> list;
            list.Emplace(Material("A", 3, 4));
            EXPECT_EQ(LoadSteelRawTable(list), c.result) << c.banner;
            EXPECT_EQ(Names(list), c.result == 0 ? "B," : "A,") << c.banner;
        }
    }
}

TEST_F(SteelTableTest, DamagedOrMissingCataloguesLeaveTheListAlone) {
    const std::string comment = "new";
    // The cuts below count on this layout. The banner takes 1 length byte and 11 characters, so
    // the comment starts at 12; "new" takes 1 + 3, so the count starts at 16 and its two bytes end
    // at 18, where the records begin. Another banner or comment length moves these offsets.
    const std::string good =
        CatalogueBytes<CSteel>("CSteel 1.00", &comment, {Named("B"), Named("C")});
    CSteelRaw stray = Material("B", 1, 2);
    CArchive wrong(ModelClassRegistry());  // a material where a section belongs
    // Banner, comment and count are valid, so only the class of the record can cause the refusal.
    wrong.WriteString("CSteel 1.00");
    wrong.WriteString(comment);
    wrong.WriteCount(1);
    wrong.WriteObject(&stray);
    // A cut at 13 keeps the length byte of the comment but none of its characters. The bytes 10 27
    // are a little-endian 0x2710, a count of 10000 where two records follow.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in the last record", good.substr(0, good.size() - 1)},
        {"cut in the comment", good.substr(0, 13)},
        {"cut after the count", good.substr(0, 18)},
        {"count beyond the data", good.substr(0, 16) + std::string("\x10\x27", 2) + good.substr(18)},
        {"record of another class", wrong.Bytes()},
        {"empty file", ""},
    };
    const std::string path = PathOf("t.tbl");
    for (const Case& c : cases) {
        WriteFile(path, c.bytes);
        kel::OwnedList<CSteel> list;
        list.Emplace(Named("A"));
        std::string text = "old";
        // In the first case the comment and record B can be read before the damage is met, so the
        // loader must get through the whole file before it changes list or text.
        EXPECT_EQ(LoadSteelTable(path, list, text), 1) << c.what;
        EXPECT_EQ(Names(list), "A,") << c.what;
        EXPECT_EQ(text, "old") << c.what;
    }
    kel::OwnedList<CSteel> list;
    list.Emplace(Named("A"));
    std::string text = "old";
    // An absent file, a folder and an empty path give the same result as damaged bytes.
    for (const std::string& p : {PathOf("missing.tbl"), tmp.Path(), std::string()})
        EXPECT_EQ(LoadSteelTable(p, list, text), 1) << p;
    EXPECT_EQ(Names(list), "A,");

    // The material reader follows the same rule.
    std::string mat = CatalogueBytes<CSteelRaw>("CSteelRaw 1.00", nullptr, {Material("B", 1, 2)});
    // Three bytes less cuts into the only record, after the banner and the count.
    WriteFile(PathOf(kel::MaterialCatalogName(1)), mat.substr(0, mat.size() - 3));
    kel::OwnedList<CSteelRaw> mats;
    mats.Emplace(Material("A", 3, 4));
    EXPECT_EQ(LoadSteelRawTable(mats), 1);
    EXPECT_EQ(Names(mats), "A,");
}

// A count of zero is a valid catalogue: it returns 0 and the old entry goes. A file of no bytes,
// in the test above, returns 1 and the entry stays.
TEST_F(SteelTableTest, EmptyCatalogueEmptiesTheList) {
    const std::string comment;
    WriteFile(PathOf("t.tbl"), CatalogueBytes<CSteel>("CSteel 1.00", &comment, {}));
    kel::OwnedList<CSteel> list;
    list.Emplace(Named("A"));
    std::string text = "old";
    EXPECT_EQ(LoadSteelTable(PathOf("t.tbl"), list, text), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(text, "");
}

TEST_F(SteelTableTest, UnwritableCatalogues) {
    kel::OwnedList<CSteel> list;
    EXPECT_EQ(SaveSteelTable("", list, ""), 1);
    // Saving does not create missing folders; it reports 1.
    EXPECT_EQ(SaveSteelTable(dir + "no/such/folder.tbl", list, ""), 1);
    m.m_strProgramDir = dir + "missing/";
    kel::OwnedList<CSteelRaw> mats;
    EXPECT_EQ(SaveSteelRawTable(mats), 1);
    // With no control object there is no program folder to use, and both calls return 1 instead of
    // reaching through the null pointer.
    g_pControl = nullptr;
    EXPECT_EQ(SaveSteelRawTable(mats), 1);
    EXPECT_EQ(LoadSteelRawTable(mats), 1);
}

TEST(CatalogueNames, OnlyBareFileNamesMakePaths) {
    // Dots inside a name are allowed; a whole name of "." or ".." is not. The explicit length 6
    // keeps the NUL and the rest in the string, since without it the name would end after "x" and
    // count as bare.
    struct Case {
        std::string name;
        bool bare;
    } cases[] = {
        {CP932("Ｈ形鋼SN.tbl"), true},
        {CP932("表.tbl"), true},  // 0x95 0x5C: a trail byte, not a separator
        {CP932("ソ構造.tbl"), true},
        {"a..b.tbl", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x.tbl", false},
        {"..\\x.tbl", false},
        {"sub/x.tbl", false},
        {"sub\\x.tbl", false},
        {"/etc/x.tbl", false},
        {"C:\\x.tbl", false},
        {std::string("x\0.tbl", 6), false},
        {"\x81", false},  // a lead byte without its trail: not CP932
    };
    // Both functions must agree: a name that is not bare gives an empty path, which the loaders
    // refuse like a missing file.
    for (const Case& c : cases) {
        EXPECT_EQ(kel::IsBareFileName(c.name), c.bare) << c.name;
        EXPECT_EQ(kel::ProgramFilePath("/d/", c.name).empty(), !c.bare) << c.name;
    }
    EXPECT_EQ(kel::ProgramFilePath("", "a.tbl"), "");  // no program folder, no catalogues
    // On disk the names are UTF-8.
    EXPECT_EQ(kel::ProgramFilePath("/d/", CP932("Ｈ形鋼SN.tbl")), "/d/Ｈ形鋼SN.tbl");
    EXPECT_EQ(kel::MaterialCatalogName(1), CP932("鋼材材質SI.tbl"));
    EXPECT_EQ(kel::MaterialCatalogName(0), CP932("鋼材材質.tbl"));
}

TEST_F(SteelTableTest, RegisterReplacesInPlaceOrAppendsACopy) {
    m.m_listSections.Emplace(Named("A", 1));
    m.m_listSections.Emplace(Named("B", 2));
    CSteel b = Named("B", 20);
    b.m_byInfo[0] = kShapeBox;
    // B is found by name and overwritten at index 1, m_byInfo as well as m_dH, so the order of the
    // list does not change.
    RegisterSteel(b);
    ASSERT_EQ(Names(m.m_listSections), "A,B,");
    EXPECT_EQ(m.m_listSections[1]->m_dH, 20);
    EXPECT_EQ(m.m_listSections[1]->m_byInfo[0], kShapeBox);
    CSteel c = Named("C", 3);
    RegisterSteel(c);
    c.m_dH = 99;  // the model holds its own copy
    EXPECT_EQ(Names(m.m_listSections), "A,B,C,");
    EXPECT_EQ(m.m_listSections[2]->m_dH, 3);

    m.m_listMaterials.Emplace(Material("SN400", 235, 215));
    m.m_listMaterials.Emplace(Material("SN490B", 325, 295, 1));
    // Materials follow the same rule: at index 0 the kind goes from 0 to 3 and m_dF2 from 215 to
    // 2.2.
    RegisterSteelRaw(Material("SN400", 2.4, 2.2, 3));
    EXPECT_EQ(Names(m.m_listMaterials), "SN400,SN490B,");
    EXPECT_EQ(m.m_listMaterials[0]->m_nKind, 3);
    EXPECT_EQ(m.m_listMaterials[0]->m_dF2, 2.2);
    RegisterSteelRaw(Material("BCR295", 295, 295, 2));
    EXPECT_EQ(Names(m.m_listMaterials), "SN400,SN490B,BCR295,");
}

TEST_F(SteelTableTest, ApplyChangesNamesakesOnly) {
    m.m_listSections.Emplace(Named("A", 1));
    m.m_listSections.Emplace(Named("B", 2));
    m.m_listSections.Emplace(Named("A", 3));  // every namesake takes the values
    kel::OwnedList<CSteel> catalogue;
    catalogue.Emplace(Named("a", 10));  // names compare case-sensitively
    catalogue.Emplace(Named("X", 11));
    // Neither catalogue entry has a namesake in the model. Unlike RegisterSteel, applying does not
    // append them, so the size stays at 3.
    ApplySteelTable(catalogue);
    EXPECT_EQ(m.m_listSections[0]->m_dH, 1);
    EXPECT_EQ(m.m_listSections.size(), 3u);
    catalogue.Emplace(Named("A", 12));
    // Now both entries named A take 12 in place of 1 and 3, while B keeps 2.
    ApplySteelTable(catalogue);
    EXPECT_EQ(m.m_listSections[0]->m_dH, 12);
    EXPECT_EQ(m.m_listSections[1]->m_dH, 2);
    EXPECT_EQ(m.m_listSections[2]->m_dH, 12);
    EXPECT_EQ(Names(m.m_listSections), "A,B,A,");
}

TEST_F(SteelTableTest, UnitSwitchGivesNamesakesTheOtherCatalogue) {
    kel::OwnedList<CSteelRaw> si, grav;
    si.Emplace(Material("SN400", 235, 215));
    si.Emplace(Material("X", 100, 90, 3));
    grav.Emplace(Material("SN400", 2.4, 2.2));
    // The two saves differ only in this global: 1 writes the SI file, 0 the other one.
    g_nUnitSystem = 1;
    ASSERT_EQ(SaveSteelRawTable(si), 0);
    g_nUnitSystem = 0;
    ASSERT_EQ(SaveSteelRawTable(grav), 0);
    EXPECT_TRUE(kel::FileExists(PathOf(CP932("鋼材材質SI.tbl"))));
    EXPECT_TRUE(kel::FileExists(PathOf(CP932("鋼材材質.tbl"))));

    g_nUnitSystem = 1;
    kel::OwnedList<CSteelRaw> list;
    ASSERT_EQ(LoadSteelRawTable(list), 0);
    for (const CSteelRaw* p : list) RegisterSteelRaw(*p);
    g_nUnitSystem = 0;
    // Loading replaces what list held, so X is no longer in it when it is applied.
    ASSERT_EQ(LoadSteelRawTable(list), 0);
    ApplySteelRawTable(list);
    EXPECT_EQ(m.m_listMaterials[0]->m_dF1, 2.4);
    EXPECT_EQ(m.m_listMaterials[1]->m_dF1, 100);  // not in the gravitational catalogue
    EXPECT_EQ(Names(m.m_listMaterials), "SN400,X,");
}

TEST_F(SteelTableTest, DefaultSectionAndMaterialFromTheCatalogues) {
    const std::string comment;
    // P-1 stands here twice. The first, with 1, is appended to the model; the second, with 3, then
    // replaces it in place, so one entry remains.
    WriteFile(PathOf(CP932("円鋼管.tbl")),
              CatalogueBytes<CSteel>("CSteel 1.00", &comment,
                                     {Named("P-1", 1), Named("P-2", 2), Named("P-1", 3)}));
    WriteFile(PathOf(CP932("鋼材材質.tbl")),
              CatalogueBytes<CSteelRaw>("CSteelRaw 1.00", nullptr,
                                        {Material("SN400", 2.4, 2.2), Material("STK400", 2.4, 2.2)}));
    g_nDefaultSectionType = 5;
    g_strDefaultSection = "P-1";
    g_nUnitSystem = 0;
    g_strDefaultMaterial = "STK400";
    // An entry already in the model shows that the default is added behind it and does not take
    // its place.
    m.m_listSections.Emplace(Named("Q", 7));
    m.EnsureDefaultSection();
    m.EnsureDefaultMaterial();
    // Each namesake in turn, so the last one's values stay.
    EXPECT_EQ(Names(m.m_listSections), "Q,P-1,");
    EXPECT_EQ(m.m_listSections[1]->m_dH, 3);
    ASSERT_EQ(Names(m.m_listMaterials), "STK400,");

    // Silent when the name is missing, the type is out of range or the file is absent.
    g_strDefaultSection = "P-9";
    m.EnsureDefaultSection();
    g_nDefaultSectionType = 9;
    m.EnsureDefaultSection();
    g_nDefaultSectionType = -1;
    m.EnsureDefaultSection();
    // Unit system 1 leads to the SI file, which this test has not written, so the material lookup
    // meets an absent file.
    g_nUnitSystem = 1;
    m.EnsureDefaultMaterial();
    EXPECT_EQ(Names(m.m_listSections), "Q,P-1,");
    EXPECT_EQ(Names(m.m_listMaterials), "STK400,");
}

TEST_F(SteelTableTest, StoredCatalogueNamesCannotLeaveTheProgramFolder) {
    // A catalogue that a traversing name would reach, one folder up.
    kel::test::TempDir outer;
    const std::string prog = outer.Path() + "/prog";
    ASSERT_TRUE(std::filesystem::create_directory(prog));
    m.m_strProgramDir = prog + "/";
    const std::string comment;
    // The record carries the name being looked for, so if the file were reached the section would
    // land in the model and the list would no longer be empty.
    WriteFile(outer.Path() + "/x.tbl",
              CatalogueBytes<CSteel>("CSteel 1.00", &comment, {Named(g_strDefaultSection)}));
    for (const std::string& name :
         {std::string("../x.tbl"), std::string("..\\x.tbl"), outer.Path() + "/x.tbl"}) {
        m.m_strTableFile[0] = name;
        m.EnsureDefaultSection();
        EXPECT_TRUE(m.m_listSections.empty()) << name;
        EXPECT_EQ(m.m_strTableFile[0], name);  // the stored name stays as it was
    }
}

}  // namespace
