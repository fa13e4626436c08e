#include <QFocusEvent>

#include "app/MainFrame.h"
#include "editor/KelView.h"

void CKelView::RefreshCaseBar() { viewport()->update(); }

void CKelView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The load-case and range controls act on this view.
    if (CDialogBar* bar = FindDialogBar(this)) bar->EnableControls(true);
}
