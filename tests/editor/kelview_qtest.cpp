/*
 * Checks the drawing view inside a running application and, separately, the canvas that drawing
 * goes through. The view tests change scale, scroll position, switches or model, then read back
 * scroll values, render counts and pixels grabbed from the viewport; those for printing turn the
 * PDF written into an image and look for the green axes. The canvas tests need no window: most
 * paint into a 300 x 300 image through a transform they set first and compare pixels or the
 * rectangle the ink fills. The view tests work on a global model, so globals and settings are
 * reset before each of them. Both classes run in turn from main(), which merges their results.
 */
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "../common/PdfTools.h"
#include "../common/ModelFixture.h"
#include "../common/TempHome.h"
#include "ViewEvents.h"
#include "app/KelApp.h"
#include "app/KelDoc.h"
#include "app/KelTextView.h"
#include "app/MainFrame.h"
#include "editor/KelView.h"
#include "editor/QtCanvas.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/qt/Colour.h"
#include "platform/qt/CommandIds.h"
#include "platform/qt/PrintJob.h"
#include "platform/qt/QtText.h"

using namespace kel;

// Static, so it exists before main() creates the application or a test touches the settings.
static kel::test::TempHome g_home;

namespace {

// Green must lead red and blue by more than 40, which rules out white, black and grey but still
// admits the softened edge of a line.
bool IsGreen(QColor c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; }

// Rows of the image in which most pixels of the middle half are green: the horizontal axis.
QList<int> GreenRows(const QImage& img) {
    // More than a quarter of the width has to be green, that is over half of the pixels looked at.
    // On a page 2100 wide, x runs from 525 to 1574 and a row needs more than 525 green ones; a
    // vertical axis adds only its own few pixels per row and so never makes one count.
    QList<int> rows;
    for (int y = 0; y < img.height(); ++y) {
        int n = 0;
        for (int x = img.width() / 4; x < img.width() * 3 / 4; ++x) n += IsGreen(img.pixelColor(x, y));
        if (n > img.width() / 4) rows << y;
    }
    return rows;
}

// The same for columns: the vertical axis.
QList<int> GreenColumns(const QImage& img) {
    // Turning the image lets the row search serve for columns; the row numbers found are the
    // column numbers of the original image.
    QTransform quarter;
    quarter.rotate(90);  // column x becomes row x
    return GreenRows(img.transformed(quarter));
}

// Positions on a rendered page are rounded, so a match within the tolerance is enough.
bool ContainsNear(const QList<int>& values, int v, int tolerance) {
    for (int x : values)
        if (std::abs(x - v) <= tolerance) return true;
    return false;
}

}  // namespace

// Tests of the view within the whole application. Each test function gets a new CKelApp, so the
// accessors below fetch frame, view and document afresh and no pointer to them may be kept from
// one test to the next.
class KelViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CKelApp> m_app;
    // Lives as long as the test object, unlike the application, and removes the printed files with
    // it.
    QTemporaryDir m_dir;

    CMainFrame* Frame() { return static_cast<CMainFrame*>(m_app->MainWindow()); }
    CKelView* View() { return Frame()->KelView(); }
    CKelDoc* Doc() { return m_app->Document(); }
    QString Path(const QString& name) { return m_dir.path() + "/" + name; }
    QScrollBar* VBar() { return View()->verticalScrollBar(); }
    QScrollBar* HBar() { return View()->horizontalScrollBar(); }

    void Show() { test::ShowFrame(Frame()); }
    // Sent straight to the viewport, so the place of the real pointer does not matter; the events
    // it causes are handled before returning.
    void MoveMouse(QPoint at) {
        test::SendMouse(View()->viewport(), QEvent::MouseMove, at);
        QApplication::processEvents();
    }
    // Prints the drawing into the file with the given command; the page count.
    int PrintTo(const QString& file, int command) {
        // Any older file is deleted first, so a file found afterwards was written by this command.
        // No file counts as 0 pages, which is how a cancelled job is recognised.
        test::UsePdfPrinter(file);
        QFile::remove(file);
        m_app->Router().Execute(command);
        return QFile::exists(file) ? test::PdfPageCount(file) : 0;
    }

