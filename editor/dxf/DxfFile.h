// ASCII DXF output of the frame drawing, in full-size millimetres from the sheet's lower-left
// corner. The file is built in memory and put in place only by Close, so an export that fails
// or never finishes leaves no file and never a half-written one.
#pragma once

#include <string>
#include <string_view>

class CDxfFile {
public:
    static constexpr int kLayerCount = 16;
    static constexpr int kLineTypeCount = 5;

    struct Point {
        double x;
        double y;
    };
    struct Layer {
        std::string name;
        int colour;    // written as colour + 1
        int lineType;  // index into the line types; outside 0 to 4 written as CONTINUOUS
    };

    CDxfFile();
    // An export that was never closed is dropped: nothing is written.
    ~CDxfFile();
    CDxfFile(const CDxfFile&) = delete;
    CDxfFile& operator=(const CDxfFile&) = delete;

    // Header values for a sheet of 420 x 297 mm at 1/100.
    void SetDefaults();
    // Layers "Layer_1" to "Layer_16", colour 0, CONTINUOUS.
    void InitLayers();

    // 0; -2 when a file is already open; -1 when the path cannot be written (no folder, not
    // writable, a folder itself, a file that may not be written). Nothing is created yet.
    int Open(const std::string& path);
    // Ends the file with "  0", "EOF" and puts it in place. False when nothing was open or the
    // file could not be written; then no file of that name is left by this writer.
    bool Close();
    bool IsOpen() const { return m_bOpen != 0; }

    void BeginSection();
    void EndSection();
    void WriteTablesName();
    void WriteEntitiesName();
    void WriteHeader();
    void WriteLineTypeTable();
    void WriteLayerTable();
    void WriteStyleTable();

    // Each returns the previous index; a value out of range selects 0.
    int SetLayer(int layer);
    int SetLineType(int lineType);
    int GetLayer() const { return m_nLayer; }
    int GetLineType() const { return m_nLineType; }

    // Entities on the current layer; only LINE carries the current line type.
    void Line(double x1, double y1, double x2, double y2);
    void Circle(double x, double y, double radius);
    // text: CP932 bytes; (x, y) the baseline start; angle in degrees; width factor 1.
    void Text(double x, double y, const std::string& text, double height, double angle);

    Point m_dExtMin;
    Point m_dExtMax;
    Point m_dLimMin;
    Point m_dLimMax;
    double m_dLtScale;
    Layer m_layer[kLayerCount];
    int m_nDimScale = 1;

private:
    void Group(const char* code);
    void Value(std::string_view text);
    void Int(int v);
    void Real(double v);
    void GroupReal(const char* code, double v);
    void GroupText(const char* code, std::string_view text);
    void Entity(const char* kind);
    void PlanePoint(int offset, double x, double y);

    int m_bOpen = 0;
    int m_nLayer = 0;
    int m_nLineType = 0;
    std::string m_path;
    std::string m_out;
};

// The start of a drawing export: header values for the model's scale denominator and its sheet
// (mm), the default layers, then the HEADER and TABLES sections and the start of ENTITIES.
// Returns what Open returned; on failure nothing is written.
int BeginDxfDrawing(CDxfFile& dxf, const std::string& path, int scale, double sheetWidth,
                    double sheetHeight);
// Ends ENTITIES and closes: true when the file was written.
bool EndDxfDrawing(CDxfFile& dxf);
