/*
 * Drives the document writer and reader over images in memory and files on disk: round trips,
 * banner and version rules, damaged input, out-of-range codes and refused saves. A document
 * carries program-wide g_ values besides the model, so the fixture resets them and the tests set
 * them to telltale values before a read. Whether a model changed is mostly judged by serialising
 * it again and comparing bytes; the messages for the user are caught by a sink and compared as
 * text. Several helpers patch an image at computed offsets, so they depend on the exact layout of
 * the banner, the names and the class tags.
 */
#include "model/DocumentFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/Globals.h"
#include "model/ItemNumber.h"
#include "model/KelControl.h"
#include "model/ProgramValues.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "tests/common/GridFrame.h"
#include "tests/common/ModelFixture.h"

namespace {

namespace fs = std::filesystem;

// The image also holds program-wide values such as g_nUnitSystem, so the result depends on the
// globals at the moment of the call as well as on m. Compare two images only when the globals are
// meant to agree too.
std::string Bytes(CKelControl& m) {
    std::string b;
    EXPECT_TRUE(kel::MakeDocumentBytes(m, &b, nullptr));
    return b;
}

// The length goes into a single byte, which is enough for the short texts used here: S("Kelmora
// 1.01") is 0x0C and 12 characters, 13 bytes in all. The offsets of 13 below come from this.
std::string S(const std::string& s) { return std::string(1, char(s.size())) + s; }

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        // A folder of its own for the process and test. It has to start out empty, because two
        // tests count its entries to find temporary files left behind by a save.
        dir = fs::temp_directory_path() /
              ("kel-doc-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        ResetGlobals();
    }

    // The sink holds a pointer to the fixture, so it may be used only while the test runs.
    // Messages pile up in the order they arrive; a test that loops over cases must clear the list
    // before each one.
    kel::MessageSink Sink() {
        return [this](const std::string& s) { messages.push_back(s); };
    }
    std::string Path(const char* name) const { return (dir / name).string(); }

    // A small open document that a failed read must leave exactly as it is.
    void MakeOpenDocument(CKelControl& m) {
        m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 1);
        m.m_strBuildingName = "open";
        m.m_listSubLines.Emplace(0.0, 2);
        CKelJoint* j = m.m_listJoints.Emplace();
        j->SetNumber(7);
        // These four differ from what FillEveryField puts into a file (0, 5, a pipe section and
        // STK400), so a refused file that leaked even one of its values would show.
        g_nUnitSystem = 1;
        g_nDefaultSectionType = 2;
        g_strDefaultSection = "BOX";
        g_strDefaultMaterial = "SS400";
    }

    fs::path dir;
    std::vector<std::string> messages;
};