private slots:
    void init() {
        // Settings and globals are cleared before the application is built, so that it cannot
        // start with what an earlier test left behind.
        QSettings("Ovik", "Kelmora").clear();
        ResetGlobals();
        m_app = std::make_unique<CKelApp>();
        QVERIFY(m_app->InitInstance({}));
        // Pane 0 is the drawing; the printing commands go to the active pane.
        Frame()->SetActivePane(0);
    }
    void cleanup() { m_app.reset(); }

    void aNewDocumentShowsItsScaleAndTheSheetBottom() {
        QCOMPARE(View()->m_nMode, kIdleMode);
        QCOMPARE(View()->GetScale(), 100);
        // Logical units are tenths of a millimetre on paper: a sheet of 297 x 210 mm.
        QCOMPARE(View()->TotalSize(), (CSize{2970, 2100}));
        Show();
        MoveMouse(QPoint(100, 100));
        QCOMPARE(Frame()->StatusPane(3)->text(), QString("1/100"));
        // The bottom-left of the sheet, whatever size the viewport got when it was shown.
        QCOMPARE(VBar()->value(), VBar()->maximum());
        QVERIFY(VBar()->maximum() > 0);
        QCOMPARE(HBar()->value(), 0);
        // The sheet's bottom edge at the viewport's; the world origin 2000 mm right of and
        // above that corner, 20 mm on paper.
        const double k = 96.0 / 254.0;
        // A screen pixel is 1/96 inch and an inch has 254 logical units, hence the factor k.
        // Logical y grows upwards from the sheet's top, so the bottom edge lies at -2100.
        QVERIFY(std::abs(View()->DeviceFromLogical({0, -2100}).y() - View()->viewport()->height()) <= 1);
        QPoint origin = View()->deviceFromWorld(0, 0);
        // 2000 mm at 1/100 are 20 mm on paper, 200 units, and 200 * 96 / 254 rounds to pixel 76.
        // Downwards it is 2100 - 200 = 1900 units from the top, less what is scrolled away.
        QCOMPARE(origin.x(), qRound(200 * k));
        QCOMPARE(origin.y(), qRound(1900 * k - VBar()->value()));
        QPointF back = View()->worldFromDevice(origin);
        // One unit of 0.1 mm on paper is 10 mm in the world at 1/100.
        QVERIFY(std::abs(back.x()) <= 10 && std::abs(back.y()) <= 10);  // one logical unit
        QPointF far = View()->worldFromDevice(QPoint(400, 10));
        // From pixel to world and back must be exact: a pixel is about 2.6 units wide, so rounding
        // to whole units cannot lead to a neighbour.
        QCOMPARE(View()->deviceFromWorld(far.x(), far.y()), QPoint(400, 10));
        // The axes are there: a green row and column through the origin.
        QImage img = View()->viewport()->grab().toImage();
        QVERIFY(GreenRows(img).contains(origin.y()));
        QVERIFY(GreenColumns(img).contains(origin.x()));
        // A smaller window still shows the bottom, at the same horizontal place.
        HBar()->setValue(HBar()->maximum() / 2);
        const int h = HBar()->value();
        Frame()->resize(800, 600);
        QApplication::processEvents();
        QCOMPARE(VBar()->value(), VBar()->maximum());
        QCOMPARE(HBar()->value(), h);
    }
    void hintZeroRestoresTheModelScaleAndHintOneKeepsTheView() {
        Show();
        // Scale and scroll position are moved away from their defaults, so that keeping and
        // restoring give different results. The scroll ranges are worked out anew by the second
        // call, which therefore comes before the bars are set.
        View()->SetScale(35);
        View()->SetSheetScrollSizes(false);
        VBar()->setValue(VBar()->maximum() / 3);
        HBar()->setValue(HBar()->maximum() / 2);
        const int v = VBar()->value(), h = HBar()->value();
        // New results leave scale and both scroll positions as the user has them.
        Doc()->UpdateAllViews(nullptr, CKelView::hintResults);
        QCOMPARE(View()->GetScale(), 35);
        QCOMPARE(VBar()->value(), v);
        QCOMPARE(HBar()->value(), h);
        // A reset takes the scale from the model, still 100, and goes back to the bottom-left
        // corner.
        Doc()->UpdateAllViews(nullptr, CKelView::hintReset);
        QCOMPARE(View()->GetScale(), 100);
        QCOMPARE(VBar()->value(), VBar()->maximum());
        QCOMPARE(HBar()->value(), 0);
        // The model's scale is clamped for the sheet it has.
        struct Case {
            int scale;
            CSize sheet;
            int shown;
        };
        // The smallest scale shown grows with the sheet: 15 for 42000 x 29700, 10 for 29700 x
        // 21000, 5 for 1000 x 1000. The 17 of the last case is above its limit of 15 and is shown
        // unchanged.
        const Case cases[] = {{5, {42000, 29700}, 15}, {5, {29700, 21000}, 10}, {2, {1000, 1000}, 5},
                              {17, {42000, 29700}, 17}};
        for (const Case& c : cases) {
            g_pControl->m_nScale = c.scale;
            g_pControl->m_sizeArea = c.sheet;
            Doc()->UpdateAllViews(nullptr, CKelView::hintReset);
            QCOMPARE(View()->GetScale(), c.shown);
            // The limit applies to the view only; the value in the model must not be overwritten.
            QCOMPARE(g_pControl->m_nScale, c.scale);
        }
        // A sheet smaller than the viewport starts at its top-left.
        g_pControl->m_nScale = 100;
        // 100 x 50 mm, about 378 x 189 pixels: it fits into the viewport, so there is nothing to
        // scroll.
        g_pControl->m_sizeArea = {10000, 5000};
        Doc()->UpdateAllViews(nullptr, CKelView::hintReset);
        QCOMPARE(VBar()->maximum(), 0);
        QCOMPARE(View()->ScrollPosition().y, 0.0);
    }
    void theDisplaySwitchesAreCopiedAndClearedByIndex() {
        // Every switch gets a value of its own, index + 1, so that two exchanged or a skipped one
        // would be noticed. The named members checked next then tell their index: 23 means index
        // 22.
        for (int i = 0; i < CKelDoc::kSwitchCount; ++i) Doc()->Switch(i) = static_cast<unsigned char>(i + 1);
        QCOMPARE(int(Doc()->m_byFigure), 1);
        QCOMPARE(int(Doc()->m_bShowCoord), 23);
        QCOMPARE(int(Doc()->m_byNumbers), 24);
        QCOMPARE(int(Doc()->m_bSubLine), 27);
        View()->CopyDisplaySwitches(*Doc());
        for (int i = 0; i < kViewSwitchCount; ++i) QCOMPARE(int(View()->m_bySwitch[i]), i + 1);
        View()->ClearDisplaySwitches();
        // Clearing stops below kSwNumbers: the number bits at index 23 keep their 24.
        for (int i = 0; i < kSwNumbers; ++i) QCOMPARE(int(View()->m_bySwitch[i]), 0);
        QCOMPARE(int(View()->m_bySwitch[kSwNumbers]), 24);
        // The document keeps its own.
        QCOMPARE(int(Doc()->m_bDirMark), 2);
        // This index lies beyond the cleared range, so its value is still there.
        QCOMPARE(View()->DrawSettings().switches[kSwSubLine], 27);
        // The valid indices are 0 to 26; the one after the last must throw instead of reaching
        // past the switches.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Doc()->Switch(27));
    }
    void theOverlayIsDrawnOverTheFrameUntilCleared() {
        Show();
        // Between two grid dots of the new sheet (every 100 units from its lower-left corner).
        const QPoint at = View()->DeviceFromLogical({650, -1000});
        CKelView::OverlayStyle xorGrey;
        xorGrey.pen = Pen{PenStyle::solid, 1, 0x808080};
        xorGrey.rop = RasterOp::xorPen;
        // Right across the sheet at the height of the test point, so that the line is sure to pass
        // through it.
        View()->DrawScreenLine({0, -1000}, {2970, -1000}, xorGrey);
        QImage img = View()->viewport()->grab().toImage();
        // Grey XOR the white sheet.
        QCOMPARE(img.pixelColor(at).rgb() & 0xFFFFFF, QColor(0x7F, 0x7F, 0x7F).rgb() & 0xFFFFFF);
        // The white comes back without redrawing the drawing, because the overlay never becomes
        // part of the kept frame.
        View()->ClearOverlay();
        img = View()->viewport()->grab().toImage();
        QCOMPARE(img.pixelColor(at), QColor(Qt::white));
        // The auxiliary preview runs over the whole sheet.
        View()->DrawAuxPreview(600, 0, 20, xorGrey);
        QCOMPARE(View()->OverlayCount(), 1);
        img = View()->viewport()->grab().toImage();
        QVERIFY(img.pixelColor(View()->DeviceFromLogical({600, -2000})) != QColor(Qt::white));
    }
    void theFrameIsDrawnAgainOnlyWhenWhatItShowsChanges() {
        // The model is built directly, without the view's editing functions. The length can only
        // be calculated once both joints are set.
        CKelJoint* a = test::AddFullJoint(*g_pControl, 1, 0, 0);
        CKelJoint* b = test::AddFullJoint(*g_pControl, 2, 6000, 0);
        CKelElement* e = g_pControl->m_listElements.Emplace();
        e->SetJoint(0, a);
        e->SetJoint(1, b);
        e->CalcLength();
        Show();
        // repaint() paints at once, without waiting for the event loop. An unchanged count
        // afterwards means that the paint was served from the kept frame.
        auto repaint = [&] {
            View()->viewport()->repaint();
            return View()->FrameRenderCount();
        };
        // Tells whether the pixel at a world position has the document's first colour, in which an
        // unselected member is drawn.
        auto frameColourAt = [&](double x, double y) {
            const QImage img = View()->viewport()->grab().toImage();
            return img.pixelColor(View()->deviceFromWorld(x, y)) == ToQColor(Doc()->m_crColour[0]);
        };
        QVERIFY(frameColourAt(3000, 0));  // the member
        int n = repaint();
        // Mouse moves and the overlay are drawn over the kept frame.
        MoveMouse(QPoint(100, 100));
        QCOMPARE(repaint(), n);
        View()->DrawScreenLine({0, -1000}, {2970, -1000}, CKelView::OverlayStyle{});
        QCOMPARE(repaint(), n);
        View()->ClearOverlay();
        QCOMPARE(repaint(), n);
        // The one call of the editing code.
        e->SetSelected(1);
        View()->InvalidateFrame();
        QCOMPARE(repaint(), ++n);
        QVERIFY(!frameColourAt(3000, 0));
        QCOMPARE(repaint(), n);
        // What the frame depends on and the view can see, without that call.
        const struct {
            // The text names the change in the failure message. The changes act on what the view
            // can find out by itself, so none of them calls InvalidateFrame.
            const char* what;
            std::function<void()> change;
        } changes[] = {
            {"a switch of the view's copy", [&] { View()->m_bySwitch[kSwNumbers] ^= 1; }},
            {"a switch of the document", [&] { Doc()->m_bGrid ^= 1; }},
            {"a colour", [&] { Doc()->m_crColour[17] = 0x00FF00; }},
            {"a font", [&] { Doc()->m_lfNumber.lfHeight -= 1; }},
            {"the case shown", [&] { View()->m_nCaseIndex = 1; }},
            {"the calculation status", [&] { g_pControl->m_nCalcStatus = 1; }},
            {"the frame name", [&] { g_pControl->m_strFrameName = "Y1"; }},
            {"the name of the case shown",
             [&] { g_pControl->m_listCases.GetAt(1)->m_strSymbol.assign(1, 'Q'); }},
            {"a joint more", [&] { test::AddFullJoint(*g_pControl, 3, 0, 3000); }},
            {"the scale", [&] {
                 // The pair belongs together: a new scale also needs new scroll ranges.
                 View()->SetScale(50);
                 View()->SetSheetScrollSizes(false);
             }},
            {"the scroll position", [&] { HBar()->setValue(HBar()->value() + 10); }},
            {"the viewport's size", [&] { Frame()->resize(880, 690); }},
            {"a document update", [&] { Doc()->UpdateAllViews(nullptr, CKelView::hintResults); }},
        };
        // The changes add up, none is taken back. Each must lead to at least one more rendering,
        // since handling the events may already have painted, and a second paint right after it to
        // none.
        for (const auto& c : changes) {
            c.change();
            QApplication::processEvents();
            QVERIFY2(repaint() > n, c.what);
            n = View()->FrameRenderCount();
            QVERIFY2(repaint() == n, c.what);
        }
        // Still selected, in the new selection colour, along the member's row.
        const QImage img = View()->viewport()->grab().toImage();
        const QPoint from = View()->deviceFromWorld(0, 0), to = View()->deviceFromWorld(6000, 0);
        // At 1/50 the 6000 mm are 1200 units, about 454 pixels, of which more than half must be
        // green. The scrolling may have pushed an end out of the image, hence the limits on x.
        int green = 0;
        for (int x = std::max(0, from.x()); x <= std::min(img.width() - 1, to.x()); ++x)
            green += img.pixelColor(x, from.y()) == QColor(0, 255, 0);
        QVERIFY2(green > (to.x() - from.x()) / 2, qPrintable(QString::number(green)));
    }
    void printingGivesOnePageWithTheDrawingAndLeavesTheModel() {
        // Kept for comparison: whatever a job does to the origin while painting, it has to put
        // back.
        const CSize origin = g_pControl->m_sizeOrigin;
        QCOMPARE(PrintTo(Path("out.pdf"), ID_FILE_PRINT_DIRECT), 1);
        QCOMPARE(g_pControl->m_sizeOrigin, origin);
        // The flag is set only while a job paints; the preview test sees it as 1 from inside.
        QCOMPARE(g_bPrinting, 0);
        // Ten pixels per millimetre: the axes at the scale shown, from the page's top-left.
        QImage page = test::RenderPdfPage(Path("out.pdf"), 1, 254);
        QVERIFY(!page.isNull());
        // At 254 dots per inch a pixel is 0.1 mm, so an upright A4 page has 2100 x 2970 of them,
        // give or take one for rounding.
        QVERIFY(std::abs(page.width() - 2100) <= 1 && std::abs(page.height() - 2970) <= 1);
        QVERIFY(test::DarkPixels(page) > 2000);
        QList<int> rows = GreenRows(page);
        // The axis lies 20 mm above the lower edge of a sheet 210 mm high, so 190 mm below the
        // page's top: row 1900. The vertical one is 20 mm from the left, column 200.
        QVERIFY2(ContainsNear(rows, 1900, 2), qPrintable(QString::number(rows.value(0))));
        QVERIFY(ContainsNear(GreenColumns(page), 200, 2));

        // A sheet taller than the page is moved up until its bottom meets the page's.
        g_pControl->m_sizeArea = {29700, 50000};
        Doc()->UpdateAllViews(nullptr, CKelView::hintReset);
        QCOMPARE(PrintTo(Path("tall.pdf"), ID_FILE_PRINT_DIRECT), 1);
        QCOMPARE(g_pControl->m_sizeOrigin, origin);
        rows = GreenRows(test::RenderPdfPage(Path("tall.pdf"), 1, 254));
        QVERIFY2(ContainsNear(rows, 2770, 2), qPrintable(QString::number(rows.value(0))));
    }
    void previewAndACancelledJobLeaveTheModelAsItWas() {
        const CSize origin = g_pControl->m_sizeOrigin;
        g_pControl->m_sizeArea = {29700, 50000};
        Doc()->UpdateAllViews(nullptr, CKelView::hintReset);
        int painted = 0;
        // Neither 0 nor 1, so that a hook that never ran cannot pass for a result.
        int printingDuring = -1;
        // Takes the place of the preview window and paints twice, as a preview may do. A shift of
        // the origin that was not undone would show after the first pass and add up in the second.
        PreviewHook old = SetPreviewHook([&](const std::function<void(QPrinter&)>& paint) {
            for (int i = 0; i < 2; ++i) {
                QPrinter& p = test::UsePdfPrinter(Path(QString("preview%1.pdf").arg(i)));
                paint(p);
                ++painted;
                printingDuring = g_bPrinting;
                QCOMPARE(g_pControl->m_sizeOrigin, origin);
            }
        });
        m_app->Router().Execute(ID_FILE_PRINT_PREVIEW);
        // The hook is global and captures locals of this test by reference, so the old one has to
        // return before they go out of scope.
        SetPreviewHook(old);
        QCOMPARE(painted, 2);
        QCOMPARE(printingDuring, 1);
        QCOMPARE(test::PdfPageCount(Path("preview1.pdf")), 1);
        QCOMPARE(g_pControl->m_sizeOrigin, origin);
        QCOMPARE(g_bPrinting, 0);

        // The print dialog cancelled: nothing printed, nothing changed.
        int pages = 0;
        // Returning false stands for the cancel button. The page count is read first, since the
        // job must have set it before the dialog opens.
        PrintDialogHook oldDialog = SetPrintDialogHook([&](CPrintInfo& info) {
            pages = info.GetMaxPage();
            return false;
        });
        QCOMPARE(PrintTo(Path("cancelled.pdf"), ID_FILE_PRINT), 0);
        SetPrintDialogHook(oldDialog);
        QCOMPARE(pages, 1);  // the drawing is one page
        QCOMPARE(g_pControl->m_sizeOrigin, origin);
        QCOMPARE(g_bPrinting, 0);
    }
    void theReportPaneKeepsItsOwnPrinting() {
        // Printing reaches the pane that is active.
        Frame()->SetActivePane(1);
        // The cast brings both sides to the same pointer type; a view can have several base
        // classes, and the pointer to this one need not equal the pointer to the view.
        QCOMPARE(m_app->Router().Target(CommandRouter::pane),
                 static_cast<CommandTarget*>(Frame()->TextView()));
        Frame()->SetActivePane(0);
        QCOMPARE(m_app->Router().Target(CommandRouter::pane), static_cast<CommandTarget*>(View()));
        QVERIFY(m_app->Router().Query(ID_FILE_PRINT_PREVIEW).m_enabled);
    }
};

