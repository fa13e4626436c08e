// The drawing exported through the DXF canvas: primitives as entities, whole sheets against
// golden files (fixed font measurer), the export's independence of the view's zoom, and the
// file of a calculated frame read by an independent reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DxfReader.h"
#include "EditorFixture.h"
#include "editor/canvas/Primitives.h"
#include "editor/draw/Drawing.h"
#include "editor/dxf/DxfCanvas.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "platform/core/Format.h"
#include "tests/common/CheckFixture.h"
#include "tests/common/GridFrame.h"
#include "tests/common/ModelFixture.h"
#include "tests/common/TempDir.h"
#include "tests/report/GoldenFile.h"

using namespace kel;

namespace {

// DXF lines as the file holds them.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

std::string Real(double v) { return Format("%f", v); }

std::string LineEntity(int layer, const char* lineType, double x1, double y1, double x2, double y2) {
    return Lines({"  0", "LINE", "  8", "Layer_" + std::to_string(layer + 1), "  6", lineType,
                  " 10", Real(x1), " 20", Real(y1), " 30", "0.0", " 11", Real(x2), " 21", Real(y2),
                  " 31", "0.0"});
}

std::string CircleEntity(int layer, double x, double y, double r) {
    return Lines({"  0", "CIRCLE", "  8", "Layer_" + std::to_string(layer + 1), " 10", Real(x),
                  " 20", Real(y), " 30", "0.0", " 40", Real(r)});
}

std::string TextEntity(int layer, double x, double y, const std::string& text, double h, double angle) {
    return Lines({"  0", "TEXT", "  8", "Layer_" + std::to_string(layer + 1), " 10", Real(x), " 20",
                  Real(y), " 30", "0.0", " 40", Real(h), " 41", "1.000000", "  1", text, " 50",
                  Real(angle)});
}

// The ENTITIES section's content, "" when the file is not framed as expected.
std::string Entities(const std::string& file) {
    const std::string begin = Lines({"  0", "SECTION", "  2", "ENTITIES"});
    const std::string end = Lines({"  0", "ENDSEC", "  0", "EOF"});
    const std::size_t at = file.find(begin);
    if (at == std::string::npos || file.size() < end.size() + at + begin.size() ||
        file.compare(file.size() - end.size(), end.size(), end) != 0)
        return {};
    return file.substr(at + begin.size(), file.size() - end.size() - at - begin.size());
}

// One entity of the file: its type, layer, line type (LINE only) and text (TEXT only).
struct Entity {
    std::string type, layer, lineType, text;
};

std::vector<Entity> ParseEntities(const std::string& entities) {
    std::vector<Entity> out;
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = entities.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(entities.substr(at, end - at));
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string& code = lines[i];
        const std::string& value = lines[i + 1];
        if (code == "  0") out.push_back({value, "", "", ""});
        else if (out.empty()) break;
        else if (code == "  8") out.back().layer = value;
        else if (code == "  6") out.back().lineType = value;
        else if (code == "  1") out.back().text = value;
    }
    return out;
}

// "TYPE layer linetype" -> how many.
std::map<std::string, int> CountByLayer(const std::vector<Entity>& entities) {
    std::map<std::string, int> n;
    for (const Entity& e : entities)
        ++n[e.type + " " + e.layer + (e.lineType.empty() ? "" : " " + e.lineType)];
    return n;
}

// The layer of the first text that reads so; "" when there is none.
std::string LayerOfText(const std::vector<Entity>& entities, const std::string& text) {
    for (const Entity& e : entities)
        if (e.type == "TEXT" && e.text == text) return e.layer;
    return "";
}

// A new document's sheet (origin 2000, 2000; 29700 x 21000 mm; 1/100) with the view's state
// and the document's settings on it. World (x, y) mm is DXF (2000 + x, 2000 + y).
struct ExportSheet {
    CKelControl model;
    CKelViewCore view{&model};
    DocDrawSettings doc;
    FixedFontMeasurer measurer;
    test::TempDir dir;

    ExportSheet() {
        // The values are written in the model's formats and the SI units.
        ResetGlobals();
        g_pControl = &model;
        g_nUnitSystem = 1;
        doc.numberFont.lfHeight = -13;  // 34 logical units
        doc.stressFont.lfHeight = -10;  // 26
    }
    ~ExportSheet() {
        ResetGlobals();
        g_pControl = nullptr;
    }
    std::string PathOf(const char* name) const { return dir.Path() + "/" + name; }
    // The file the export writes.
    std::string Export(const char* name = "sheet.dxf") {
        EXPECT_TRUE(ExportDrawingDxf(view, doc, measurer, PathOf(name)));
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(PathOf(name), &bytes));
        return bytes;
    }
    CKelJoint* Joint(int no, double x, double y) { return test::AddFullJoint(model, no, x, y); }
    CKelElement* Member(CKelJoint* a, CKelJoint* b) { return test::AddMemberBetween(model, a, b); }
};