TEST_F(DocumentTest, EveryFieldSurvivesWriteReadWrite) {
    CKelControl full;
    kel::test::FillEveryField(full);
    // Reading ends with the load scan and the combinations and checks, which set the saved
    // load flags, maxima and computed C factors from the model: start from their outcome.
    kel::OnDocumentLoaded(full);
    std::string first = Bytes(full);
    // A class name is written out where its first object appears. Finding all of them proves that
    // the fixture fills every list, without which the round trip below would say nothing about the
    // empty ones.
    for (const char* cls : {"CStressName", "CStringTable", "CSubLine", "CKelJoint", "CJointLoad",
                            "CJointDisp", "CKelElement", "CElementLoad", "CElementStress",
                            "CSteelRaw", "CSteel"})
        EXPECT_NE(first.find(cls), std::string::npos) << cls;

    // The target is a different document that is already open. Equal bytes after the read then
    // mean that its lists and values were replaced, not added to.
    ResetGlobals();
    CKelControl open;
    MakeOpenDocument(open);
    open.m_strProgramDir = "/data/";
    // Two entries on purpose: the three expected after the read can't be these left over.
    open.m_pCaseUsed = {1, 0};
    ASSERT_EQ(kel::ReadDocumentBytes(first, open, Sink()), kel::ReadResult::ok);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Bytes(open), first);

    // Spot checks of what the bytes alone would not show.
    EXPECT_EQ(open.m_strProgramDir, "/data/");
    EXPECT_EQ(open.m_pCaseUsed.size(), 3u);  // rebuilt by the load scan after reading
    // The top value of a word comes back as 65535 and not as -1.
    EXPECT_EQ(open.m_nCalcStatus, 65535);
    EXPECT_EQ(open.m_strFrameName, CP932("Ｙ１通り"));
    EXPECT_EQ(open.m_listJoints[0]->m_nSupport[2], -3);
    EXPECT_EQ(open.m_listJoints[0]->m_listCaseDisp[0]->m_nSupport[2], -2);
    EXPECT_EQ(open.m_listElements[1]->m_listCombStress[1][0]->m_dC[2], 0.7);
    // The same pointer, not merely an equal number: members must resolve to the joints of the list
    // just read, and not to those of the document that was open before.
    EXPECT_EQ(open.m_listElements[1]->GetJoint(0), open.m_listJoints[2]);
    EXPECT_EQ(open.m_listElements[0]->GetJoint(1), open.m_listJoints[1]);
    EXPECT_EQ(open.m_arrMessages.size(), 3u);
    EXPECT_EQ(g_nUnitSystem, 0);
    EXPECT_EQ(g_nDefaultSectionType, 5);
    EXPECT_EQ(g_strDefaultSection, CP932("○-216.3x8.2"));
    EXPECT_EQ(g_strDefaultMaterial, "STK400");
    EXPECT_EQ(g_strFileVersion, "1.01");
    EXPECT_EQ(g_bFullStress, 0);

    // The same through the file.
    std::string path = Path("frame.kel");
    // The model that was read is now the one written, and a third model reads the file, so the
    // disk path is held to the same bytes as the path in memory.
    ASSERT_TRUE(kel::WriteDocumentFile(path, open, Sink()));
    std::string onDisk;
    ASSERT_TRUE(kel::ReadWholeFile(path, &onDisk));
    EXPECT_EQ(onDisk, first);
    CKelControl again;
    ASSERT_EQ(kel::ReadDocumentFile(path, again, Sink()), kel::ReadResult::ok);
    EXPECT_EQ(Bytes(again), first);
}

TEST_F(DocumentTest, DocumentBeginsWithBannerAndBody) {
    CKelControl m;
    m.m_strBuildingName = "B";
    m.m_strFrameName = "F";
    std::string b = Bytes(m);
    EXPECT_EQ(b.substr(0, 13), S("Kelmora 1.01"));
    // The building name follows the banner directly, and the frame name follows that.
    // FileWithBanner relies on this order when it cuts the frame name out.
    EXPECT_EQ(b.substr(13, 4), S("B") + S("F"));
}

// SplitBanner returns the word before the first blank and leaves the rest in its argument. "A B C"
// gives "A" and leaves "B C". With no blank, or with a blank in front, it returns an empty word
// and the argument stays whole, leading blank included.
TEST(Banner, SplitsAtTheFirstBlank) {
    struct Case {
        const char* in;
        const char* word;
        const char* rest;
    } cases[] = {
        {"Kelmora 1.01", "Kelmora", "1.01"}, {"A B C", "A", "B C"},
        {"Kelmora1.01", "", "Kelmora1.01"},  {" Kelmora 1.01", "", " Kelmora 1.01"},
        {"", "", ""},                        {"Kelmora ", "Kelmora", ""},
    };
    for (const Case& c : cases) {
        std::string banner = c.in;
        EXPECT_EQ(kel::SplitBanner(banner), c.word) << c.in;
        EXPECT_EQ(banner, c.rest) << c.in;
    }
}

// A document body after the given banner; without the frame name for files older than 1.01.
std::string FileWithBanner(const std::string& banner, bool withFrameName) {
    CKelControl m;
    m.m_strBuildingName = "BLD";
    m.m_strFrameName = "FRAME";
    m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    std::string b;
    kel::MakeDocumentBytes(m, &b, nullptr);
    // Drops the current banner, 1 + 12 bytes, so that another of any length can go in front of an
    // otherwise good body.
    std::string body = b.substr(13);
    if (!withFrameName) body.erase(4, 6);  // S "BLD" is 4 bytes, S "FRAME" 6
    return S(banner) + body;
}

