// The report view: the report line buffer on a fixed character grid, scrolled, paged,
// printed and saved as text.
#pragma once

#include <QAbstractScrollArea>
#include <QSize>
#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/LogFont.h"
#include "platform/qt/CommandRouter.h"
#include "platform/qt/Document.h"
#include "platform/qt/PrintJob.h"
#include "report/Report.h"

class CKelDoc;
class QFont;

// One printed page: the indexes of its first and last report line, both inclusive.
class CReportPage {
public:
    int m_nFirst = 0;
    int m_nLast = 0;
};

// The pages of the last pagination.
extern std::vector<CReportPage> g_listPrintPages;

namespace kel {

inline constexpr int kDefaultLinesPerPage = 60;
// Pixels per inch of the screen the report is laid out for.
inline constexpr int kScreenDpi = 96;

// The setting, or the default when it lies outside 5..999.
int EffectiveLinesPerPage(int setting);
// Runs of at most linesPerPage lines; a run of empty lines only gets no page.
std::vector<CReportPage> PaginateReport(const ReportLines& lines, int linesPerPage);
// The first "%d" of the format replaced by the number; every other byte stays as it is.
std::string FormatPageNumber(const std::string& format, int number);

// A character of a CP932 line on the grid: a double-byte character takes two cells.
struct GridChar {
    int offset;  // first byte in the line
    int length;  // 1 or 2 bytes
    int column;  // first cell
};
std::vector<GridChar> GridChars(std::string_view line);

// The report font for a device of the given vertical resolution.
QFont ReportFont(const LogFont& lf, int dpiY);

// The file name the text export proposes for a document path.
QString TextExportName(const QString& documentPath);

}  // namespace kel

class CKelTextView : public QAbstractScrollArea,
                     public kel::ViewBase,
                     public kel::CommandTarget,
                     public kel::PrintableView {
    Q_OBJECT
public:
    explicit CKelTextView(QWidget* parent = nullptr);
    ~CKelTextView() override;

    CKelDoc* GetDocument() const;

    void OnUpdate(kel::ViewBase* sender, long hint, void* hintObject) override;
    void OnInitialUpdate() override;

    bool OnPreparePrinting(kel::CPrintInfo& info) override;
    void OnPrint(QPainter& painter, kel::CPrintInfo& info) override;
    void OnEndPrinting(kel::CPrintInfo& info) override;
    QWidget* PrintParent() override { return this; }

    void OnFileSaveText();

    enum ScrollCode { lineUp, lineDown, pageUp, pageDown, toTop, toBottom };
    void OnVScroll(ScrollCode code);
    void OnHScroll(ScrollCode code);

    // Extent of the report, and the visible band of the last paint, in view units.
    QSize m_sizeReport;
    int m_nTop = 0;
    int m_nBottom = 0;
    // Scroll steps of the last update; the vertical page is the visible height.
    QSize m_sizeLine;
    QSize m_sizePage;

    // The lines [first, last) that the band m_nTop..m_nBottom shows at this line height.
    std::pair<int, int> VisibleLines(int lineHeight) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void OnDraw(QPainter& painter);
    // Distance of two lines in view units: the extent shared by the lines.
    double Pitch(int lineHeight) const;
    void UpdateScrollBars();
    // The report for this view's document, in the current print mode.
    void RebuildReport();
    void EndPrintMode();
};
