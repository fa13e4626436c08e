/*
 * Checks DXF export by writing drawings into a temporary folder and comparing the bytes, or by
 * handing the file to an independent reader. Most of the tests go through one helper that begins a
 * drawing, lets a callback add entities, ends it and reads the file back, so the result can be
 * read only after a successful end. The others drive opening and closing themselves to pin the
 * return codes and what is left on disk. The expected text is spelled out line by line, because
 * group codes, padding, number format and CR LF ends all count.
 */
#include "editor/dxf/DxfFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "DxfReader.h"
#include "tests/common/CommaLocale.h"
#include "tests/common/TempDir.h"
#include "tests/report/GoldenFile.h"

namespace {

namespace fs = std::filesystem;

// DXF lines as the file holds them.
std::string Lines(std::initializer_list<std::string> lines) {
    // Each element becomes one line with its own CR LF, the last included, so two results can be
    // joined with += and still hold whole lines. The elements carry the padding of the group codes
    // themselves, as in "  0" or " 40".
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// The test framework builds a new fixture object for each test, so each has its own temporary
// folder and the checks on the folder's contents don't see files of other tests.
class DxfFileTest : public ::testing::Test {
protected:
    // A locale set by one test would outlast it and change how numbers are formatted in the next,
    // so the C locale comes back even after a failed or skipped test.
    void TearDown() override { kel::test::RestoreCLocale(); }

    std::string PathOf(const char* name) const { return dir.Path() + "/" + name; }

    // The file's ENTITIES section without its framing, "" when the file is not as expected.
    static std::string Entities(const std::string& file) {
        // The start marker is searched for because header and tables of varying length come before
        // it, while the end marker must be the last bytes of the file. Anything written after EOF
        // therefore makes the result empty.
        const std::string begin = Lines({"  0", "SECTION", "  2", "ENTITIES"});
        const std::string end = Lines({"  0", "ENDSEC", "  0", "EOF"});
        const std::size_t at = file.find(begin);
        // The size test has to come before compare: with a file shorter than the end marker the
        // unsigned subtraction would wrap round and compare would throw instead of the function
        // returning "".
        if (at == std::string::npos || file.size() < end.size() ||
            file.compare(file.size() - end.size(), end.size(), end) != 0)
            return {};
        return file.substr(at + begin.size(), file.size() - end.size() - at - begin.size());
    }

    // Writes the drawing that draw makes into a fresh file and returns the file's bytes.
    template <class Draw>
    std::string Export(const char* name, Draw draw, int scale = 100, double w = 29700.0,
                       double h = 21000.0) {
        CDxfFile dxf;
        // EXPECT and not ASSERT here, since ASSERT returns without a value and can't be used in a
        // function that returns a string. After a failure the helper goes on and the caller's
        // comparison fails too.
        EXPECT_EQ(BeginDxfDrawing(dxf, PathOf(name), scale, w, h), 0);
        draw(dxf);
        // Ending the drawing comes before reading, because the file takes its final place only
        // when the drawing is closed.
        EXPECT_TRUE(EndDxfDrawing(dxf));
        std::string bytes;
        EXPECT_TRUE(kel::ReadWholeFile(PathOf(name), &bytes));
        return bytes;
    }

    // The folder's entries, to see that nothing was left behind.
    std::vector<std::string> FolderEntries() const {
        // The order in which a directory iterator yields names is unspecified, so callers compare
        // the list only when one entry is expected and otherwise compare its size.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    kel::test::TempDir dir;
};

// The header and tables of an export of a new document, byte for byte, whatever the locale.
TEST_F(DxfFileTest, HeaderAndTablesOfADefaultExport) {
    const CKelControl model;
    // The C locale runs first, so the golden file is compared at least once even where the second
    // pass is skipped. Both passes are held against the same golden file, so a comma in any number
    // would show up as a difference.
    for (bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "comma-decimal locale" : "C locale");
        if (comma && !kel::test::UseCommaLocale()) GTEST_SKIP() << "no comma-decimal locale here";
        const std::string bytes = Export("default.dxf", [](CDxfFile&) {}, model.m_nScale,
                                         model.m_sizeArea.cx, model.m_sizeArea.cy);
        kel::test::ExpectGoldenFileIn("dxf", "default.dxf", bytes);
    }
}

TEST_F(DxfFileTest, HeaderTakesTheScaleAndTheSheet) {
    // Scale and sheet differ from the helper's defaults of 100 and 29700 x 21000, so values fixed
    // in the header would fail. The scale 50 must turn up twice, the sheet's size in both the
    // extents and the limits.
    const std::string bytes = Export("a2.dxf", [](CDxfFile&) {}, 50, 42000.0, 29700.0);
    EXPECT_NE(bytes.find(Lines({"  9", "$DIMSCALE", " 40", "50", "  9", "$LTSCALE", " 40", "50",
                                "  9", "$EXTMIN", " 10", "0.000000", " 20", "0.000000", "  9",
                                "$EXTMAX", " 10", "42000.000000", " 20", "29700.000000", "  9",
                                "$LIMMIN", " 10", "0.000000", " 20", "0.000000", "  9", "$LIMMAX",
                                " 10", "42000.000000", " 20", "29700.000000", "  0", "ENDSEC"})),
              std::string::npos);
}

TEST_F(DxfFileTest, LinesCarryTheirLineTypeOthersOnlyTheLayer) {
    // Types 0 to 4 have names of their own. The values 5 and -1 lie just outside the range on
    // either side and must fall back to 0, CONTINUOUS.
    const struct {
        int lineType;
        const char* name;
    } lineTypes[] = {{0, "CONTINUOUS"}, {1, "DOT"},        {2, "DASHED"}, {3, "CENTER"},
                     {4, "PHANTOM"},    {5, "CONTINUOUS"}, {-1, "CONTINUOUS"}};
    std::string want;
    // The callback appends to want while it draws, so each call stands beside the text it should
    // give. This works because Export has run the callback to its end before want is compared.
    const std::string bytes = Export("entities.dxf", [&](CDxfFile& dxf) {
        EXPECT_EQ(dxf.SetLayer(1), 0);
        for (const auto& t : lineTypes) {
            dxf.SetLineType(t.lineType);
            EXPECT_EQ(dxf.GetLineType(), t.lineType >= 0 && t.lineType <= 4 ? t.lineType : 0);
            // 1e-7 is under half of the sixth decimal and must come out as 0.000000, not in
            // exponent form.
            dxf.Line(1.5, -2.25, 6000.0, 1e-7);
            want += Lines({"  0", "LINE", "  8", "Layer_2", "  6", t.name, " 10", "1.500000",
                           " 20", "-2.250000", " 30", "0.0", " 11", "6000.000000", " 21",
                           "0.000000", " 31", "0.0"});
        }
        // SetLayer and SetLineType return the value that was current before the call. So 1 here is
        // the layer set at the start, and the 0 from the next call proves that 20 had selected the
        // first layer.
        EXPECT_EQ(dxf.SetLayer(20), 1);  // out of range: the first layer
        EXPECT_EQ(dxf.SetLayer(-3), 0);
        EXPECT_EQ(dxf.SetLineType(3), 0);
        dxf.Circle(100.0, 200.0, 0.0078125);  // a tie at six decimals rounds to even
        want += Lines({"  0", "CIRCLE", "  8", "Layer_1", " 10", "100.000000", " 20",
                       "200.000000", " 30", "0.0", " 40", "0.007812"});
        dxf.SetLayer(15);
        dxf.Text(10.0, 20.0, CP932("Ｙ１通り"), 350.0, 90.0);
        want += Lines({"  0", "TEXT", "  8", "Layer_16", " 10", "10.000000", " 20", "20.000000",
                       " 30", "0.0", " 40", "350.000000", " 41", "1.000000", "  1",
                       CP932("Ｙ１通り"), " 50", "90.000000"});
        // Control bytes in a name cannot start groups of their own.
        dxf.Text(-0.0, NAN, std::string("A\r\n  0\r\nLINE\t\x1F\0B", 16), INFINITY, -45.5);
        // The 16 bytes of the name stay 16: each control byte, the zero byte included, becomes one
        // space, so CR LF plus two spaces gives four spaces before the 0. Not-a-number and
        // infinity are written as 0.000000, while negative zero keeps its sign.
        want += Lines({"  0", "TEXT", "  8", "Layer_16", " 10", "-0.000000", " 20", "0.000000",
                       " 30", "0.0", " 40", "0.000000", " 41", "1.000000", "  1",
                       "A    0  LINE   B", " 50", "-45.500000"});
    });
    EXPECT_EQ(Entities(bytes), want);
}

TEST_F(DxfFileTest, NothingIsWrittenWhileClosed) {
    CDxfFile dxf;
    dxf.Line(0, 0, 1, 1);
    EXPECT_FALSE(dxf.Close());
    ASSERT_EQ(dxf.Open(PathOf("once.dxf")), 0);
    // A second Open on an open file is refused with -2, creates nothing under the new name and
    // leaves the first drawing usable, as the circle that follows shows.
    EXPECT_EQ(dxf.Open(PathOf("twice.dxf")), -2);
    dxf.Circle(1, 2, 3);
    ASSERT_TRUE(dxf.Close());
    EXPECT_FALSE(dxf.Close());
    dxf.Line(0, 0, 1, 1);
    std::string bytes;
    ASSERT_TRUE(kel::ReadWholeFile(PathOf("once.dxf"), &bytes));
    // Open and Close alone write neither header nor sections, just the entities and EOF. The lines
    // drawn before opening and after closing must both be missing.
    EXPECT_EQ(bytes, Lines({"  0", "CIRCLE", "  8", "Layer_1", " 10", "1.000000", " 20",
                            "2.000000", " 30", "0.0", " 40", "3.000000", "  0", "EOF"}));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"once.dxf"});
}