TEST_F(DocumentTest, BannerAndVersionTest) {
    using R = kel::ReadResult;
    const std::string notOurs = CP932("Kelmoraのデータではありません。");
    const std::string newer =
        CP932("データの読み込み異常です。\nプログラムをバージョンアップして下さい。");
    // The expected results agree with comparing versions as text against "1.01": "0.9", "1.0" and
    // "1.00" sort before it, while "1.01a", "1.1" and "2" sort after it and are refused as newer.
    // The word before the blank must match exactly, including case. An accepted banner older than
    // 1.01 goes with a body that has no frame name.
    struct Case {
        const char* banner;
        bool frameName;
        R result;
        const std::string* message;
    } cases[] = {
        {"Kelmora 1.01", true, R::ok, nullptr},
        {"Kelmora 1.00", false, R::ok, nullptr},
        {"Kelmora 0.9", false, R::ok, nullptr},
        {"Kelmora 1.0", false, R::ok, nullptr},
        {"Kelmora 1.1", true, R::newerVersion, &newer},
        {"Kelmora 1.01a", true, R::newerVersion, &newer},
        {"Kelmora 2", true, R::newerVersion, &newer},
        {"Kelmora1.01", true, R::notKelmora, &notOurs},
        {" Kelmora 1.01", true, R::notKelmora, &notOurs},
        {"kelmora 1.01", true, R::notKelmora, &notOurs},
        {"Kelmora", true, R::notKelmora, &notOurs},
        {"CSteel 1.00", true, R::notKelmora, &notOurs},
    };
    for (const Case& c : cases) {
        messages.clear();
        CKelControl m;
        MakeOpenDocument(m);
        // Taken after MakeOpenDocument has set the globals, since they are part of the image.
        std::string before = Bytes(m);
        R r = kel::ReadDocumentBytes(FileWithBanner(c.banner, c.frameName), m, Sink());
        EXPECT_EQ(r, c.result) << c.banner;
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.banner;
            EXPECT_EQ(messages[0], *c.message) << c.banner;
            EXPECT_EQ(Bytes(m), before) << c.banner;
            EXPECT_EQ(g_nDefaultSectionType, 2) << c.banner;
        } else {
            EXPECT_TRUE(messages.empty()) << c.banner;
            EXPECT_EQ(m.m_strBuildingName, "BLD") << c.banner;
            EXPECT_EQ(m.m_strFrameName, c.frameName ? "FRAME" : "") << c.banner;
            EXPECT_EQ(m.m_listCases.size(), 5u) << c.banner;
        }
        // An accepted file has set the program-wide values; the next case must not start from
        // them.
        ResetGlobals();
    }
}

// Variants of a good file, each damaged in one way the reader must notice.
std::vector<std::pair<std::string, std::string>> DamagedVariants(const std::string& good) {
    std::vector<std::pair<std::string, std::string>> v;
    // Overwrites as many bytes as it is given in a fresh copy of the good file. The length stays
    // the same and nothing after the patch moves, so each variant has just one fault.
    auto patched = [&](const char* what, std::size_t pos, std::string with) {
        std::string b = good;
        b.replace(pos, with.size(), with);
        v.emplace_back(what, b);
    };
    // Points at the text of the class name. The words before it are the new-class tag at -6, the
    // schema at -4 and the name length at -2. The patches below use the last two, and joint + 8 is
    // the final letter, which turns the name into "CKelJoinX".
    std::size_t joint = good.find("CKelJoint");
    std::size_t sub = good.find("CSubLine");
    // Skips the 8 letters of "CSubLine" and the 10 bytes of the first line's data.
    std::size_t second = sub + 8 + 10;  // the tag of the second auxiliary line
    patched("unknown class", joint + 8, "X");
    patched("schema 1", joint - 4, std::string("\x01", 1));
    patched("class name of 64 bytes", joint - 2, std::string("\x40", 1));
    // The tags are words with the low byte first. 0x0000 is a null object, 0x0002 refers back to
    // an object already read, 0x8001 names the first class of the file and 0x807F a class index of
    // 127 that has not been given out. The explicit lengths are needed because a zero byte would
    // end the literal.
    patched("null element", second, std::string("\x00\x00", 2));
    patched("reference to an object", second, std::string("\x02\x00", 2));
    patched("element of another class", second, std::string("\x01\x80", 2));
    patched("class index not yet met", second, std::string("\x7F\x80", 2));
    // The message log comes last in the file, so even one missing byte must be noticed, though the
    // whole model has been read by then.
    v.emplace_back("ends inside the message log", good.substr(0, good.size() - 1));
    v.emplace_back("banner only", good.substr(0, 13));
    // The length byte announces 12 characters and only 4 follow.
    v.emplace_back("cut inside the banner", good.substr(0, 5));
    return v;
}