// A canvas on a file, and what the file's entities came to.
struct CanvasOnFile {
    CKelControl model;
    CViewTransform transform{&model};
    FixedFontMeasurer measurer;
    test::TempDir dir;
    CDxfFile file;

    explicit CanvasOnFile(int scale) {
        transform.SetScale(scale);
        EXPECT_EQ(BeginDxfDrawing(file, dir.Path() + "/c.dxf", scale, 29700, 21000), 0);
    }
    std::string Close() {
        EXPECT_TRUE(EndDxfDrawing(file));
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(dir.Path() + "/c.dxf", &bytes));
        return Entities(bytes);
    }
};

}  // namespace

// Lines, circles and texts in full-size millimetres; texts at their baseline with the height
// and angle the file wants; layer and line type as the drawing set them; nothing of the
// screen's own primitives.
TEST(DxfCanvas, PrimitivesBecomeEntitiesInFullSizeMillimetres) {
    for (int scale : {100, 50}) {
        SCOPED_TRACE(scale);
        CanvasOnFile c(scale);
        const double k = scale / 10.0;
        std::string want;
        {
            DxfCanvas dc(c.file, c.transform, c.measurer);
            EXPECT_TRUE(dc.exporting());
            EXPECT_FALSE(dc.screen());
            dc.SetLayer(kLayerAxes);
            dc.SetLineType(kLinePhantom);
            DrawLine(dc, {200.25, -1900}, {200.25, -100});
            want += LineEntity(0, "PHANTOM", 200.25 * k, 21000 - 1900 * k, 200.25 * k, 21000 - 100 * k);
            dc.SetLayer(kLayerFrame);
            dc.SetLineType(kLineContinuous);
            // The radius comes from the unrounded square.
            DrawCircle(dc, {197.5, -1902.5, 202.5, -1897.5});
            want += CircleEntity(1, 200 * k, 21000 - 1900 * k, 2.5 * k);
            // Upright: one line height down; turned a quarter counter-clockwise: one to the right.
            dc.SetLayer(kLayerNumbers);
            DrawText(dc, 210, -1910, CP932("Ｙ１通り"), 0, 34);
            want += TextEntity(6, 210 * k, 21000 - 1944 * k, CP932("Ｙ１通り"), 34 * k, 0);
            DrawText(dc, 100, -100, "12", -900, 20);
            want += TextEntity(6, 120 * k, 21000 - 100 * k, "12", 20 * k, 90);
            // Out of range: the first layer and CONTINUOUS.
            dc.SetLayer(20);
            dc.SetLineType(-1);
            DrawLine(dc, {0, 0}, {10, 0});
            want += LineEntity(0, "CONTINUOUS", 0, 21000, 10 * k, 21000);
            // The screen's alone.
            dc.Pixel({1, 1}, 0);
            DrawScreenLine(dc, {0, 0}, {5, 5});
            DrawScreenRect(dc, {0, 0}, {5, 5});
            DrawAuxPreview(dc, 10, 10, 20);
            dc.SnapMark({3, 3}, 0);
        }
        EXPECT_EQ(c.Close(), want);
    }
}

// An empty new document: the header and the tables alone (the locale's part is the writer's
// test and the command's).
TEST(DxfExport, AnEmptyDocumentIsItsHeaderAndTables) {
    ExportSheet s;
    test::ExpectGoldenFileIn("dxf", "default.dxf", s.Export());
}

// A member with a 300 mm rigid zone and a pin at its start, a fixed and a roller support, the
// direction mark, both numbers, the axes, an auxiliary line and the title.
TEST(DxfExport, AMemberWithAPinAndARigidZone) {
    ExportSheet s;
    s.model.m_strFrameName = CP932("Ｙ１通り %s");
    s.model.m_listCases.Emplace("G", "G", 1.0, 1.0, 1.0);
    s.model.m_listSubLines.Emplace(3000.0, 0);
    CKelJoint* a = s.Joint(1, 0, 0);
    CKelJoint* b = s.Joint(2, 6000, 0);
    for (int& state : a->m_nSupport) state = 1;
    b->m_nSupport[1] = 1;
    CKelElement* e = s.Member(a, b);
    e->SetRigidZone(0, 300);
    e->SetEndCondition(0, 1);
    s.doc.switches[kSwMainLine] = s.doc.switches[kSwSubLine] = 1;
    s.view.m_bySwitch[kSwDirMark] = 1;
    s.view.m_bySwitch[kSwNumbers] = 3;
    const std::string bytes = s.Export();
    test::ExpectGoldenFileIn("dxf", "member.dxf", bytes);

    // What the golden file must hold, spelled out: the band from the joint to 300 mm, the
    // hinge of radius 50 mm centred at 350 mm, the member line from 400 mm; the joint dots
    // of radius 0.2·S mm; the numbers on layer 6 at the numbers' height times S.
    const std::string entities = Entities(bytes);
    for (const std::string& part : {
             LineEntity(1, "CONTINUOUS", 2000, 1950, 2300, 1950),
             LineEntity(1, "CONTINUOUS", 2300, 1950, 2300, 2050),
             CircleEntity(1, 2350, 2000, 50),
             LineEntity(1, "CONTINUOUS", 2400, 2000, 8000, 2000),
             CircleEntity(1, 2000, 2000, 20),
             CircleEntity(1, 8000, 2000, 20),
             LineEntity(0, "PHANTOM", 5000, 21000, 5000, 0),
             LineEntity(0, "CONTINUOUS", 2000, 21000, 2000, 0),
             TextEntity(1, 2100, 1560, CP932("Ｙ１通り G"), 340, 0),
             TextEntity(6, 2100, 2100, "1", 340, 0),
         })
        EXPECT_NE(entities.find(part), std::string::npos) << Cp932ToUtf8Lenient(part);
    // Nothing the screen alone shows: no grid, no selection mark.
    EXPECT_EQ(entities.find("POINT"), std::string::npos);
}

