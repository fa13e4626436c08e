/*
 * Shows the report lines on a fixed character grid on screen, prints them page by page and writes
 * them to a text file. Screen and printer share the one global buffer g_arrReportLines, which the
 * model's MakeReport refills. On screen, OnUpdate measures the buffer and sets the scroll ranges,
 * paintEvent records the visible band, and OnDraw turns that band into line indexes. For printing,
 * OnPreparePrinting switches to print mode, rebuilds and paginates, OnPrint draws one page per
 * call, and EndPrintMode brings the screen report back. After any rebuild OnUpdate has to run
 * again, or extent and scroll ranges still describe the old lines.
 */
#include "app/KelTextView.h"

#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/Commands.h"
#include "app/KelDoc.h"
#include "app/MainFrame.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/Colour.h"
#include "platform/qt/CommandIds.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/MessageBox.h"
#include "report/Report.h"

// The entries are indexes into g_arrReportLines and fit only the lines they were paginated from.
// OnPreparePrinting replaces the list and OnPrint reads it.
std::vector<CReportPage> g_listPrintPages;

namespace kel {
namespace {

// The scroll bars count in int: far beyond any report, but a bound all the same.
constexpr long long kExtentLimit = 1LL << 30;

// One character of a line as Qt text; double-byte characters are decoded once per run.
const QString& CharText(std::string_view line, const GridChar& c) {
    // Grows by one entry for each distinct character and lives as long as the program. The
    // returned reference stays valid because an unordered_map does not move its elements when it
    // rehashes.
    static std::unordered_map<unsigned, QString> cache;
    unsigned key = static_cast<unsigned char>(line[c.offset]);
    // One-byte keys stay below 0x100, while lead bytes put two-byte keys far above, so the two
    // kinds cannot collide: bytes 0x82 0xA0 give key 0x82A0.
    if (c.length == 2) key = key << 8 | static_cast<unsigned char>(line[c.offset + 1]);
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, QString::fromStdString(Cp932ToUtf8Lenient(line.substr(c.offset, c.length))))
                 .first;
    }
    return it->second;
}

bool IsBlank(std::string_view line, const GridChar& c) {
    if (c.length == 1) return line[c.offset] == ' ';
    return static_cast<unsigned char>(line[c.offset]) == 0x81 &&
           static_cast<unsigned char>(line[c.offset + 1]) == 0x40;  // full-width space
}

struct GridMetrics {
    int h;     // line height: text height plus external leading
    double w;  // cell width: the average character width
    double ascent;
};

// With a device the metrics follow its resolution, without one they are the screen's. The lower
// bounds of 1 keep line height and cell width positive, since they serve as divisor and step
// elsewhere.
GridMetrics Measure(const QFont& font, QPaintDevice* device) {
    QFontMetrics fm = device ? QFontMetrics(font, device) : QFontMetrics(font);
    QFontMetricsF fmf = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return {std::max(1, fm.height() + fm.leading()), std::max(1.0, fmf.averageCharWidth()),
            fmf.ascent()};
}

// Draws one line at (x, y), y the top of the line; cells right of maxX are left out.
void DrawGridLine(QPainter& p, std::string_view line, double x, int y, const GridMetrics& m,
                  double maxX) {
    // Each character is placed from its own column instead of the width of the text before it, so
    // columns line up even where glyph widths differ from the cell.
    for (const GridChar& c : GridChars(line)) {
        double cx = x + c.column * m.w;
        // Columns only grow along a line, so the first cell beyond maxX ends it.
        if (cx > maxX) break;
        if (IsBlank(line, c)) continue;
        // drawText expects the baseline, hence the ascent added to the top of the line.
        p.drawText(QPointF(cx, y + m.ascent), CharText(line, c));
    }
}

// Adding 0.5 rounds to the nearest dot: 10 mm at 96 dpi is 37.8 and becomes 38.
int MmToDevice(int mm, int dpi) { return static_cast<int>(mm * dpi / 25.4 + 0.5); }

}  // namespace