// Tests of the canvas alone, drawing into images and one PDF. All functions share one object with
// its transform, and there is no init() here, so each sets the device scale itself before using
// m_t.
class QtCanvasTest : public QObject {
    Q_OBJECT

    CKelControl m_model;
    // Built on the address of m_model, which is declared before it and so is constructed earlier
    // and destroyed later.
    CViewTransform m_t{&m_model};
    QtFontMeasurer m_measurer;

    // A format without transparency, so pixels can be compared as plain colours.
    QImage White() {
        QImage img(300, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    }

private slots:
    // Written into the image's pixels, and through the painter (a clip turns that on).
    void rasterOperationsOnBothPaths_data() {
        // Qt Test runs the function of the same name once for each row, here once per drawing
        // path; the results expected are the same for both.
        QTest::addColumn<bool>("painter");
        QTest::newRow("pixels") << false;
        QTest::newRow("painter") << true;
    }
    void rasterOperationsOnBothPaths() {
        QFETCH(bool, painter);
        // Logical y points up and device y down, so a point (150, -100) is found at pixel (150,
        // 100).
        m_t.SetDevice(1, 1, 0, 0);  // one pixel per unit, the device's top-left at (0, 0)
        QImage img = White();
        {
            // The scope ends the painter before the pixels are read.
            QPainter p(&img);
            // Clipping to the whole image cuts nothing off; it is there only to switch the path.
            if (painter) p.setClipRect(img.rect());
            QtCanvas dc(p, m_t, m_measurer, QtCanvas::Target::screen);
            // Colours are written 0xBBGGRR, with red in the lowest byte.
            dc.SelectPen(Pen{PenStyle::solid, 1, 0x0000FF});  // red
            dc.Line({10, -100}, {290, -100});
            // maskPen combines pen and ground with AND: green on white stays green, green on the
            // red line becomes black.
            dc.SetRasterOp(RasterOp::maskPen);
            dc.SelectPen(Pen{PenStyle::solid, 1, 0x00FF00});  // green
            dc.Line({150, -10}, {150, -290});
            dc.SetRasterOp(RasterOp::xorPen);
            dc.SelectPen(Pen{PenStyle::solid, 1, 0x808080});
            dc.ScreenLine({200, -10}, {200, -290});
            dc.SetRasterOp(RasterOp::maskPen);
            dc.Pixel({20, -20}, 0x0000FF);  // a set pixel takes no raster operation
        }
        QCOMPARE(img.pixelColor(150, 100), QColor(0, 0, 0));  // red AND green
        QCOMPARE(img.pixelColor(150, 50), QColor(0, 255, 0));
        QCOMPARE(img.pixelColor(50, 100), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(10, 100), QColor(255, 0, 0));  // both ends drawn
        QCOMPARE(img.pixelColor(290, 100), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(200, 50), QColor(0x7F, 0x7F, 0x7F));  // grey XOR white
        QCOMPARE(img.pixelColor(200, 100), QColor(0x7F, 0x80, 0x80));  // grey XOR red
        QCOMPARE(img.pixelColor(20, 20), QColor(255, 0, 0));
    }
    // The same two drawing paths are wanted here, so the rows are borrowed.
    void smallCirclesAreFilledDiscs_data() { rasterOperationsOnBothPaths_data(); }
    void smallCirclesAreFilledDiscs() {
        QFETCH(bool, painter);
        m_t.SetDevice(1, 1, 0, 0);
        QImage img = White();
        {
            QPainter p(&img);
            if (painter) p.setClipRect(img.rect());
            QtCanvas dc(p, m_t, m_measurer, QtCanvas::Target::screen);
            dc.SelectPen(Pen{PenStyle::solid, 1, 0xFF0000});  // blue
            dc.SelectBrush(Brush::black);
            // The box gives a centre at (100, -100) and a radius of 5. The second circle has
            // radius 20 around (200, -100) and must leave its inside untouched.
            dc.Circle({95, -95, 105, -105});
            dc.SelectBrush(Brush::hollow);
            dc.Circle({180, -80, 220, -120});
        }
        QCOMPARE(img.pixelColor(100, 100), QColor(0, 0, 0));  // the inside
        QCOMPARE(img.pixelColor(100, 95), QColor(0, 0, 255));  // the outline, top and left
        QCOMPARE(img.pixelColor(95, 100), QColor(0, 0, 255));
        QCOMPARE(img.pixelColor(95, 95), QColor(Qt::white));  // the corners stay
        QCOMPARE(img.pixelColor(200, 100), QColor(Qt::white));  // hollow
        QCOMPARE(img.pixelColor(180, 100), QColor(0, 0, 255));
        QCOMPARE(img.pixelColor(200, 120), QColor(0, 0, 255));
    }
    void textHangsFromItsTopLeftCornerAndTurns() {
        m_t.SetDevice(1, 1, 0, 0);
        LogFont f;
        f.lfHeight = 40;
        // Bold, so that enough pixels fall under the darkness limit used below.
        f.lfWeight = 700;
        // Angles are in tenths of a degree. The same angle goes into the font and into the call
        // that draws the text.
        for (int esc : {0, -900, 900}) {
            QImage img = White();
            {
                QPainter p(&img);
                QtCanvas dc(p, m_t, m_measurer, QtCanvas::Target::screen);
                f.lfEscapement = esc;
                dc.SelectFont(f);
                dc.Text(150, -150, "MMM", esc, 40);
            }
            // Where the ink is, relative to the anchor (150, 150) in device pixels.
            QRect ink;
            // The rectangle starts empty and grows by each dark pixel, ending as the bounds of the
            // ink.
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
            QVERIFY2(!ink.isEmpty(), qPrintable(QString::number(esc)));
            if (esc == 0) {  // right of and below the corner
                // The cell is 40 high from pixel 150 on, so ink has to end by 190; two pixels are
                // allowed for rounding.
                QVERIFY(ink.left() >= 148 && ink.top() >= 150 && ink.bottom() <= 192);
                QVERIFY(ink.width() > 40);
            } else if (esc == -900) {  // turned 90 degrees counter-clockwise: reads upwards
                QVERIFY(ink.left() >= 150 && ink.right() <= 192 && ink.bottom() <= 152);
                QVERIFY(ink.height() > 40);
            } else {  // turned clockwise: reads downwards, left of the corner
                QVERIFY(ink.right() <= 150 && ink.left() >= 108 && ink.top() >= 148);
                QVERIFY(ink.height() > 40);
            }
        }
    }
    // Through the painter, texts without a background go to the glyphs without being laid
    // out; on white they must look exactly as the shaped ones drawn on the opaque ground.
    void numbersWithoutShapingLookTheSame() {
        // The scale of a 96 dpi screen: the text starts near pixel (113, 151) and a height of 34
        // units becomes about 13 pixels.
        m_t.SetDevice(96.0 / 254, 96.0 / 254, 0, 0);
        LogFont f;
        f.lfHeight = 34;
        // Face names and texts are passed as code page 932 bytes, not as UTF-8.
        f.SetFaceName(CP932("ＭＳ 明朝"));
        // Upright, a quarter turn and an oblique 30 degrees, each with plain characters and with
        // Japanese ones.
        for (int esc : {0, -900, -300}) {
            for (const std::string& text : {std::string("+123.45S"), std::string("1/250*"), CP932("柱材 12")}) {
                QImage img[2] = {White(), White()};
                for (int i = 0; i < 2; ++i) {
                    QPainter p(&img[i]);
                    p.setClipRect(img[i].rect());  // not into the image's pixels
                    QtCanvas dc(p, m_t, m_measurer, QtCanvas::Target::screen);
                    // Image 0 takes the opaque way, image 1 the transparent one. The white ground
                    // hides the filled cell, so only the glyphs could differ.
                    dc.SetBkMode(i == 0 ? BkMode::opaque : BkMode::transparent);
                    f.lfEscapement = esc;
                    dc.SelectFont(f);
                    dc.SetTextColour(0x800000);
                    dc.Text(300, -400, text, esc, 34);
                }
                // Two blank images would be equal as well, so some ink is demanded before
                // comparing.
                int ink = 0;
                for (int y = 0; y < 300; ++y)
                    for (int x = 0; x < 300; ++x) ink += img[0].pixel(x, y) != qRgb(255, 255, 255);
                QVERIFY2(ink > 20, qPrintable(QString::number(esc)));
                QVERIFY2(img[0] == img[1], qPrintable(QString::number(esc) + " " + QString::fromStdString(text)));
            }
        }
    }
    void theExposedPartIsAskedInLogicalUnits() {
        m_t.SetDevice(1, 1, 0, 0);
        QImage img = White();
        QPainter p(&img);
        // The last argument is the part to be repainted in device pixels: 100 to 149 both ways,
        // which is -100 to -149 in logical y.
        QtCanvas dc(p, m_t, m_measurer, QtCanvas::Target::screen, QRect(100, 100, 50, 50));
        QVERIFY(dc.Exposed({120, -120, 130, -130}));
        QVERIFY(dc.Exposed({140, -90, 160, -105}));  // reaches in from above
        QVERIFY(dc.Exposed({125, -125, 125, -125}));  // a point
        QVERIFY(!dc.Exposed({10, -10, 50, -50}));
        QVERIFY(!dc.Exposed({160, -120, 200, -130}));  // beyond the right edge
        // A printer has no exposed part: the rectangle is ignored and everything counts as
        // visible.
        QtCanvas printer(p, m_t, m_measurer, QtCanvas::Target::printer, QRect(100, 100, 50, 50));
        QVERIFY(printer.Exposed({10, -10, 50, -50}));
    }
    // Upright ASCII texts are written into the image glyph by glyph; what they look like
    // is what the painter draws.
    void textsWrittenIntoTheImageLookAsThePaintersDo_data() {
        // The background mode travels as an int and is cast back to BkMode in the test.
        QTest::addColumn<int>("bk");
        QTest::addColumn<int>("italic");
        QTest::addColumn<QString>("face");
        // Glyphs within their cells are copied, others (the italic's lean out) blended.
        QTest::newRow("opaque") << int(BkMode::opaque) << 0 << QString("ＭＳ 明朝");
        QTest::newRow("transparent") << int(BkMode::transparent) << 0 << QString("ＭＳ 明朝");
        QTest::newRow("opaque, italic") << int(BkMode::opaque) << 1 << QString("ＭＳ 明朝");
        QTest::newRow("opaque, proportional") << int(BkMode::opaque) << 0 << QString("DejaVu Sans");
    }
    void textsWrittenIntoTheImageLookAsThePaintersDo() {
        QFETCH(int, bk);
        QFETCH(int, italic);
        QFETCH(QString, face);
        m_t.SetDevice(96.0 / 254, 96.0 / 254, 0, 0);
        LogFont f;
        f.lfHeight = 34;
        f.lfItalic = std::uint8_t(italic);
        f.SetFaceName(ToCp932(face));
        QImage img[2];
        // The flag is also the index: img[0] is written directly, img[1] by the painter.
        for (bool painter : {false, true}) {
            QImage& out = img[painter];
            out = QImage(300, 300, QImage::Format_RGB32);
            // A grey ground keeps three things apart: red glyphs, the white cell behind them and
            // what was not touched.
            out.fill(QColor(128, 128, 128));
            QPainter p(&out);
            if (painter) p.setClipRect(out.rect());
            QtCanvas dc(p, m_t, m_measurer, QtCanvas::Target::screen);
            dc.SelectFont(f);
            dc.SetBkMode(BkMode(bk));
            dc.SetTextColour(0x0000FF);  // red
            dc.Text(100, -200, "No.12345 (x-y)", 0, 34);
        }
        // The bounds of all pixels that pick accepts, or an empty rectangle when there are none.
        auto ink = [](const QImage& image, auto pick) {
            QRect r;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (pick(image.pixelColor(x, y))) r |= QRect(x, y, 1, 1);
            return r;
        };
        // With a margin of 60 the pale edges of the glyphs are left out, as is any white or grey.
        auto red = [](QColor c) { return c.red() > c.green() + 60; };
        auto white = [](QColor c) { return c == QColor(Qt::white); };
        // Within a pixel of each other (two at the right: the glyphs' advances are rounded).
        auto near = [](const QRect& a, const QRect& b) {
            const bool ok = std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
                            std::abs(a.right() - b.right()) <= 2 && std::abs(a.bottom() - b.bottom()) <= 1;
            if (!ok) qWarning() << a << b;
            return ok;
        };
        const QRect direct = ink(img[0], red), drawn = ink(img[1], red);
        QVERIFY(!direct.isEmpty());
        QVERIFY(near(direct, drawn));
        // The ground: the text's cell, or none.
        const QRect ground = ink(img[0], white), painted = ink(img[1], white);
        if (BkMode(bk) == BkMode::transparent) {
            // Transparent text must not leave a single white pixel on either path.
            QVERIFY(ground.isEmpty() && painted.isEmpty());
        } else {
            QVERIFY(near(ground, painted));
            // The cell has to enclose its glyphs, not just match the painter's in size.
            QVERIFY(ground.contains(direct));
        }
        // About as much ink, as dark.
        int inkDirect = 0, inkDrawn = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                // Darkness is read from the green channel: full red adds 255, white nothing,
                // untouched grey 127. The two sums may differ by less than a tenth.
                inkDirect += 255 - img[0].pixelColor(x, y).green();
                inkDrawn += 255 - img[1].pixelColor(x, y).green();
            }
        QVERIFY2(std::abs(inkDirect - inkDrawn) < inkDrawn / 10,
                 qPrintable(QString("%1 %2").arg(inkDirect).arg(inkDrawn)));
    }
    void anOpaqueBackgroundFillsTheGapsOfStyledLines() {
        m_t.SetDevice(1, 1, 0, 0);
        for (BkMode mode : {BkMode::opaque, BkMode::transparent}) {
            QImage img(300, 300, QImage::Format_RGB32);
            // Grey again, so that a gap filled with white can be told from one left as it was.
            img.fill(QColor(128, 128, 128));
            {
                QPainter p(&img);
                QtCanvas dc(p, m_t, m_measurer, QtCanvas::Target::screen);
                dc.SetBkMode(mode);
                dc.SelectPen(Pen{PenStyle::dot, 1, 0});
                dc.Line({10, -100}, {290, -100});
            }
            int black = 0, white = 0, grey = 0;
            // Ten pixels at each end of the line are left out; the 260 between them must hold both
            // dots and gaps.
            for (int x = 20; x < 280; ++x) {
                QColor c = img.pixelColor(x, 100);
                black += c == QColor(0, 0, 0);
                white += c == QColor(255, 255, 255);
                grey += c == QColor(128, 128, 128);
            }
            QVERIFY(black > 50);
            if (mode == BkMode::opaque)
                QVERIFY(white > 50 && grey == 0);
            else
                QVERIFY(grey > 50 && white == 0);
        }
    }
    void printedTextHasItsSizeInLogicalUnits() {
        QTemporaryDir dir;
        const QString pdf = dir.path() + "/text.pdf";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Coordinates then count from the corner of the paper and not from the printable area.
        printer.setFullPage(true);
        {
            // The PDF is complete only when the painter has ended, so the scope has to close
            // before the page is rendered.
            QPainter p(&printer);
            CViewTransform t(&m_model);
            // Dots per logical unit at the printer's own resolution: 254 units make an inch, so
            // the size on paper does not depend on it.
            t.SetDevice(printer.logicalDpiX() / 254.0, printer.logicalDpiY() / 254.0, 0, 0);
            QtCanvas dc(p, t, m_measurer, QtCanvas::Target::printer);
            LogFont f;
            // A negative height is that of the characters themselves; a positive one, as in the
            // other tests, is that of the whole cell.
            f.lfHeight = -100;  // characters 10 mm high
            f.SetFaceName("IPAGothic");
            dc.SelectFont(f);
            dc.Text(200, -300, "HHHH", 0, 100);  // top-left 20 mm right of and 30 mm below the corner
        }
        // At this resolution one pixel is one logical unit, so the ink should start near (200,
        // 300). The ranges leave room for the blank space around a letter in its cell.
        QImage page = test::RenderPdfPage(pdf, 1, 254);  // ten pixels per millimetre
        QRect ink;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
        QVERIFY2(ink.left() >= 195 && ink.left() <= 215, qPrintable(QString::number(ink.left())));
        QVERIFY2(ink.top() >= 300 && ink.top() <= 340, qPrintable(QString::number(ink.top())));
        // Capitals of a 10 mm font are about 7 mm high.
        QVERIFY2(ink.height() >= 55 && ink.height() <= 85, qPrintable(QString::number(ink.height())));
    }
    void fontsMeasureTheSameAtEveryZoom() {
        LogFont f;
        f.lfHeight = 34;
        f.SetFaceName("IPAMincho");
        // The measurer is given the font only, no transform or device, so its results are in
        // logical units and cannot change with the zoom.
        FontMetrics m = m_measurer.Metrics(f);
        QVERIFY(m.height >= 33 && m.height <= 35);  // a cell height of 34 units
        QVERIFY(m.aveCharWidth > 5 && m.aveCharWidth < 34);
        // Ten digits must be wider than five average characters; the height of a text is that of
        // its font, whatever the characters.
        QVERIFY(m_measurer.Extent(f, "0123456789").cx > 5 * m.aveCharWidth);
        QCOMPARE(m_measurer.Extent(f, "12").cy, m.height);
    }
    void linesFarOffTheDeviceAreClippedNotOverflowed() {
        m_t.SetDevice(1, 1, 0, 0);
        QImage img = White();
        {
            QPainter p(&img);
            QtCanvas dc(p, m_t, m_measurer, QtCanvas::Target::screen);
            // Far beyond the range of an int, so clipping has to happen before the conversion to
            // pixels. The parts that cross the image must still be drawn, in row 150 and column
            // 150.
            dc.Line({-1e12, -150}, {1e12, -150});
            dc.Line({150, 1e300}, {150, -1e300});
            dc.SelectBrush(Brush::hollow);
            // The outline is far outside the image and hollow leaves the inside alone, so the two
            // lines must survive it.
            dc.Circle({-1e9, 1e9, 1e9, -1e9});
        }
        QCOMPARE(img.pixelColor(10, 150), QColor(0, 0, 0));
        QCOMPARE(img.pixelColor(150, 10), QColor(0, 0, 0));
    }
};

// Written out because QTEST_MAIN runs a single class and there are two here.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // After the QApplication, whose constructor adopts the locale of the environment on Unix and
    // could undo an earlier setting.
    InitNumericLocale();
    int status = 0;
    {
        // Each test object is destroyed at the end of its block, while the QApplication still
        // exists.
        KelViewTest t;
        // qExec returns 0 on success, so the combined status stays 0 only if both classes pass.
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        QtCanvasTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "kelview_qtest.moc"
