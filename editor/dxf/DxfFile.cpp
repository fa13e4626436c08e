/*
 * Builds a DXF drawing as text in memory and writes it to disk in one go when it is closed. Open()
 * checks the path and starts the buffer; after that all output passes through Value(), which
 * appends one line, so a group is a code line followed by a value line. BeginDxfDrawing() writes
 * the header and tables and leaves the ENTITIES section open, the caller adds lines, circles and
 * texts, and EndDxfDrawing() ends the section and the file. The layer and line type set last apply
 * to the entities that follow.
 */
#include "editor/dxf/DxfFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/core/FileUtil.h"

namespace {

// One repeat of the pattern: positive elements are dashes, negative ones gaps, and total is the
// sum of their lengths. CENTER has 20 + 1 + 1 + 1 = 23.
struct LineType {
    const char* name;
    const char* pattern;  // 31 characters
    int total;
    int count;
    int elements[6];
};

// The position in this table is the number SetLineType() takes, so reordering the rows changes
// existing drawings.
constexpr LineType kLineTypes[CDxfFile::kLineTypeCount] = {
    {"CONTINUOUS", "-------------------------------", 0, 0, {}},
    {"DOT", "...............................", 2, 2, {1, -1}},
    {"DASHED", "- - - - - - - - - - - - - - - -", 4, 2, {2, -2}},
    {"CENTER", "--- - --- - --- - --- - --- - -", 23, 4, {20, -1, 1, -1}},
    {"PHANTOM", "--- - - --- - - --- - - --- - -", 25, 6, {20, -1, 1, -1, 1, -1}},
};

const char* LineTypeName(int index) {
    return index >= 0 && index < CDxfFile::kLineTypeCount ? kLineTypes[index].name
                                                           : kLineTypes[0].name;
}

// What the original file object would have refused to open for writing.
bool CanWriteTo(const std::string& path) {
    if (path.empty()) return false;
    struct stat st;
    // A path that does not exist yet passes this test and is judged by its folder alone.
    if (::stat(path.c_str(), &st) == 0 &&
        (S_ISDIR(st.st_mode) || ::access(path.c_str(), W_OK) != 0))
        return false;
    const std::size_t slash = path.rfind('/');
    // "a.dxf" gives ".", "/a.dxf" gives "/" and "/b/a.dxf" gives "/b".
    const std::string folder =
        slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Int of a real, cut towards zero and held within the int range.
int SaturatingInt(double v) {
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

CDxfFile::CDxfFile() {
    SetDefaults();
    InitLayers();
}

CDxfFile::~CDxfFile() = default;

// BeginDxfDrawing() replaces both maxima and the line type scale; the minima stay at the sheet's
// origin.
void CDxfFile::SetDefaults() {
    m_dExtMin = {0.0, 0.0};
    m_dExtMax = {42000.0, 29700.0};
    m_dLimMin = {0.0, 0.0};
    m_dLimMax = {42000.0, 29700.0};
    m_dLtScale = 25.0;
}

void CDxfFile::InitLayers() {
    // Names count from 1 and indexes from 0, so SetLayer(6) puts entities on Layer_7.
    for (int i = 0; i < kLayerCount; ++i) m_layer[i] = {"Layer_" + std::to_string(i + 1), 0, 0};
}

int CDxfFile::Open(const std::string& path) {
    // A second Open() is refused before anything changes, so the drawing in progress keeps its
    // path and buffer.
    if (m_bOpen) return -2;
    if (!CanWriteTo(path)) return -1;
    m_path = path;
    m_out.clear();
    m_bOpen = 1;
    return 0;
}

bool CDxfFile::Close() {
    if (!m_bOpen) return false;
    // EOF has to go in while m_bOpen is still set, or Value() would drop it.
    Group("  0");
    Value("EOF");
    m_bOpen = 0;
    // The file is written only here. The object is already marked closed, so it can be opened
    // again even if this fails.
    const bool written = kel::WriteFileReplacing(m_path, m_out);
    m_out.clear();
    m_out.shrink_to_fit();
    return written;
}

// Every line ends with CR LF, as DXF files of the CAD programs this file goes to do.
void CDxfFile::Group(const char* code) { Value(code); }

void CDxfFile::Value(std::string_view text) {
    if (!m_bOpen) return;
    m_out.append(text);
    m_out.append("\r\n", 2);
}

void CDxfFile::Int(int v) {
    char buf[16];
    *std::to_chars(buf, buf + sizeof buf - 1, v).ptr = '\0';
    Value(buf);
}

// "%f" in the C locale; a value that is not finite would make the file unreadable, so it is 0.
void CDxfFile::Real(double v) {
    if (!std::isfinite(v)) v = 0.0;
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters.
    char buf[400];
    *std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::fixed, 6).ptr = '\0';
    Value(buf);
}

void CDxfFile::GroupReal(const char* code, double v) {
    Group(code);
    Real(v);
}

void CDxfFile::GroupText(const char* code, std::string_view text) {
    Group(code);
    Value(text);
}

void CDxfFile::BeginSection() { GroupText("  0", "SECTION"); }
void CDxfFile::EndSection() { GroupText("  0", "ENDSEC"); }
void CDxfFile::WriteTablesName() { GroupText("  2", "TABLES"); }
void CDxfFile::WriteEntitiesName() { GroupText("  2", "ENTITIES"); }

void CDxfFile::WriteHeader() {
    GroupText("  2", "HEADER");
    GroupText("  9", "$DIMSCALE");
    Group(" 40");
    Int(m_nDimScale);
    GroupText("  9", "$LTSCALE");
    Group(" 40");
    // Adding 0.5 before the cut rounds a positive scale to the nearest whole number: 25.5 gives
    // 26.
    Int(SaturatingInt(m_dLtScale + 0.5));
    const struct {
        const char* name;
        const Point& p;
    } points[] = {
        {"$EXTMIN", m_dExtMin}, {"$EXTMAX", m_dExtMax}, {"$LIMMIN", m_dLimMin}, {"$LIMMAX", m_dLimMax}};
    for (const auto& v : points) {
        GroupText("  9", v.name);
        GroupReal(" 10", v.p.x);
        GroupReal(" 20", v.p.y);
    }
}

void CDxfFile::WriteLineTypeTable() {
    GroupText("  0", "TABLE");
    GroupText("  2", "LTYPE");
    // Fixed text that has to agree with the number of rows in kLineTypes.
    GroupText(" 70", "     5");
    for (const LineType& t : kLineTypes) {
        GroupText("  0", "LTYPE");
        GroupText("  2", t.name);
        GroupText(" 70", "    64");
        GroupText("  3", t.pattern);
        GroupText(" 72", "    65");
        Group(" 73");
        char count[16];
        std::snprintf(count, sizeof count, "%6d", t.count);
        Value(count);
        Group(" 40");
        Int(t.total);
        for (int i = 0; i < t.count; ++i) {
            Group(" 49");
            Int(t.elements[i]);
        }
    }
    GroupText("  0", "ENDTAB");
}

void CDxfFile::WriteLayerTable() {
    GroupText("  0", "TABLE");
    GroupText("  2", "LAYER");
    Group(" 70");
    Int(kLayerCount);
    for (const Layer& layer : m_layer) {
        GroupText("  0", "LAYER");
        GroupText("  2", layer.name);
        GroupText(" 70", "0");
        Group(" 62");
        // Stored colours count from 0, DXF colour numbers from 1.
        Int(layer.colour + 1);
        GroupText("  6", LineTypeName(layer.lineType));
    }
    GroupText("  0", "ENDTAB");
}

void CDxfFile::WriteStyleTable() {
    GroupText("  0", "TABLE");
    GroupText("  2", "STYLE");
    GroupText(" 70", "2");
    // Each value is both the style's big font and what selects its name; two passes match the
    // count of 2 above.
    for (const char* bigFont : {"", "BIGFONT"}) {
        GroupText("  0", "STYLE");
        GroupText("  2", *bigFont ? "KANJI" : "STANDARD");
        GroupText(" 70", "64");
        GroupText(" 71", "0");
        GroupText(" 40", "0.0");
        GroupText(" 41", "1.0");
        GroupText(" 42", "1.0");
        GroupText(" 50", "0.0");
        GroupText("  3", "TXT");
        GroupText("  4", bigFont);
    }
    GroupText("  0", "ENDTAB");
}

int CDxfFile::SetLayer(int layer) {
    const int previous = m_nLayer;
    // Falling back to layer 0 lets Entity() index m_layer without a check.
    m_nLayer = layer >= 0 && layer < kLayerCount ? layer : 0;
    return previous;
}

int CDxfFile::SetLineType(int lineType) {
    const int previous = m_nLineType;
    m_nLineType = lineType >= 0 && lineType < kLineTypeCount ? lineType : 0;
    return previous;
}

// The start of an entity on the current layer.
void CDxfFile::Entity(const char* kind) {
    GroupText("  0", kind);
    GroupText("  8", m_layer[m_nLayer].name);
}

// A point in the plane: x, y and a zero z under codes 10, 20, 30 plus offset.
void CDxfFile::PlanePoint(int offset, double x, double y) {
    static const char* const codes[][3] = {{" 10", " 20", " 30"}, {" 11", " 21", " 31"}};
    // offset selects a row of codes, so it may only be 0 (first point or centre) or 1 (a line's
    // end).
    GroupReal(codes[offset][0], x);
    GroupReal(codes[offset][1], y);
    GroupText(codes[offset][2], "0.0");
}

void CDxfFile::Line(double x1, double y1, double x2, double y2) {
    if (!m_bOpen) return;
    Entity("LINE");
    // Lines carry their own line type; circles and texts write none and so take their layer's.
    GroupText("  6", LineTypeName(m_nLineType));
    PlanePoint(0, x1, y1);
    PlanePoint(1, x2, y2);
}

void CDxfFile::Circle(double x, double y, double radius) {
    if (!m_bOpen) return;
    Entity("CIRCLE");
    PlanePoint(0, x, y);
    GroupReal(" 40", radius);
}

void CDxfFile::Text(double x, double y, const std::string& text, double height, double angle) {
    if (!m_bOpen) return;
    Entity("TEXT");
    PlanePoint(0, x, y);
    GroupReal(" 40", height);
    GroupReal(" 41", 1.0);
    Group("  1");
    // A line break or any other control byte in a model name would start a group of its own.
    std::string value = text;
    for (char& c : value)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    Value(value);
    GroupReal(" 50", angle);
}

int BeginDxfDrawing(CDxfFile& dxf, const std::string& path, int scale, double sheetWidth,
                    double sheetHeight) {
    // WriteHeader() reads these fields, so they are set before it runs.
    dxf.m_nDimScale = scale;
    dxf.m_dLtScale = scale;
    dxf.m_dExtMax = dxf.m_dLimMax = {sheetWidth, sheetHeight};
    dxf.InitLayers();
    const int opened = dxf.Open(path);
    // Open()'s code is passed on, -1 for a path that cannot be written and -2 for a drawing
    // already open.
    if (opened != 0) return opened;
    dxf.BeginSection();
    dxf.WriteHeader();
    dxf.EndSection();
    dxf.BeginSection();
    dxf.WriteTablesName();
    dxf.WriteLineTypeTable();
    dxf.WriteLayerTable();
    dxf.WriteStyleTable();
    dxf.EndSection();
    dxf.BeginSection();
    dxf.WriteEntitiesName();
    return 0;
}

bool EndDxfDrawing(CDxfFile& dxf) {
    dxf.EndSection();
    // False if no drawing was open or the file could not be written.
    return dxf.Close();
}