int EffectiveLinesPerPage(int setting) {
    return setting >= 5 && setting <= 999 ? setting : kDefaultLinesPerPage;
}

// Cuts purely by line count: 130 lines at 60 per page give 0..59, 60..119 and 120..129. A block of
// empty lines is left out of the list, so the pages after it move up and page numbers stay
// consecutive. An empty report gives no pages.
std::vector<CReportPage> PaginateReport(const ReportLines& lines, int linesPerPage) {
    std::vector<CReportPage> pages;
    const int n = static_cast<int>(lines.size());
    const int per = EffectiveLinesPerPage(linesPerPage);
    for (int first = 0; first < n; first += per) {
        int last = std::min(first + per, n) - 1;
        bool any = false;
        for (int i = first; i <= last && !any; ++i) any = !lines[i].empty();
        if (any) pages.push_back({first, last});
    }
    return pages;
}

std::string FormatPageNumber(const std::string& format, int number) {
    // '%' is never the trail byte of a double-byte character, so a byte search is safe.
    std::string text = format;
    // The format is searched, not handed to printf, so other percent signs come out as written.
    // Without a "%d" the text is returned unchanged and shows no number.
    std::size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

// Column and byte offset advance together, since a two-byte character takes two cells. One
// single-byte, one double-byte and another single-byte character get columns 0, 1 and 3.
std::vector<GridChar> GridChars(std::string_view line) {
    std::vector<GridChar> out;
    out.reserve(line.size());
    int column = 0;
    const int n = static_cast<int>(line.size());
    for (int i = 0; i < n;) {
        // A lead byte cut off at the end of the line stands alone.
        int len = IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < n ? 2 : 1;
        out.push_back({i, len, column});
        column += len;
        i += len;
    }
    return out;
}

// Takes the stored height as pixels at 96 dpi, turns it into points and then into device dots. A
// height of 16 is 12 points, which gives 16 dots at 96 dpi and 100 at 600 dpi. The sign of the
// stored height is dropped.
QFont ReportFont(const LogFont& lf, int dpiY) {
    LogFont f = lf;
    int p = std::abs(lf.lfHeight);
    // Always the character height: the Windows face had no internal leading, so its cell and
    // character heights were the same font; the faces here have one, and mixing the two would
    // make the measured extent disagree with what is drawn.
    f.lfHeight = -static_cast<int>(p * 3.0 / 4.0 * dpiY / 72.0 + 0.5);
    return ToQFont(f);
}

QString TextExportName(const QString& documentPath) {
    return ExportFileName(documentPath, QStringLiteral(".txt"));
}

}  // namespace kel

CKelTextView::CKelTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("CKelTextView"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // OnDraw paints text only, so the viewport has to fill its own background; white is set here
    // independently of the application's palette.
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);

    OnCommand(kel::ID_FILE_PRINT, [this] { kel::FilePrint(*this, false); });
    OnCommand(kel::ID_FILE_PRINT_DIRECT, [this] { kel::FilePrint(*this, true); });
    OnCommand(kel::ID_FILE_PRINT_PREVIEW, [this] { kel::FilePrintPreview(*this); });
    OnCommand(kel::ID_FILE_SAVE_TEXT, [this] { OnFileSaveText(); });
}

// The page list and the report lines are global, so destroying a view empties them for every other
// user too.
CKelTextView::~CKelTextView() {
    g_listPrintPages.clear();
    ClearReportLines();
}

// The cast is unchecked: this view may only be attached to a CKelDoc. Without a document the
// result is null, which callers test.
CKelDoc* CKelTextView::GetDocument() const {
    return static_cast<CKelDoc*>(kel::ViewBase::GetDocument());
}