// The file is drawn at the model's scale: zooming and scrolling the view first changes nothing,
// and the view keeps its own zoom.
TEST(DxfExport, TheViewsZoomChangesNothing) {
    ExportSheet s;
    s.Member(s.Joint(1, 0, 0), s.Joint(2, 0, 3000));
    s.view.m_bySwitch[kSwNumbers] = 3;
    const std::string before = s.Export("before.dxf");
    s.view.SetScale(35);
    s.view.Transform().SetDevice(2.0, 2.0, 500.0, -300.0);
    EXPECT_EQ(s.Export("zoomed.dxf"), before);
    EXPECT_EQ(s.view.GetScale(), 35);
    EXPECT_EQ(s.view.Transform().DeviceLeft(), 500.0);

    // Another scale of the model: texts and symbols grow with it.
    s.model.m_nScale = 200;
    const std::string entities = Entities(s.Export("scale200.dxf"));
    EXPECT_NE(entities.find(CircleEntity(1, 2000, 2000, 40)), std::string::npos);
    EXPECT_NE(entities.find(TextEntity(6, 2200, 2200, "1", 680, 0)), std::string::npos);
    EXPECT_EQ(s.view.GetScale(), 35);
}

TEST(DxfExport, AFileThatCannotBeWrittenIsReported) {
    ExportSheet s;
    s.Joint(1, 0, 0);
    EXPECT_FALSE(ExportDrawingDxf(s.view, s.doc, s.measurer, s.PathOf("missing/plan.dxf")));
    EXPECT_FALSE(ExportDrawingDxf(s.view, s.doc, s.measurer, s.dir.Path()));
    CKelViewCore noModel;
    EXPECT_FALSE(ExportDrawingDxf(noModel, s.doc, s.measurer, s.PathOf("none.dxf")));
    EXPECT_FALSE(FileExists(s.PathOf("none.dxf")));
}