TEST_F(DocumentTest, DamagedFileKeepsTheOpenModelAndProgramValues) {
    CKelControl full;
    kel::test::FillEveryField(full);
    std::string good = Bytes(full);
    // Building the good file changed the program-wide values. They are reset before the open
    // document sets its own, which expectKept then looks for.
    ResetGlobals();
    const std::string damaged = CP932("ファイルが壊れているため読み込めません。");

    CKelControl m;
    MakeOpenDocument(m);
    std::string before = Bytes(m);
    auto expectKept = [&](const std::string& what) {
        EXPECT_EQ(Bytes(m), before) << what;
        EXPECT_EQ(g_nUnitSystem, 1) << what;
        EXPECT_EQ(g_nDefaultSectionType, 2) << what;
        EXPECT_EQ(g_strDefaultSection, "BOX") << what;
        EXPECT_EQ(g_strDefaultMaterial, "SS400") << what;
        EXPECT_EQ(g_bFullStress, 0) << what;
    };
    // All variants are read into the same m, which is not rebuilt in between, so a change made by
    // one failed read would carry over into the checks that follow.
    for (const auto& [what, bytes] : DamagedVariants(good)) {
        messages.clear();
        EXPECT_EQ(kel::ReadDocumentBytes(bytes, m, Sink()), kel::ReadResult::damaged) << what;
        ASSERT_EQ(messages.size(), 1u) << what;
        EXPECT_EQ(messages[0], damaged) << what;
        expectKept(what);
    }
    // Every cut from 1 byte up to one byte short of the whole. Zero bytes is left out because an
    // empty file has a result of its own, tested through a file below. The model is compared once,
    // after the loop.
    for (std::size_t n = 1; n < good.size(); ++n)
        EXPECT_EQ(kel::ReadDocumentBytes(good.substr(0, n), m, nullptr), kel::ReadResult::damaged)
            << "cut at " << n;
    expectKept("cut");
}

TEST_F(DocumentTest, EmptyAndMissingFiles) {
    CKelControl m;
    MakeOpenDocument(m);
    std::string before = Bytes(m);
    std::string empty = Path("empty.kel");
    // Opening for writing and closing at once leaves a file of length zero.
    std::fclose(std::fopen(empty.c_str(), "wb"));
    // An empty file has its own result and gives no message. The missing file and the folder are
    // both cannotOpen with one message each, which makes the two counted below.
    EXPECT_EQ(kel::ReadDocumentFile(empty, m, Sink()), kel::ReadResult::emptyFile);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(kel::ReadDocumentFile(Path("missing.kel"), m, Sink()), kel::ReadResult::cannotOpen);
    EXPECT_EQ(kel::ReadDocumentFile(dir.string(), m, Sink()), kel::ReadResult::cannotOpen);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], CP932("ファイルを開けません。"));
    EXPECT_EQ(Bytes(m), before);
    EXPECT_EQ(g_nDefaultSectionType, 2);
}