// Ignores the hint and always measures afresh. Without a document it falls back to a 16 by 8 cell.
// Two spare lines and cells are added to the extent: 100 lines of height 16 give 1632.
void CKelTextView::OnUpdate(kel::ViewBase*, long, void*) {
    CKelDoc* doc = GetDocument();
    const long long n = static_cast<long long>(g_arrReportLines.size());
    kel::GridMetrics m{16, 8.0, 12.0};
    if (doc) m = kel::Measure(kel::ReportFont(doc->m_lfOutput, kel::kScreenDpi), nullptr);
    // The whole report at its own line height, however long: every line can be reached.
    const long long cx = static_cast<long long>(std::ceil(m.w * (g_nReportWidth + 2)));
    const long long cy = m.h * (n + 2);
    // The extent is computed in 64 bits and cut to the limit before the narrowing to int, which
    // could otherwise overflow.
    m_sizeReport = QSize(static_cast<int>(std::min(cx, kel::kExtentLimit)),
                         static_cast<int>(std::min(cy, kel::kExtentLimit)));
    // One scroll step is two cells across and two lines down.
    m_sizeLine = QSize(static_cast<int>(std::ceil(2 * m.w)), 2 * m.h);
    UpdateScrollBars();
    viewport()->update();
}

void CKelTextView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
    // A new or opened document starts at the top of its report.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void CKelTextView::UpdateScrollBars() {
    QSize client = viewport()->size();
    // A page is what the window shows; across, 20 line steps.
    m_sizePage = QSize(m_sizeLine.width() * 20, client.height());
    // The range ends where the report's edge meets the window's edge. A report smaller than the
    // window gets the range 0..0, and the bar disappears under the as-needed policy.
    horizontalScrollBar()->setRange(0, std::max(0, m_sizeReport.width() - client.width()));
    // A resize can arrive before the first OnUpdate, when the default QSize still holds -1; the
    // lower bound keeps the steps positive.
    horizontalScrollBar()->setSingleStep(std::max(1, m_sizeLine.width()));
    horizontalScrollBar()->setPageStep(std::max(1, m_sizePage.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_sizeReport.height() - client.height()));
    verticalScrollBar()->setSingleStep(std::max(1, m_sizeLine.height()));
    verticalScrollBar()->setPageStep(std::max(1, m_sizePage.height()));
}

void CKelTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CKelTextView::scrollContentsBy(int, int) {
    // Where the visible block is drawn depends on the scroll position: repaint it whole.
    viewport()->update();
}

void CKelTextView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    // The band must be stored before OnDraw, which finds its lines through VisibleLines. The
    // translation lets OnDraw work in report coordinates.
    m_nTop = std::abs(verticalScrollBar()->value());
    m_nBottom = m_nTop + std::abs(viewport()->height());
    p.translate(-horizontalScrollBar()->value(), -m_nTop);
    OnDraw(p);
}

void CKelTextView::OnDraw(QPainter& p) {
    CKelDoc* doc = GetDocument();
    if (!doc) return;
    QFont font = kel::ReportFont(doc->m_lfOutput, kel::kScreenDpi);
    p.setFont(font);
    kel::GridMetrics m = kel::Measure(font, p.device());
    const auto [first, last] = VisibleLines(m.h);
    const double pitch = Pitch(m.h);
    int y = std::max(0, static_cast<int>(last * pitch + 0.5) - (last - first) * m.h);
    // The painter is already translated, so the right edge includes the scroll position.
    double maxX = horizontalScrollBar()->value() + viewport()->width();
    p.setPen(kel::ToQColor(doc->m_crColour[13]));
    for (int i = first; i < last; ++i) {
        kel::DrawGridLine(p, g_arrReportLines[i], m.w, y, m, maxX);
        y += m.h;
    }
}

// Spreads the whole extent over the lines: 1632 over 100 lines is 16.32. If the extent was cut to
// its limit, the pitch shrinks with it, so the scroll range still reaches the last line. With no
// lines or no positive extent the line height stands in.
double CKelTextView::Pitch(int lineHeight) const {
    const int n = static_cast<int>(g_arrReportLines.size());
    const double pitch = n > 0 ? double(m_sizeReport.height()) / n : lineHeight;
    return pitch > 0 ? pitch : lineHeight;
}