// The loads of the shown case on a joint: the arrows and the arc on the loads' layer, the
// horizontal, vertical and moment values on layers 7, 8 and 9; the other case's load not.
TEST(DxfExport, AJointLoad) {
    ExportSheet s;
    s.model.m_listCases.Emplace("G", "G", 1.0, 1.0, 1.0);
    s.model.m_listCases.Emplace("W", "W", 1.0, 1.0, 1.0);
    CKelJoint* base = s.Joint(1, 0, 0);
    for (int& state : base->m_nSupport) state = 1;
    CKelJoint* top = s.Joint(2, 0, 3000);
    s.Member(base, top);
    CJointLoad* g = top->m_listLoads.Emplace();
    g->m_strCase = "G";
    g->m_dLoad[0] = 10.0;
    g->m_dLoad[1] = -20.0;
    g->m_dLoad[2] = 5.0;
    CJointLoad* w = top->m_listLoads.Emplace();
    w->m_strCase = "W";
    w->m_dLoad[0] = 99.0;
    s.view.m_bySwitch[kSwFigure] = 4;
    s.view.m_bySwitch[kSwJointLoadValue] = 7;
    const std::string bytes = s.Export();
    test::ExpectGoldenFileIn("dxf", "joint_load.dxf", bytes);

    const std::vector<Entity> entities = ParseEntities(Entities(bytes));
    // Shaft and head of each arrow; the arc in 15-degree steps and its head.
    EXPECT_EQ(CountByLayer(entities)["LINE Layer_3 CONTINUOUS"], 3 + 3 + 13 + 2);
    EXPECT_EQ(LayerOfText(entities, "+10.00"), "Layer_8");
    EXPECT_EQ(LayerOfText(entities, "-20.00"), "Layer_9");
    EXPECT_EQ(LayerOfText(entities, "+5.00"), "Layer_10");
    EXPECT_EQ(LayerOfText(entities, "+99.00"), "");
    // The values 1 mm right of the joint (DXF 2000, 5000), the first line's top at its height,
    // each line one value-font line (26 logical units) below the last, anchored at the baseline.
    const std::string text = Entities(bytes);
    for (const std::string& part : {TextEntity(7, 2100, 4740, "+10.00", 260, 0),
                                    TextEntity(8, 2100, 4480, "-20.00", 260, 0),
                                    TextEntity(9, 2100, 4220, "+5.00", 260, 0)})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

// The member labels, support values and coordinates, every one on layer 7.
TEST(DxfExport, TheLabels) {
    ExportSheet s;
    s.model.m_listSections.Emplace()->m_strName = "H-400";
    s.model.m_listMaterials.Emplace()->m_strName = "SN400";
    CKelJoint* a = s.Joint(1, 0, 0);
    CKelJoint* b = s.Joint(2, 6000, 0);
    for (int& state : a->m_nSupport) state = 1;
    b->m_nSupport[1] = 1;
    CKelElement* e = s.Member(a, b);
    for (int i = 0; i < 3; ++i) {
        e->m_strSection[i] = "H-400";
        e->m_strMaterial[i] = "SN400";
    }
    e->m_dE = 205000;
    e->m_dG = 79000;
    e->m_nKind = 1;
    e->SetRigidZone(0, 300);
    e->SetEndCondition(0, 1);
    for (DisplaySwitch sw : {kSwShowSection, kSwShowMatConst, kSwShowRigid, kSwShowEndCond,
                             kSwShowKind, kSwShowMaterial, kSwShowSupport, kSwShowCoord})
        s.view.m_bySwitch[sw] = 1;
    const std::string bytes = s.Export();
    test::ExpectGoldenFileIn("dxf", "labels.dxf", bytes);

    const std::vector<Entity> entities = ParseEntities(Entities(bytes));
    int labels = 0;
    for (const Entity& t : entities) {
        if (t.type != "TEXT") continue;
        EXPECT_EQ(t.layer, "Layer_8") << Cp932ToUtf8Lenient(t.text);
        ++labels;
    }
    EXPECT_GT(labels, 8);
    for (const std::string& text : {std::string("H-400"), std::string("205000"), std::string("300"),
                                    CP932("柱材"), std::string("SN400")})
        EXPECT_EQ(LayerOfText(entities, text), "Layer_8") << Cp932ToUtf8Lenient(text);
}

// A calculated portal: the displaced shape dotted on layer 3, the moment diagram on layer 2,
// the displacement and stress values on layers 7, 8 and 9.
TEST(DxfExport, ACalculatedFramesDiagramsOnTheirLayers) {
    ExportSheet s;
    test::GridFrameOptions o;
    o.bays = 1;
    o.storeys = 1;
    test::BuildGridFrame(s.model, o);
    test::AddMaterial(s.model, "SN400", 235.0, 215.0);
    s.model.Calculate();
    ASSERT_EQ(s.model.GetCalcStatus(), 1);
    s.view.m_bySwitch[kSwFigure] = 1 | 2;
    s.view.m_bySwitch[kSwDispValue] = 7;
    s.view.m_bySwitch[kSwStressValue] = 7;
    const std::string bytes = s.Export();
    test::ExpectGoldenFileIn("dxf", "results.dxf", bytes);

    std::map<std::string, int> n = CountByLayer(ParseEntities(Entities(bytes)));
    EXPECT_GT(n["LINE Layer_4 DOT"], 0);
    EXPECT_GT(n["LINE Layer_3 CONTINUOUS"], 0);
    // Three lines per joint (displacements, at the fixed bases the reactions); three moments,
    // two shears and two axial forces per member.
    EXPECT_EQ(n["TEXT Layer_8"] + n["TEXT Layer_9"] + n["TEXT Layer_10"], 4 * 3 + 3 * 7);
    EXPECT_GT(n["TEXT Layer_8"], 0);
    EXPECT_GT(n["TEXT Layer_9"], 0);
    EXPECT_GT(n["TEXT Layer_10"], 0);
    // Across the beam (DXF y 5500) the texts are turned a quarter counter-clockwise: the start
    // moment hangs below the start end, its baseline one text height to the right of the
    // joint; the end moment stands above the far end with its baseline on the joint.
    const std::string entities = Entities(bytes);
    EXPECT_NE(entities.find(TextEntity(7, 2260, 4720, "+41.45", 260, 90)), std::string::npos);
    EXPECT_NE(entities.find(TextEntity(7, 8000, 5500, "-41.45", 260, 90)), std::string::npos);
}