// Coded fields that a file holds out of range take their initial values; the fields around
// them are still read in step.
TEST_F(DocumentTest, OutOfRangeCodesTakeTheirInitialValues) {
    // Each case spoils one field of a full model before it is saved, and then judges the model
    // read back. Pairs are repaired one half at a time: for "origin -1" only cy is spoilt, so cx
    // keeps the 1500 of the file while cy takes the initial 2000. In the same way "design range
    // 99" replaces cx alone. Limits are tried just outside the range, such as scale 0 and 1001 or
    // support 3 and -65536.
    struct Case {
        const char* what;
        // Runs before the save, so the bad value really is in the file. For the program-wide codes
        // it ignores the model and sets the global, which is saved along with it.
        std::function<void(CKelControl&)> spoil;
        std::function<bool(const CKelControl&)> initial;
    } cases[] = {
        {"scale 0", [](auto& m) { m.m_nScale = 0; }, [](auto& m) { return m.m_nScale == 100; }},
        {"scale 1001", [](auto& m) { m.m_nScale = 1001; },
         [](auto& m) { return m.m_nScale == 100; }},
        {"origin -1", [](auto& m) { m.m_sizeOrigin.cy = -1; },
         [](auto& m) { return m.m_sizeOrigin == CSize{1500, 2000}; }},
        {"design range 99", [](auto& m) { m.m_sizeArea.cx = 99; },
         [](auto& m) { return m.m_sizeArea == CSize{29700, 29700}; }},
        {"design range 1000000", [](auto& m) { m.m_sizeArea.cy = 1000000; },
         [](auto& m) { return m.m_sizeArea == CSize{42000, 21000}; }},
        // Whatever the file holds, the load scan after reading sets them from the loads.
        {"load flags 4", [](auto& m) { m.m_nLoadFlags = 4; },
         [](auto& m) { return m.m_nLoadFlags == 3; }},
        {"rigid-zone mode 2", [](auto& m) { m.m_nRigidZoneMode = 2; },
         [](auto& m) { return m.m_nRigidZoneMode == 1; }},
        {"ignore shear 2", [](auto& m) { m.m_bIgnoreShear = 2; },
         [](auto& m) { return m.m_bIgnoreShear == 0; }},
        {"tension only 9", [](auto& m) { m.m_bTensionOnly = 9; },
         [](auto& m) { return m.m_bTensionOnly == 0; }},
        {"print unit 2", [](auto& m) { m.m_nPrintUnit = 2; },
         [](auto& m) { return m.m_nPrintUnit == 1; }},
        {"displacement format 2", [](auto& m) { m.m_nDispFormat = 2; },
         [](auto& m) { return m.m_nDispFormat == 0; }},
        {"displacement decimals 9", [](auto& m) { m.m_nDispDecimals = 9; },
         [](auto& m) { return m.m_nDispDecimals == 4; }},
        {"displacement unit 3", [](auto& m) { m.m_nDispUnit = 3; },
         [](auto& m) { return m.m_nDispUnit == 0; }},
        {"force format 2", [](auto& m) { m.m_nStressFormat = 2; },
         [](auto& m) { return m.m_nStressFormat == 1; }},
        {"force decimals 65535", [](auto& m) { m.m_nStressDecimals = -1; },
         [](auto& m) { return m.m_nStressDecimals == 2; }},
        {"force unit 2", [](auto& m) { m.m_nForceUnit = 2; },
         [](auto& m) { return m.m_nForceUnit == 0; }},
        {"moment unit 3", [](auto& m) { m.m_nMomentUnit = 3; },
         [](auto& m) { return m.m_nMomentUnit == 0; }},
        {"unit system 2", [](auto&) { g_nUnitSystem = 2; },
         [](auto&) { return g_nUnitSystem == 1; }},
        {"initial section type 9", [](auto&) { g_nDefaultSectionType = 9; },
         [](auto&) { return g_nDefaultSectionType == 0; }},
        {"auxiliary line kind 4", [](auto& m) { m.m_listSubLines[1]->m_nKind = 4; },
         [](auto& m) { return m.m_listSubLines[1]->m_nKind == 0 && m.m_listSubLines[2]->m_nKind == 2; }},
        {"support 3", [](auto& m) { m.m_listJoints[0]->m_nSupport[1] = 3; },
         [](auto& m) { return m.m_listJoints[0]->m_nSupport[1] == 0; }},
        {"support -65536", [](auto& m) { m.m_listJoints[0]->m_nSupport[2] = -65536; },
         [](auto& m) { return m.m_listJoints[0]->m_nSupport[2] == 0; }},
        {"per-case support flag 2", [](auto& m) { m.m_listJoints[0]->m_bCaseSupport = 2; },
         [](auto& m) { return m.m_listJoints[0]->m_bCaseSupport == 0; }},
        {"per-case support 5",
         [](auto& m) { m.m_listJoints[1]->m_listCaseDisp[1]->m_nSupport[0] = 5; },
         [](auto& m) { return m.m_listJoints[1]->m_listCaseDisp[1]->m_nSupport[0] == 0; }},
        {"end condition 3", [](auto& m) { m.m_listElements[0]->m_nEndCond[1] = 3; },
         [](auto& m) { return m.m_listElements[0]->m_nEndCond[1] == 0; }},
        {"member kind 4", [](auto& m) { m.m_listElements[0]->m_nKind = 4; },
         [](auto& m) { return m.m_listElements[0]->m_nKind == 0; }},
        {"section type 9", [](auto& m) { m.m_listElements[1]->m_nSectionType = 9; },
         // a member made now would get the program's initial section type
         [](auto& m) { return m.m_listElements[1]->m_nSectionType == 3; }},
        {"centre brace 2", [](auto& m) { m.m_listElements[0]->m_bCentreBrace = 2; },
         [](auto& m) { return m.m_listElements[0]->m_bCentreBrace == 0; }},
        {"web 2", [](auto& m) { m.m_listElements[0]->m_bWeb[0] = 2; },
         [](auto& m) { return m.m_listElements[0]->m_bWeb[0] == 1; }},
        {"load shape 7", [](auto& m) { m.m_listElements[0]->m_listLoads[0]->m_nShape = 7; },
         [](auto& m) {
             // 255 is a valid shape although it lies outside 0 to 6, so the second load must keep
             // it while the 7 of the first becomes 0.
             return m.m_listElements[0]->m_listLoads[0]->m_nShape == 0 &&
                    m.m_listElements[0]->m_listLoads[1]->m_nShape == 255;
         }},
        {"load direction 4", [](auto& m) { m.m_listElements[0]->m_listLoads[1]->m_nDirection = 4; },
         [](auto& m) { return m.m_listElements[0]->m_listLoads[1]->m_nDirection == 0; }},
        {"excluded 2", [](auto& m) { m.m_listElements[1]->m_listCaseStress[0]->m_bExcluded = 2; },
         [](auto& m) { return m.m_listElements[1]->m_listCaseStress[0]->m_bExcluded == 0; }},
        {"direct C 2", [](auto& m) { m.m_listElements[0]->m_listCombStress[1][0]->m_bDirectC = 2; },
         [](auto& m) { return m.m_listElements[0]->m_listCombStress[1][0]->m_bDirectC == 0; }},
        {"fb rule 3", [](auto& m) { m.m_listSections[1]->m_byInfo[1] = 3; },
         [](auto& m) { return m.m_listSections[1]->m_byInfo[1] == 0; }},
        {"material kind 4", [](auto& m) { m.m_listMaterials[0]->m_nKind = 4; },
         [](auto& m) { return m.m_listMaterials[0]->m_nKind == 0; }},
    };
    for (const Case& c : cases) {
        CKelControl spoilt;
        kel::test::FillEveryField(spoilt);
        c.spoil(spoilt);
        std::string bytes = Bytes(spoilt);
        // Program-wide values unlike both the file's and the initial ones.
        g_nUnitSystem = 0;
        // The 3 is also what the case "section type 9" expects. The file brings 5 as the initial
        // section type, so getting 3 shows that members are made before the file's program-wide
        // values take effect.
        g_nDefaultSectionType = 3;
        CKelControl m;
        // A bad code is no reason to refuse the file: the read still succeeds.
        ASSERT_EQ(kel::ReadDocumentBytes(bytes, m, nullptr), kel::ReadResult::ok) << c.what;
        EXPECT_TRUE(c.initial(m)) << c.what;
        // Everything after the spoilt field was read in step.
        EXPECT_EQ(m.m_arrMessages.size(), 3u) << c.what;
        // The spoilt globals and those just read must not reach the next case.
        ResetGlobals();
    }
}