std::pair<int, int> CKelTextView::VisibleLines(int lineHeight) const {
    const int n = static_cast<int>(g_arrReportLines.size());
    const double pitch = Pitch(lineHeight);
    return {std::clamp(static_cast<int>(m_nTop / pitch + 0.5), 0, n),
            std::clamp(static_cast<int>(m_nBottom / pitch + 0.5), 0, n)};
}

namespace {

// The bar applies the steps set by UpdateScrollBars and stops at the ends of its range by itself.
void Scroll(QScrollBar* bar, CKelTextView::ScrollCode code) {
    switch (code) {
    case CKelTextView::lineUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case CKelTextView::lineDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case CKelTextView::pageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case CKelTextView::pageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case CKelTextView::toTop: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case CKelTextView::toBottom: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    }
}

}  // namespace

void CKelTextView::OnVScroll(ScrollCode code) {
    viewport()->update();
    Scroll(verticalScrollBar(), code);
}

// Shares the vertical codes: lineUp moves left and lineDown moves right.
void CKelTextView::OnHScroll(ScrollCode code) { Scroll(horizontalScrollBar(), code); }

void CKelTextView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageUp: OnVScroll(pageUp); break;
    case Qt::Key_PageDown: OnVScroll(pageDown); break;
    case Qt::Key_Home: OnVScroll(toTop); break;
    case Qt::Key_End: OnVScroll(toBottom); break;
    case Qt::Key_Up: OnVScroll(lineUp); break;
    case Qt::Key_Down: OnVScroll(lineDown); break;
    case Qt::Key_Left: OnHScroll(lineUp); break;
    case Qt::Key_Right: OnHScroll(lineDown); break;
    default:
        // Not the scroll area's own keys: they would scroll a second time.
        QWidget::keyPressEvent(event);
        return;
    }
    // Reached only for keys that scrolled; accepting them keeps them from travelling on to the
    // parent widget.
    event->accept();
}

void CKelTextView::wheelEvent(QWheelEvent* event) {
    int delta = event->angleDelta().y();
    if (delta != 0) OnVScroll(delta < 0 ? lineDown : lineUp);
    QAbstractScrollArea::wheelEvent(event);
}

void CKelTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The load-case and range controls act on the graphical view only.
    if (CDialogBar* bar = FindDialogBar(this)) bar->EnableControls(false);
}

// The report is built for the current value of g_bPrinting, so callers set that first. Without a
// model or a document the old lines stay.
void CKelTextView::RebuildReport() {
    CKelDoc* doc = GetDocument();
    if (g_pControl && doc) g_pControl->MakeReport(doc->GetReportOptions());
}

// The flag is cleared before the rebuild; in the other order the print version would stay on
// screen.
void CKelTextView::EndPrintMode() {
    g_bPrinting = 0;
    RebuildReport();
    // The screen report may differ from the one shown before: measure it again.
    OnUpdate(nullptr, 0, nullptr);
}

// Print mode, rebuild and pagination come before the print setup because it needs the page count.
// If the setup returns false, the screen report is restored at once; otherwise print mode lasts
// until OnEndPrinting.
bool CKelTextView::OnPreparePrinting(kel::CPrintInfo& info) {
    g_bPrinting = 1;
    RebuildReport();
    CKelDoc* doc = GetDocument();
    g_listPrintPages = kel::PaginateReport(
        g_arrReportLines, doc ? doc->m_nLinesPerPage : kel::kDefaultLinesPerPage);
    info.SetMaxPage(static_cast<int>(g_listPrintPages.size()));
    if (kel::DoPreparePrinting(this, info)) return true;
    EndPrintMode();
    return false;
}