TEST_F(DxfFileTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
    fs::create_directory(PathOf("folder"));
    // Four kinds of unusable target: a parent folder that doesn't exist, a name already held by a
    // folder, the same with a trailing slash, and an empty path. Each must fail when the drawing
    // begins, leaving the object closed so that later calls do nothing.
    for (const std::string& path : {PathOf("missing/plan.dxf"), PathOf("folder"),
                                    PathOf("folder/"), std::string()}) {
        SCOPED_TRACE(path);
        CDxfFile dxf;
        EXPECT_EQ(BeginDxfDrawing(dxf, path, 100, 29700, 21000), -1);
        EXPECT_FALSE(dxf.IsOpen());
        dxf.Line(0, 0, 1, 1);
        EXPECT_FALSE(EndDxfDrawing(dxf));
    }
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(PathOf("folder")));

    // The place is taken between opening and closing: reported, and no temporary file stays.
    {
        CDxfFile dxf;
        ASSERT_EQ(BeginDxfDrawing(dxf, PathOf("taken.dxf"), 100, 29700, 21000), 0);
        fs::create_directory(PathOf("taken.dxf"));
        dxf.Line(0, 0, 1, 1);
        EXPECT_FALSE(EndDxfDrawing(dxf));
    }
    EXPECT_TRUE(fs::is_directory(PathOf("taken.dxf")));
    // The two entries are "folder" and "taken.dxf", which is now a folder; a leftover temporary
    // file would be a third.
    EXPECT_EQ(FolderEntries().size(), 2u);

    // An export that never reaches its end writes nothing, and an older file stays as it was.
    ASSERT_TRUE(kel::WriteFileReplacing(PathOf("old.dxf"), "old"));
    {
        // The block ends without EndDxfDrawing, so the destructor runs on a drawing that is still
        // open. It must discard what was collected and not replace the old file.
        CDxfFile dxf;
        ASSERT_EQ(BeginDxfDrawing(dxf, PathOf("old.dxf"), 100, 29700, 21000), 0);
        dxf.Line(0, 0, 1, 1);
    }
    std::string bytes;
    ASSERT_TRUE(kel::ReadWholeFile(PathOf("old.dxf"), &bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(FolderEntries().size(), 3u);
}

TEST_F(DxfFileTest, AnIndependentReaderFindsLayersEntitiesAndJapaneseText) {
    if (!kel::test::DxfReaderAvailable())
        GTEST_SKIP() << "python3-ezdxf is not installed (tools/install-deps.sh installs it)";
    const std::string path = PathOf("frame.dxf");
    // Layer arguments count from 0 and names from 1, so SetLayer(6) leads to Layer_7 in the
    // expectations below.
    Export("frame.dxf", [](CDxfFile& dxf) {
        dxf.SetLayer(0);
        dxf.SetLineType(4);
        dxf.Line(2000, 0, 2000, 21000);
        dxf.SetLayer(1);
        dxf.SetLineType(0);
        for (int i = 0; i < 3; ++i) dxf.Line(2000 + 6000 * i, 2000, 2000 + 6000 * i, 5000);
        dxf.Circle(2000, 2000, 20);
        dxf.Circle(8000, 2000, 20);
        dxf.Text(100, 20900, CP932("Ｙ１通り 固定荷重時"), 350, 0);
        dxf.SetLayer(6);
        dxf.Text(2100, 2100, "1", 250, 0);
        dxf.SetLayer(3);
        dxf.SetLineType(1);
        dxf.Line(2000, 2000, 2003.5, 5000);
        dxf.SetLayer(7);
        dxf.Text(5000, 5100, CP932("Ｈ-600x200x11x17"), 250, 90);
    });
    const kel::test::DxfReading out = kel::test::ReadDxf(path);
    ASSERT_EQ(out.status, 0) << out.firstLine;
    // Layers that hold no entity are checked as well, since the table has to define the whole set
    // and not just the five used here.
    for (const std::string& layer : kel::test::AllDxfLayers())
        EXPECT_NE(std::find(out.layers.begin(), out.layers.end(), layer), out.layers.end()) << layer;
    // Entities are counted by kind, layer and line type. Circles and texts show "-" because they
    // carry no line type of their own, even when one is set, as it is for the circles and texts
    // here.
    EXPECT_EQ(out.entities, (std::map<std::string, int>{{"LINE Layer_1 PHANTOM", 1},
                                                    {"LINE Layer_2 CONTINUOUS", 3},
                                                    {"CIRCLE Layer_2 -", 2},
                                                    {"TEXT Layer_2 -", 1},
                                                    {"TEXT Layer_7 -", 1},
                                                    {"LINE Layer_4 DOT", 1},
                                                    {"TEXT Layer_8 -", 1}}));
    EXPECT_EQ(out.texts, (std::vector<std::string>{"Layer_2 Ｙ１通り 固定荷重時", "Layer_7 1",
                                               "Layer_8 Ｈ-600x200x11x17"}));
    EXPECT_EQ(out.audit, "0");
}

}  // namespace
