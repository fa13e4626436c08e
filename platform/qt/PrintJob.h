// The print, direct-print and preview commands of a view, on the shared printer: the view
// prepares (sets its page count), prints one page at a time and ends; the job owns the
// dialogs, the painter and the page loop.
#pragma once

#include <QRect>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace kel {

struct CPrintInfo {
    QPrinter* m_pPrinter = nullptr;
    bool m_bPreview = false;
    bool m_bDirect = false;  // no print dialog
    int m_nMinPage = 1;
    int m_nMaxPage = 0xFFFF;
    // The pages the user chose (all by default); set by the print dialog.
    int m_nFromPage = 1;
    int m_nToPage = 0xFFFF;
    int m_nCurPage = 1;
    // The printable area of the page in device pixels, origin at its top left.
    QRect m_rectDraw;

    void SetMaxPage(int n) { m_nMaxPage = n; }
    int GetMaxPage() const { return m_nMaxPage; }
};

class PrintableView {
public:
    virtual ~PrintableView() = default;
    // Sets the page count, then calls DoPreparePrinting; false ends the job before it began.
    virtual bool OnPreparePrinting(CPrintInfo& info) = 0;
    virtual void OnBeginPrinting(CPrintInfo&) {}
    virtual void OnPrint(QPainter& painter, CPrintInfo& info) = 0;
    // After the last page, or when the preview closes; not after a failed preparation.
    virtual void OnEndPrinting(CPrintInfo&) {}
    // The window the print dialogs belong to.
    virtual QWidget* PrintParent() = 0;
};

// The print dialog, unless the job is direct or a preview; false when it was cancelled.
bool DoPreparePrinting(QWidget* parent, CPrintInfo& info);

// File > Print (direct: without the dialog) and File > Print Preview for the view.
void FilePrint(PrintableView& view, bool direct);
void FilePrintPreview(PrintableView& view);

// Test hooks. The dialog hook answers the print dialog (true prints) and may set the range;
// the preview hook stands in for the preview window and calls paint with any printer it
// likes, as often as it likes.
using PrintDialogHook = std::function<bool(CPrintInfo&)>;
using PreviewHook = std::function<void(const std::function<void(QPrinter&)>& paint)>;
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);
PreviewHook SetPreviewHook(PreviewHook hook);

}  // namespace kel
