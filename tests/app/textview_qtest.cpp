/*
 * Exercises the report text view end to end: paging, the character grid, scrolling, painting,
 * printing, preview and saving as text. Tests fill g_arrReportLines either by hand or from a model
 * through MakeReport, then act on the view or send a command through the router. Results are read
 * back from scroll bars, grabbed pixels, saved bytes, or PDFs taken apart with the poppler tools.
 * The report buffer, print flag, page list and model are globals shared with the application, so
 * each test starts from reset globals and a new application.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "../common/PdfTools.h"
#include "../common/TempHome.h"
#include "../report/ReportModels.h"
#include "app/Commands.h"
#include "app/KelApp.h"
#include "app/KelDoc.h"
#include "app/KelTextView.h"
#include "app/MainFrame.h"
#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/CommandIds.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/Printer.h"
#include "platform/qt/PrintJob.h"
#include "report/Report.h"

using namespace kel;

// Being static, it is constructed before main creates the QApplication and destroyed after main
// returns.
static kel::test::TempHome g_home;

namespace {

using kel::test::PdfPageCount;

QByteArray Run(const QString& program, const QStringList& args) {
    return kel::test::RunTool(program, args);
}

// The text of every page, in page order.
QStringList PdfPages(const QString& pdf) {
    // The final "-" sends the text to standard output. pdftotext ends each page with a form feed,
    // so two pages arrive as "A\fB\f" and split into "A", "B" and an empty tail.
    QStringList pages = QString::fromUtf8(Run("pdftotext", {"-enc", "UTF-8", pdf, "-"})).split('\f');
    // Drops just the one tail piece, so a blank last page still counts. With no output at all the
    // list becomes empty.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The words of one page with their boxes in points: "word x0 y0 x1 y1" per line.
struct Word {
    QString text;
    double x0, y0, x1, y1;
};
// The same number for -f and -l limits the output to one page, counted from 1. The y values grow
// downwards from the top edge of the page. Markup entities in a word stay as pdftotext writes
// them.
std::vector<Word> PdfWords(const QString& pdf, int page) {
    QString html = QString::fromUtf8(Run("pdftotext", {"-bbox", "-f", QString::number(page), "-l",
                                                       QString::number(page), pdf, "-"}));
    std::vector<Word> words;
    // Groups 1 to 4 are the box and group 5 is the text, while Word starts with the text; hence
    // the changed order in push_back.
    QRegularExpression re(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = re.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// The report buffer holds CP932 bytes but the literals here are UTF-8, so lines put there by hand
// must be converted first.
std::vector<std::string> Lines(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* s : utf8) out.push_back(LiteralToCp932(s));
    return out;
}

}  // namespace

// QTest calls the private slots one by one, with init before and cleanup after each. Because the
// class stands in a .cpp file, its moc output has to be included at the end of that same file.
class TextViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CKelApp> m_app;
    // Lives as long as the test object, not one test, so files written by one test are still there
    // in the next. Only out.pdf is removed in between; other tests use names of their own.
    QTemporaryDir m_dir;

    CKelDoc* Doc() { return m_app->Document(); }
    // The cast is unchecked, so MainWindow() must return a CMainFrame; View() depends on it as
    // well.
    CMainFrame* Frame() { return static_cast<CMainFrame*>(m_app->MainWindow()); }
    CKelTextView* View() { return Frame()->TextView(); }
    QString Path(const QString& name) { return m_dir.path() + "/" + name; }

    // The report model of the report tests, its report in the buffer and shown.
    void LoadReportModel() {
        g_pControl->DeleteAll();
        CReportOptions options;
        kel::test::BuildReportModel(*g_pControl, kel::test::ReportLevel::checks, &options);
        // The option chosen by the model builder has to be in the document before GetReportOptions
        // is called for MakeReport.
        Doc()->m_bInputFirst = options.m_bInputFirst;
        g_pControl->MakeReport(Doc()->GetReportOptions());
        Doc()->UpdateAllViews(nullptr);
    }

    // The report of the current model as print mode builds it.
    std::vector<std::string> PrintedReport() {
        // MakeReport overwrites the shared buffer, so the screen lines are kept aside and put
        // back. The flag goes back to 0 rather than to its former value, so call this outside
        // print mode only.
        std::vector<std::string> screen = g_arrReportLines;
        g_bPrinting = 1;
        g_pControl->MakeReport(Doc()->GetReportOptions());
        std::vector<std::string> printed = g_arrReportLines;
        g_bPrinting = 0;
        g_arrReportLines = screen;
        return printed;
    }

    QPrinter& PdfPrinter(const QString& file) { return kel::test::UsePdfPrinter(file); }

private slots:
    // Settings and globals are cleared before the application is constructed, so that nothing left
    // by the previous test takes part in its start. If InitInstance fails, QTest skips the test
    // itself but still runs cleanup.
    void init() {
        QSettings("Ovik", "Kelmora").clear();
        ResetGlobals();
        m_app = std::make_unique<CKelApp>();
        QVERIFY(m_app->InitInstance({}));
        Frame()->SetActivePane(1);
    }
    void cleanup() {
        m_app.reset();
        // Some tests check that no out.pdf was produced, so one left by an earlier print would
        // make them fail.
        QFile::remove(Path("out.pdf"));
    }

    void linesAreCutIntoPagesAndEmptyRunsGetNone() {
        struct Case {
            int lines;
            int per;
            std::vector<int> blank;  // indexes left empty
            std::vector<std::pair<int, int>> pages;
        };
        const Case cases[] = {
            {60, 60, {}, {{0, 59}}},
            {61, 60, {}, {{0, 59}, {60, 60}}},
            {150, 60, {}, {{0, 59}, {60, 119}, {120, 149}}},
            {1, 60, {}, {{0, 0}}},
            {0, 60, {}, {}},
            {15, 5, {5, 6, 7, 8, 9}, {{0, 4}, {10, 14}}},  // a run of empty lines only
            {12, 5, {0, 1, 2, 3}, {{0, 4}, {5, 9}, {10, 11}}},  // one line is enough
            // Outside 5..999 the default of 60 holds: never a hang or a page per line.
            {61, 0, {}, {{0, 59}, {60, 60}}},
            {61, 4, {}, {{0, 59}, {60, 60}}},
            {61, -7, {}, {{0, 59}, {60, 60}}},
            {61, 1000, {}, {{0, 59}, {60, 60}}},
            {1000, 999, {}, {{0, 998}, {999, 999}}},
            {6, 5, {}, {{0, 4}, {5, 5}}},
        };
        for (const Case& c : cases) {
            std::vector<std::string> lines(c.lines, "x");
            for (int i : c.blank) lines[i].clear();
            std::vector<CReportPage> pages = PaginateReport(lines, c.per);
            std::vector<std::pair<int, int>> got;
            for (const CReportPage& p : pages) got.push_back({p.m_nFirst, p.m_nLast});
            // The message names the failing case, since all cases share this one check.
            QVERIFY2(got == c.pages, qPrintable(QString("%1 lines, %2 per page").arg(c.lines).arg(c.per)));
        }
    }
    // The format is not a printf string: the first "%d" becomes the number and all else is copied,
    // so "%d/%d" with 4 gives "4/%d" and "%%" keeps both signs. A format without "%d" comes back
    // unchanged.
    void pageNumbersReplaceTheFirstPlaceholderLiterally() {
        const struct {
            const char* format;
            int number;
            const char* text;
        } cases[] = {
            {"-%d-", 3, "-3-"},
            {"頁%d", 12, "頁12"},
            {"Page", 2, "Page"},
            {"%s %n %x %d %%", 7, "%s %n %x 7 %%"},
            {"%d/%d", 4, "4/%d"},
            {"%", 1, "%"},
            {"", 1, ""},
            {"ー%dー", 5, "ー5ー"},  // the trail byte of "ー" is no "%"
        };
        for (const auto& c : cases)
            QCOMPARE(QString::fromStdString(Cp932ToUtf8Lenient(
                         FormatPageNumber(LiteralToCp932(c.format), c.number))),
                     QString::fromUtf8(c.text));
    }
    void doubleByteCharactersTakeTwoCells() {
        // Bytes by character are 1, 2, 1, 1, 2 and the lone lead byte. Half-width katakana takes
        // one byte and one cell, a kanji two of each, so here the column equals the byte offset.
        std::string line = LiteralToCp932("a漢ｶb字") + "\x81";  // a cut lead byte at the end
        std::vector<GridChar> cells = GridChars(line);
        std::vector<std::tuple<int, int, int>> got;
        for (const GridChar& c : cells) got.push_back({c.offset, c.length, c.column});
        // Offset, length and column of each character. The cut lead byte at offset 7 becomes a
        // cell of length 1, so nothing past the end of the string is read as its trail byte.
        std::vector<std::tuple<int, int, int>> expected = {
            {0, 1, 0}, {1, 2, 1}, {3, 1, 3}, {4, 1, 4}, {5, 2, 5}, {7, 1, 7}};
        QVERIFY(got == expected);
        // A line under it keeps its columns: the cell after "漢字" is the same as after "abcdef".
        QCOMPARE(GridChars(LiteralToCp932("漢字x")).back().column, GridChars("abcdx").back().column);
    }
    // Only the last suffix of the file name is replaced, so "frame1.v2.kel" keeps ".v2". A dot in
    // a folder name is no suffix: "/home/first.last/frame" simply gets ".txt" appended.
    void theTextExportProposesTheDocumentNameWithTxt() {
        const struct {
            const char* path;
            const char* proposed;
        } cases[] = {
            {"/data/frame1.kel", "/data/frame1.txt"},
            {"/data/frame1.v2.kel", "/data/frame1.v2.txt"},
            {"", ".txt"},
            {"/home/first.last/frame", "/home/first.last/frame.txt"},
        };
        for (const auto& c : cases) QCOMPARE(TextExportName(c.path), QString(c.proposed));
    }

    void theExtentHoldsEveryLineAndAPageIsTheWindow() {
        g_arrReportLines = Lines({"abc", "漢字かな", ""});
        // Lines put in by hand bring no width with them, so it is set here: four double-byte
        // characters make 8 cells.
        g_nReportWidth = 8;
        View()->resize(400, 300);
        // The view takes its extent and scroll steps from the globals in OnUpdate; changing the
        // buffer alone does not refresh them.
        View()->OnUpdate(nullptr, 0, nullptr);
        QFont font = ReportFont(Doc()->m_lfOutput, kScreenDpi);
        QFontMetrics fm(font);
        int h = fm.height() + fm.leading();
        double w = QFontMetricsF(font).averageCharWidth();
        // The extent has two columns and two lines to spare: 8 + 2 cells wide and 3 + 2 lines
        // high. The 5000 lines further down give 5002 line heights for the same reason.
        QCOMPARE(View()->m_sizeReport, QSize(int(std::ceil(w * 10)), h * 5));
        // One scroll step is two text lines high and does not change with the length of the
        // report.
        QCOMPARE(View()->m_sizeLine.height(), 2 * h);
        QCOMPARE(View()->verticalScrollBar()->pageStep(), View()->viewport()->height());

        // Far beyond the old 32000-unit extent: still the line height, still every line.
        g_arrReportLines.assign(5000, "x");
        View()->OnUpdate(nullptr, 0, nullptr);
        QCOMPARE(View()->m_sizeReport.height(), h * 5002);
        QCOMPARE(View()->m_sizeLine.height(), 2 * h);
        QCOMPARE(View()->verticalScrollBar()->maximum(), h * 5002 - View()->viewport()->height());
        // The page follows the window.
        View()->resize(400, 500);
        QCOMPARE(View()->verticalScrollBar()->pageStep(), View()->viewport()->height());
    }
    void aReportOf200000LinesReachesItsLastLine() {
        const int n = 200000;
        std::vector<std::string> lines(n);
        for (int i = 0; i < n; ++i) lines[i] = "line " + std::to_string(i);
        g_arrReportLines = lines;
        g_nReportWidth = 11;
        View()->resize(400, 300);
        View()->OnInitialUpdate();
        QScrollBar* v = View()->verticalScrollBar();
        QFontMetrics fm(ReportFont(Doc()->m_lfOutput, kScreenDpi));
        const int h = fm.height() + fm.leading();
        // VisibleLines returns a half-open range, so the last line shown is second - 1. It has to
        // follow a paint because it relies on the band recorded there.
        auto lastShown = [&] {
            View()->viewport()->grab();  // paints, which records the visible band
            return View()->VisibleLines(h).second - 1;
        };
        QCOMPARE(v->value(), 0);
        QCOMPARE(View()->VisibleLines(h).first, 0);

        QTest::keyClick(View(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(v->value(), v->maximum());
        QCOMPARE(lastShown(), n - 1);

        QTest::keyClick(View(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(v->value(), 0);
        // Page Down moves by the visible height, line after line, until the last one shows.
        const int page = View()->viewport()->height();
        int presses = 0;
        // The limit on presses ends the loop when Page Down no longer moves the view, so such a
        // failure shows in the checks below instead of hanging the run.
        while (v->value() < v->maximum() && presses <= n) {
            const int before = v->value();
            QTest::keyClick(View(), Qt::Key_PageDown);
            ++presses;
            // The press that reaches the end may move less than a page because the scroll bar
            // stops at its maximum, so it is left out of the comparison.
            if (v->value() < v->maximum()) QCOMPARE(v->value() - before, page);
        }
        QCOMPARE(v->value(), v->maximum());
        QCOMPARE(lastShown(), n - 1);
        // A lower bound that ignores the two spare lines. For a line height of 16 and a window of
        // 300, (3200000 - 300) / 300 gives at least 10665 presses.
        QVERIFY(presses >= (n * h - page) / page);
    }
    void anOpenedOrDroppedDocumentShowsItsReportFromTheTop() {
        LoadReportModel();
        const QString first = Path("first.kel"), second = Path("second.kel");
        QVERIFY(WriteDocumentFile(QFile::encodeName(first).toStdString(), *g_pControl, nullptr));
        QVERIFY(WriteDocumentFile(QFile::encodeName(second).toStdString(), *g_pControl, nullptr));
        // The window is kept smaller than the report in both directions, so that both scroll bars
        // have a range to move in.
        View()->resize(300, 150);
        QScrollBar* v = View()->verticalScrollBar();
        QScrollBar* hbar = View()->horizontalScrollBar();
        auto scrollAway = [&] {
            v->setValue(v->maximum());
            hbar->setValue(hbar->maximum());
            QVERIFY(v->value() > 0 && hbar->value() > 0);
        };
        scrollAway();
        QCOMPARE(m_app->Docs().OpenDocumentFile(first), OpenResult::opened);
        // Without a range the position would be 0 anyway and the next check would prove nothing.
        QVERIFY(v->maximum() > 0);
        QCOMPARE(v->value(), 0);
        QCOMPARE(hbar->value(), 0);
        scrollAway();
        m_app->Docs().OpenDroppedFiles({QUrl::fromLocalFile(second)});
        // QTRY_COMPARE keeps the event loop running while it waits, so a drop that is handled only
        // after OpenDroppedFiles has returned is seen too.
        QTRY_COMPARE(Doc()->GetPathName(), QFileInfo(second).absoluteFilePath());
        QCOMPARE(v->value(), 0);
        QCOMPARE(hbar->value(), 0);
    }
    void keysAndWheelScrollBySteps() {
        g_arrReportLines.assign(400, std::string(300, 'x'));
        g_nReportWidth = 300;
        View()->resize(400, 300);
        View()->OnUpdate(nullptr, 0, nullptr);
        QScrollBar* v = View()->verticalScrollBar();
        QScrollBar* hbar = View()->horizontalScrollBar();
        // This step is two text lines high, the unit of all vertical positions expected below.
        const int line = View()->m_sizeLine.height();
        const struct {
            Qt::Key key;
            int vertical;  // expected position after the key, from the previous one
            int horizontal;
        } steps[] = {
            {Qt::Key_Down, line, 0},
            {Qt::Key_Down, 2 * line, 0},
            {Qt::Key_Up, line, 0},
            {Qt::Key_PageDown, line + View()->viewport()->height(), 0},
            {Qt::Key_PageUp, line, 0},
            {Qt::Key_End, v->maximum(), 0},
            {Qt::Key_Home, 0, 0},
            {Qt::Key_Right, 0, View()->m_sizeLine.width()},
            {Qt::Key_Left, 0, 0},
            {Qt::Key_A, 0, 0},
        };
        // The keys build on each other, so the table holds absolute positions: Down, Down, Up ends
        // at one step, and Page Down then adds a window height to it. Reordering the rows changes
        // the expected values. The letter key at the end must move nothing.
        for (const auto& s : steps) {
            QTest::keyClick(View(), s.key);
            QCOMPARE(v->value(), s.vertical);
            QCOMPARE(hbar->value(), s.horizontal);
        }
        // One line step of its own, then the scroll area's three lines per notch.
        QPoint at(10, 10);
        // An angle delta of 120 is one wheel notch, and a negative one scrolls down. The view's
        // one step plus the scroll area's three give 4 * line from the top.
        QWheelEvent down(at, View()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View()->viewport(), &down);
        QCOMPARE(v->value(), 4 * line);
        QWheelEvent up(at, View()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The opposite notch covers the same four steps, which leads exactly back to 0.
        QApplication::sendEvent(View()->viewport(), &up);
        QCOMPARE(v->value(), 0);
    }
    void onlyTheVisibleLinesAreDrawnAndTheyShowText() {
        // Line 0 dark, the rest blank: at the top there is ink, scrolled away there is none.
        std::vector<std::string> lines(300);
        lines[0] = LiteralToCp932("■■■■■■■■");
        g_arrReportLines = lines;
        g_nReportWidth = 16;
        View()->resize(300, 200);
        View()->OnUpdate(nullptr, 0, nullptr);
        // Counts pixels darker than middle grey. Grabbing the viewport forces a fresh paint, so
        // the count belongs to the current scroll position.
        auto ink = [&] {
            QImage img = View()->viewport()->grab().toImage();
            int dark = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 128;
            return dark;
        };
        QVERIFY(ink() > 50);
        View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->maximum());
        QCOMPARE(ink(), 0);
    }

    void printingGivesThePagesAndNumbersInPrintUnits() {
        LoadReportModel();
        g_nUnitSystem = 0;  // input in gravitational units, printed in SI
        g_pControl->m_nPrintUnit = 1;
        // The report in the buffer was built before the units were changed, so it is built again
        // before being kept as the screen version.
        g_pControl->MakeReport(Doc()->GetReportOptions());
        std::vector<std::string> screen = g_arrReportLines;
        std::vector<std::string> printed = PrintedReport();
        QVERIFY(printed != screen);
        Doc()->m_nLinesPerPage = 60;
        // Division rounded up: 120 lines give 179 / 60 = 2 pages and 121 give 180 / 60 = 3. It
        // equals the real count only while no page consists entirely of empty lines, since such
        // pages are dropped.
        const int expectedPages = int(printed.size() + 59) / 60;
        // Enough pages are needed for the checks on the first and the last page to look at
        // different ones.
        QVERIFY(expectedPages >= 3);

        PdfPrinter(Path("out.pdf"));
        QVERIFY(m_app->Router().Execute(ID_FILE_PRINT_DIRECT));
        QCOMPARE(int(g_listPrintPages.size()), expectedPages);
        QCOMPARE(PdfPageCount(Path("out.pdf")), expectedPages);
        // Back on the screen: print mode off and the report in input units again.
        QCOMPARE(g_bPrinting, 0);
        QVERIFY(g_arrReportLines == screen);

        QStringList pages = PdfPages(Path("out.pdf"));
        QCOMPARE(pages.size(), expectedPages);
        // Page numbers start at 1 and list indexes at 0. The "-1-" pattern relies on the page
        // format and first number the document starts with.
        for (int k = 1; k <= expectedPages; ++k)
            QVERIFY2(pages[k - 1].contains(QString("-%1-").arg(k)), qPrintable(QString::number(k)));
        QVERIFY(pages[0].contains("テスト棟"));
        QVERIFY(pages[0].contains("重力単位"));
        QVERIFY(pages.join("").contains("(kN/m)"));
        QVERIFY(!pages.join("").contains("(t/m)"));
        // On paper the message log closes the report.
        QVERIFY(!pages[0].contains("部材No2"));
        QVERIFY(pages.last().contains("メッセージ"));
        QVERIFY(pages.last().contains("部材No2"));

        // The Japanese face is embedded and the rendered pages carry ink.
        QVERIFY(QString::fromUtf8(Run("pdffonts", {Path("out.pdf")})).contains("IPAMincho"));
        QString png = Path("page");
        // Draws the first two pages at 36 dpi, half a pixel per point. pdftoppm pads the page
        // number to the digits of the page count, so the names "-01" and "-02" hold for a document
        // of 10 to 99 pages.
        Run("pdftoppm", {"-r", "36", "-png", "-f", "1", "-l", "2", Path("out.pdf"), png});
        for (const char* suffix : {"-01.png", "-02.png"}) {
            QImage img(png + suffix);
            QVERIFY2(!img.isNull(), suffix);
            int dark = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 160;
            QVERIFY2(dark > 500, suffix);
        }
    }
    void pageNumbersFollowTheFormatStartAndPlace() {
        g_arrReportLines.clear();
        for (int i = 0; i < 12; ++i) g_arrReportLines.push_back(LiteralToCp932("行") + std::to_string(i));
        g_pControl->DeleteAll();  // no report of its own: the buffer stays as it is
        // Twelve lines at five per page make three pages: 0 to 4, 5 to 9 and 10 to 11.
        Doc()->m_nLinesPerPage = 5;
        Doc()->m_strPageFormat = LiteralToCp932("頁%d %s");
        // Numbering from 0 leaves the first page without a number, so the second page shows 1 and
        // the third 2.
        Doc()->m_nFirstPageNo = 0;
        Doc()->m_nPageLCR = 0;
        Doc()->m_nPagePosX = 20;
        Doc()->m_nPageTB = 0;
        Doc()->m_nPagePosY = 10;
        PdfPrinter(Path("out.pdf"));
        QVERIFY(m_app->Router().Execute(ID_FILE_PRINT_DIRECT));
        QStringList pages = PdfPages(Path("out.pdf"));
        QCOMPARE(pages.size(), 3);
        QVERIFY(!pages[0].contains("頁"));
        QVERIFY(pages[1].contains("頁1 %s"));
        QVERIFY(pages[2].contains("頁2 %s"));
        // Settings are in millimetres and PDF boxes in points, 72 to the inch, so 20 mm is about
        // 56.7 points.
        const double mm = 72.0 / 25.4;
        auto find = [](const std::vector<Word>& words, const QString& text) {
            for (const Word& w : words)
                if (w.text == text) return w;
            // The box of -1 lies outside every range tested below, so a missing number fails the
            // position checks.
            return Word{QString(), -1, -1, -1, -1};
        };
        // pdftotext splits words at spaces, so the number "頁1 %s" is found by its first part
        // alone.
        Word left = find(PdfWords(Path("out.pdf"), 2), "頁1");
        QVERIFY(std::abs(left.x0 - 20 * mm) < 2.0);
        // The box top is not exactly the top of the glyphs, so it may lie between 2 points above
        // and 6 below the 28.3 points that 10 mm make.
        QVERIFY(left.y0 > 10 * mm - 2 && left.y0 < 10 * mm + 6);

        // Centred at the bottom; then right, 15 mm in from the edge.
        const double pageW = 210 * mm, pageH = 297 * mm;
        Doc()->m_strPageFormat = "-%d-";
        Doc()->m_nFirstPageNo = 1;
        // In the alignment setting 0 is left, 1 centre and 2 right; in the next one 0 is top and 1
        // bottom. When centred, the horizontal distance still set to 20 has no effect.
        Doc()->m_nPageLCR = 1;
        Doc()->m_nPageTB = 1;
        QVERIFY(m_app->Router().Execute(ID_FILE_PRINT_DIRECT));
        Word centre = find(PdfWords(Path("out.pdf"), 1), "-1-");
        QVERIFY(std::abs((centre.x0 + centre.x1) / 2 - pageW / 2) < 2.0);
        QVERIFY(centre.y1 < pageH - 10 * mm + 1 && centre.y1 > pageH - 10 * mm - 8);
        Doc()->m_nPageLCR = 2;
        Doc()->m_nPagePosX = 15;
        QVERIFY(m_app->Router().Execute(ID_FILE_PRINT_DIRECT));
        Word right = find(PdfWords(Path("out.pdf"), 1), "-1-");
        // On the right side the distance is measured from the right page edge to the end of the
        // number: 595.3 - 42.5 is about 552.8 points.
        QVERIFY(std::abs(right.x1 - (pageW - 15 * mm)) < 2.0);
    }
    void previewPrintsInPrintModeUntilItCloses() {
        LoadReportModel();
        std::vector<std::string> screen = g_arrReportLines;
        std::vector<std::string> printed = PrintedReport();
        int paints = 0;
        // The hook takes the place of the preview window. Print mode and the print report must
        // stay in force until it returns, since it can call paint more than once, each time with
        // another printer.
        PreviewHook old = SetPreviewHook([&](const std::function<void(QPrinter&)>& paint) {
            // The preview window paints again whenever its layout changes.
            for (int i = 0; i < 2; ++i) {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(Path(QString("preview%1.pdf").arg(i)));
                QCOMPARE(g_bPrinting, 1);
                QVERIFY(g_arrReportLines == printed);
                paint(printer);
                ++paints;
            }
        });
        m_app->Router().Execute(ID_FILE_PRINT_PREVIEW);
        // The hook refers to local variables of this test, so the former one must be back before
        // they go out of scope.
        SetPreviewHook(old);
        QCOMPARE(paints, 2);
        // Painting twice must give the same pages; a page list that grew with every paint would
        // make the second file longer.
        QCOMPARE(PdfPageCount(Path("preview0.pdf")), PdfPageCount(Path("preview1.pdf")));
        QCOMPARE(PdfPageCount(Path("preview1.pdf")), int(g_listPrintPages.size()));
        QCOMPARE(g_bPrinting, 0);
        QVERIFY(g_arrReportLines == screen);
    }
    void cancellingThePrintDialogLeavesTheScreenReport() {
        LoadReportModel();
        std::vector<std::string> screen = g_arrReportLines;
        PdfPrinter(Path("out.pdf"));
        int asked = 0, maxPage = -1;
        bool printMode = false;
        // Returning false cancels the dialog. By then print mode is on and the pages are counted,
        // because the dialog offers the last page number; cancelling therefore has to undo print
        // mode as well.
        PrintDialogHook old = SetPrintDialogHook([&](CPrintInfo& info) {
            ++asked;
            printMode = g_bPrinting == 1;
            maxPage = info.GetMaxPage();
            return false;
        });
        m_app->Router().Execute(ID_FILE_PRINT);
        SetPrintDialogHook(old);
        QCOMPARE(asked, 1);
        QVERIFY(printMode);
        QCOMPARE(maxPage, int(g_listPrintPages.size()));
        QCOMPARE(g_bPrinting, 0);
        QVERIFY(g_arrReportLines == screen);
        QVERIFY(!QFile::exists(Path("out.pdf")));
    }
    void thePrintDialogRangeLimitsThePages() {
        LoadReportModel();
        Doc()->m_nLinesPerPage = 100;
        PdfPrinter(Path("out.pdf"));
        PrintDialogHook old = SetPrintDialogHook([](CPrintInfo& info) {
            // The range limits which pages are printed but does not renumber them, so the two
            // pages of the file still carry 2 and 3.
            info.m_nFromPage = 2;
            info.m_nToPage = 3;
            return true;
        });
        m_app->Router().Execute(ID_FILE_PRINT);
        SetPrintDialogHook(old);
        QStringList pages = PdfPages(Path("out.pdf"));
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains("-2-"));
        QVERIFY(pages[1].contains("-3-"));
    }
    void anEmptyReportPrintsNothing() {
        ClearReportLines();
        // With an empty model printing builds no report of its own, so the cleared buffer stays
        // empty and there are no pages. The command still counts as executed, without a file or a
        // message.
        g_pControl->DeleteAll();
        PdfPrinter(Path("out.pdf"));
        ScriptedMessages box;
        QVERIFY(m_app->Router().Execute(ID_FILE_PRINT_DIRECT));
        QVERIFY(g_listPrintPages.empty());
        QVERIFY(!QFile::exists(Path("out.pdf")));
        QVERIFY(box.Shown().empty());
    }

    void theTextIsSavedAsCp932WithCrLf() {
        g_arrReportLines = Lines({"□□ 解析結果 □□", "", "  No  ｶﾅ  1.50", "名　称"});
        // CR LF follows every line, including the empty one and the last, so four lines give four
        // line ends.
        const std::string expected = LiteralToCp932("□□ 解析結果 □□\r\n\r\n  No  ｶﾅ  1.50\r\n名　称\r\n");
        Doc()->SetPathName(Path("frame1.kel"), false);
        {
            // The block limits the life of the scripted chooser, so the one further down, which
            // has no answer and thus acts as cancelled, takes over alone.
            ScriptedChoosers chooser({Path("report")});  // no extension: ".txt" is added
            m_app->Router().Execute(ID_FILE_SAVE_TEXT);
            QCOMPARE(chooser.Requests().size(), size_t(1));
            QCOMPARE(chooser.Requests()[0].startPath, Path("frame1.txt"));
            QCOMPARE(chooser.Requests()[0].filter, QString("ﾃｷｽﾄﾌｧｲﾙ(*.txt)"));
        }
        QFile file(Path("report.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), expected);

        // Cancelled: nothing written, nothing said.
        ScriptedMessages box;
        {
            ScriptedChoosers chooser;
            m_app->Router().Execute(ID_FILE_SAVE_TEXT);
        }
        QVERIFY(box.Shown().empty());
    }
    void aFileThatCannotBeWrittenIsReported() {
        g_arrReportLines = Lines({"a"});
        {
            ScriptedMessages box;
            ScriptedChoosers chooser({Path("no/such/folder/r.txt")});
            m_app->Router().Execute(ID_FILE_SAVE_TEXT);
            QCOMPARE(box.Texts(), QStringList{Path("no/such/folder/r.txt") + " に書き込めませんでした。"});
            QVERIFY(!QFile::exists(Path("no/such/folder/r.txt")));
        }
        // A read-only file stays as it was.
        QFile old(Path("kept.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // Without write permission the export must refuse and leave the content alone. Read
        // permission stays, since the test opens the file again.
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        {
            ScriptedMessages box;
            ScriptedChoosers chooser({Path("kept.txt")});
            m_app->Router().Execute(ID_FILE_SAVE_TEXT);
            QCOMPARE(box.Texts(), QStringList{Path("kept.txt") + " に書き込めませんでした。"});
        }
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        // Looks for temporary files left behind by the failed saves. The pattern is matched from
        // the start of the name, so "first.kel" does not count, and QDir::Hidden is needed to list
        // names with a leading dot.
        QCOMPARE(QDir(m_dir.path()).entryList({".kel*"}, QDir::Files | QDir::Hidden), QStringList{});
    }
    void anExportThroughALinkKeepsTheLink() {
        g_arrReportLines = Lines({"a"});
        // The relative target is resolved from the folder of the link, and real.txt does not exist
        // yet, so the export has to create it through the link.
        QVERIFY(QFile::link("real.txt", Path("link.txt")));
        ScriptedMessages box;
        ScriptedChoosers chooser({Path("link.txt")});
        m_app->Router().Execute(ID_FILE_SAVE_TEXT);
        QVERIFY(box.Shown().empty());
        // A save that renames a finished temporary file over the chosen path would replace the
        // link itself with a plain file.
        QVERIFY(QFileInfo(Path("link.txt")).isSymLink());
        QFile real(Path("real.txt"));
        QVERIFY(real.open(QIODevice::ReadOnly));
        QCOMPARE(real.readAll(), QByteArray("a\r\n"));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // On Unix the QApplication constructor sets the C locale from the environment, so the numeric
    // locale has to be set after it.
    kel::InitNumericLocale();
    TextViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "textview_qtest.moc"