void CKelTextView::OnPrint(QPainter& p, kel::CPrintInfo& info) {
    CKelDoc* doc = GetDocument();
    if (!doc || g_arrReportLines.empty()) return;
    QPaintDevice* device = p.device();
    // Margins and font are scaled by the resolution of the device painted on, so they keep their
    // physical size on any printer.
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    const int left = kel::MmToDevice(doc->m_nLeftMargin, dpiX);
    const int top = kel::MmToDevice(doc->m_nTopMargin, dpiY);
    QFont font = kel::ReportFont(doc->m_lfOutput, dpiY);
    p.setFont(font);
    p.setPen(kel::ToQColor(doc->m_crColour[13]));
    kel::GridMetrics m = kel::Measure(font, device);

    // m_nCurPage counts from 1, the list from 0. A page outside the list draws nothing, not even a
    // number.
    int index = info.m_nCurPage - 1;
    if (index < 0 || index >= static_cast<int>(g_listPrintPages.size())) return;
    const CReportPage& page = g_listPrintPages[index];
    const int n = static_cast<int>(g_arrReportLines.size());
    int y = top;
    for (int i = page.m_nFirst; i <= page.m_nLast && i < n; ++i) {
        // The huge limit switches off the cut at the right that the screen uses.
        kel::DrawGridLine(p, g_arrReportLines[i], left, y, m, 1e9);
        y += m.h;
    }

    // With a first number of 3, the second page prints 4. Numbers of zero or less are not printed:
    // starting at -1 leaves two pages unnumbered and puts 1 on the third.
    int k = doc->m_nFirstPageNo + info.m_nCurPage - 1;
    if (!doc->m_bPageNo || k <= 0) return;
    std::string text = kel::FormatPageNumber(doc->m_strPageFormat, k);
    const int width = info.m_rectDraw.width();
    const int height = info.m_rectDraw.height();
    // In CP932 the byte count equals the number of cells, so it gives the width on the grid.
    const int textWidth = static_cast<int>(text.size() * m.w);
    int x;
    // Measured from the edge of the drawing area, not from the report margin: 0 sets the distance
    // from the left, 1 centres and ignores it, and other values set the distance from the right.
    if (doc->m_nPageLCR == 0)
        x = kel::MmToDevice(doc->m_nPagePosX, dpiX);
    else if (doc->m_nPageLCR == 1)
        x = (width - textWidth) / 2;
    else
        x = width - textWidth - kel::MmToDevice(doc->m_nPagePosX, dpiX);
    // 0 measures down from the top edge; otherwise the line height is taken off too, so the
    // distance lies between the text and the bottom edge.
    int py = doc->m_nPageTB == 0 ? kel::MmToDevice(doc->m_nPagePosY, dpiY)
                                 : height - m.h - kel::MmToDevice(doc->m_nPagePosY, dpiY);
    p.drawText(QPointF(x, py + m.ascent), QString::fromStdString(kel::Cp932ToUtf8Lenient(text)));
}

void CKelTextView::OnEndPrinting(kel::CPrintInfo&) { EndPrintMode(); }

void CKelTextView::OnFileSaveText() {
    CKelDoc* doc = GetDocument();
    QString start = kel::TextExportName(doc ? doc->GetPathName() : QString());
    QString path = kel::ChooseSaveFile(this, QStringLiteral("名前を付けて保存"), start,
                                       QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)"));
    if (path.isEmpty()) return;
    // Only a name without a suffix gets ".txt"; any other suffix is kept.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
    std::string bytes;
    bytes.reserve(g_arrReportLines.TextSize() + 2 * g_arrReportLines.size());
    // The lines are written as their CP932 bytes without conversion, and the last one ends in CR
    // LF as well. An empty report gives an empty file.
    for (std::string_view line : g_arrReportLines) {
        bytes += line;
        bytes += "\r\n";
    }
    if (!kel::WriteFileReplacing(QFile::encodeName(path).toStdString(), bytes))
        kel::ShowMessage(QStringLiteral("%1 に書き込めませんでした。").arg(path), kel::MsgButtons::ok,
                         kel::MsgIcon::warning, this);
}