// Joint and member numbers are saved as words and 0 is not a valid number, which leaves 1 to
// 65535. The same limit holds for the joint numbers a member refers to.
TEST_F(DocumentTest, NumbersOutsideWordRangeAreNotSaved) {
    EXPECT_FALSE(kel::IsValidItemNumber(0));
    EXPECT_TRUE(kel::IsValidItemNumber(1));
    EXPECT_TRUE(kel::IsValidItemNumber(65535));
    EXPECT_FALSE(kel::IsValidItemNumber(65536));
    EXPECT_FALSE(kel::IsValidItemNumber(-1));

    struct Case {
        std::function<void(CKelControl&)> spoil;
        std::string message;
    } cases[] = {
        {[](auto& m) { m.m_listJoints[1]->m_nNo = 65536; },
         CP932("節点番号65536は1～65535の範囲外のため保存できません。")},
        {[](auto& m) { m.m_listJoints[0]->m_nNo = 0; },
         CP932("節点番号0は1～65535の範囲外のため保存できません。")},
        {[](auto& m) { m.m_listElements[1]->m_nNo = -4; },
         CP932("部材番号-4は1～65535の範囲外のため保存できません。")},
        {[](auto& m) { m.m_listElements[0]->m_nJointNo[1] = 70000; },
         CP932("部材No10の節点番号70000は1～65535の範囲外のため保存できません。")},
    };
    // A good file is saved first under the same name. A refused save must then leave it byte for
    // byte as it was, and not truncate it before the numbers are checked.
    std::string path = Path("kept.kel");
    CKelControl good;
    kel::test::FillEveryField(good);
    ASSERT_TRUE(kel::WriteDocumentFile(path, good, Sink()));
    std::string saved;
    ASSERT_TRUE(kel::ReadWholeFile(path, &saved));
    for (const Case& c : cases) {
        messages.clear();
        CKelControl m;
        kel::test::FillEveryField(m);
        // One bad number per case, so exactly one message is due. It names the kind of item and
        // the number, and for a member's joint also the member, here No10.
        c.spoil(m);
        EXPECT_FALSE(kel::WriteDocumentFile(path, m, Sink()));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.message);
        std::string now;
        ASSERT_TRUE(kel::ReadWholeFile(path, &now));
        EXPECT_EQ(now, saved);
    }
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(DocumentTest, LargeDocumentWrittenInPiecesIsTheWholeImage) {
    CKelControl m;
    kel::test::GridFrameOptions o;
    o.bays = o.storeys = 50;
    kel::test::BuildGridFrame(m, o);
    // Calculated before the image is taken, because the calculation changes the model that both
    // saves write.
    ASSERT_EQ(m.Calculate(), 0);
    const std::string image = Bytes(m);
    // More than 2 MiB (2,097,152 bytes). With a smaller frame the test could pass without the
    // writer having to split its output.
    ASSERT_GT(image.size(), std::size_t{2} << 20);  // several pieces
    const std::string path = Path("frame.kel");
    for (int save = 0; save < 2; ++save) {  // made, then replaced
        ASSERT_TRUE(kel::WriteDocumentFile(path, m, Sink()));
        std::string onDisk;
        ASSERT_TRUE(kel::ReadWholeFile(path, &onDisk));
        // A plain comparison keeps a failure from printing two images of several megabytes.
        EXPECT_TRUE(onDisk == image) << save;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(DocumentTest, FailedSaveSaysSo) {
    CKelControl m;
    // The parent folders do not exist, so the file can't be created. The save must return false
    // and also tell the user, exactly once.
    EXPECT_FALSE(kel::WriteDocumentFile(Path("no/such/folder.kel"), m, Sink()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], CP932("ファイルを保存できませんでした。"));
}

}  // namespace
