/*
 * Runs a view's print and preview jobs on the shared printer. Both commands start from a fresh
 * CPrintInfo, let the view prepare, which is where DoPreparePrinting may ask for a page range, and
 * then call begin, the page loop and end in that order. The CPrintInfo carries the page limits,
 * the chosen range and the current page between view and job. Two replaceable hooks stand in for
 * the print dialog and the preview window.
 */
#include "platform/qt/PrintJob.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "platform/qt/MessageBox.h"
#include "platform/qt/Printer.h"

namespace kel {
namespace {

PrintDialogHook& DialogHook() {
    static PrintDialogHook hook;
    return hook;
}

PreviewHook& PreviewStandIn() {
    static PreviewHook hook;
    return hook;
}

bool Offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// Pages from..to of the view on one printer; false when the printer could not start.
bool PrintPages(PrintableView& view, CPrintInfo& info, QPrinter& printer, int from, int to) {
    // An empty range counts as success and never starts the painter, so no blank job is sent and
    // no message appears.
    if (from > to) return true;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The preview may paint on a printer other than the job's, so the view sees the one in use
    // while its pages are drawn and the former pointer is put back afterwards.
    QPrinter* previous = info.m_pPrinter;
    info.m_pPrinter = &printer;
    info.m_rectDraw = QRect(0, 0, printer.width(), printer.height());
    for (int page = from; page <= to; ++page) {
        // Starting the painter already opens the first sheet: pages 3 to 5 need two calls, before
        // 4 and before 5.
        if (page > from) printer.newPage();
        info.m_nCurPage = page;
        painter.save();
        view.OnPrint(painter, info);
        painter.restore();
    }
    painter.end();
    info.m_pPrinter = previous;
    return true;
}

// A job on the shared printer; the print range of an earlier job does not carry over.
CPrintInfo NewJob(bool preview, bool direct) {
    CPrintInfo info;
    info.m_bPreview = preview;
    info.m_bDirect = direct;
    info.m_pPrinter = &SharedPrinter();
    info.m_pPrinter->setPrintRange(QPrinter::AllPages);
    return info;
}

}  // namespace

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook) {
    PrintDialogHook old = std::move(DialogHook());
    DialogHook() = std::move(hook);
    return old;
}

PreviewHook SetPreviewHook(PreviewHook hook) {
    PreviewHook old = std::move(PreviewStandIn());
    PreviewStandIn() = std::move(hook);
    return old;
}

bool DoPreparePrinting(QWidget* parent, CPrintInfo& info) {
    if (info.m_bPreview || info.m_bDirect) return true;
    if (DialogHook()) return DialogHook()(info);
    // Nobody can answer a modal dialog on the offscreen platform.
    if (Offscreen()) return false;
    QPrintDialog dlg(info.m_pPrinter, parent);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The upper limit is kept from falling below the lower one: a view with 0 pages offers 1 to 1
    // here, and FilePrint then finds the empty range 1 to 0.
    dlg.setMinMax(info.m_nMinPage, std::max(info.m_nMinPage, info.m_nMaxPage));
    if (dlg.exec() != QDialog::Accepted) return false;
    if (info.m_pPrinter->printRange() == QPrinter::PageRange) {
        info.m_nFromPage = info.m_pPrinter->fromPage();
        info.m_nToPage = info.m_pPrinter->toPage();
    }
    return true;
}

void FilePrint(PrintableView& view, bool direct) {
    CPrintInfo info = NewJob(false, direct);
    if (!view.OnPreparePrinting(info)) return;
    view.OnBeginPrinting(info);
    // The chosen range is cut to the view's pages: 2 to 9 of a 4-page view prints 2 to 4, and the
    // untouched 1 to 0xFFFF prints them all.
    int from = std::max(info.m_nFromPage, info.m_nMinPage);
    int to = std::min(info.m_nToPage, info.m_nMaxPage);
    if (!PrintPages(view, info, *info.m_pPrinter, from, to))
        ShowMessage(QStringLiteral("印刷を開始できませんでした。"), MsgButtons::ok, MsgIcon::warning,
                    view.PrintParent());
    view.OnEndPrinting(info);
}

void FilePrintPreview(PrintableView& view) {
    CPrintInfo info = NewJob(true, false);
    if (!view.OnPreparePrinting(info)) return;
    view.OnBeginPrinting(info);
    // The preview may call this repeatedly, and each call draws the full page range, not the
    // from/to choice. It refers to locals, so it must not be called after this function returns.
    auto paint = [&view, &info](QPrinter& printer) {
        PrintPages(view, info, printer, info.m_nMinPage, info.m_nMaxPage);
    };
    if (PreviewStandIn()) {
        PreviewStandIn()(paint);
    } else if (!Offscreen()) {
        QPrintPreviewDialog dlg(info.m_pPrinter, view.PrintParent());
        QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested,
                         [&paint](QPrinter* printer) { paint(*printer); });
        dlg.exec();
    }
    view.OnEndPrinting(info);
}

}  // namespace kel
