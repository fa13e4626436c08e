// The mouse and the keys: clicks in the modes, the rubber band, autoscroll, zooming and
// scrolling by key and wheel, and the drawing of members and auxiliary lines by click.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "app/KelDoc.h"
#include "dialogs/SubLineInputDlg.h"
#include "editor/KelView.h"
#include "editor/canvas/Primitives.h"
#include "editor/edit/FrameEdit.h"
#include "model/KelControl.h"
#include "platform/core/Format.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

using kel::CDrawPoint;
using kel::CPoint;
using kel::CPointD;

int g_bShiftDown = 0;

namespace {

// The rubber band's pen.
constexpr COLORREF kBandGrey = 0x808080;
// Autoscroll: the margin in which it starts and the step, logical units.
constexpr int kScrollMargin = 50;
constexpr int kScrollStep = 100;
// Zoom steps of Page Up and Page Down.
constexpr int kZoomStep = 10;
constexpr int kShiftZoomStep = 20;
// One notch of a wheel.
constexpr int kWheelNotch = 120;

bool IsSubLineMode(int mode) { return mode == 20 || mode == 21; }

}  // namespace

// --- The band ----------------------------------------------------------------------------

void CKelView::EraseBand() {
    if (m_nBandKind == 0 || m_bBandHidden) return;
    // The band is drawn over the frame at every repaint while it is not hidden; taking it
    // off is one more repaint without it.
    m_bBandHidden = 1;
    viewport()->update();
}

void CKelView::EndBand(CPoint at) {
    EraseBand();
    m_nBandKind = 0;
    m_bBandHidden = 0;
    CDrawPoint p;
    p.SetLogical(at.x, at.y);
    m_ptBandStart = m_ptBandCurrent = p;
    if (IsSubLineMode(m_nMode)) m_nMode = kel::kIdleMode;
    ClearOverlay();
    ModeChanged();
}

void CKelView::PaintBand(kel::Canvas& dc) const {
    if (m_nBandKind == 0 || m_bBandHidden) return;
    dc.SelectPen(kel::Pen{kel::PenStyle::dashDotDot, 1, kBandGrey});
    dc.SelectBrush(kel::Brush::hollow);
    dc.SetRasterOp(kel::RasterOp::xorPen);
    dc.SetBkMode(kel::BkMode::transparent);
    const CPoint a = m_ptBandStart.GetLogical();
    const CPoint b = m_ptBandCurrent.GetLogical();
    if (m_nBandKind == 2)
        kel::DrawScreenRect(dc, a, b);
    else if (IsSubLineMode(m_nMode))
        kel::DrawAuxPreview(dc, b.x, b.y, m_nMode);
    else
        kel::DrawScreenLine(dc, a, b);
}

// --- Mouse ---------------------------------------------------------------------------------

void CKelView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(at);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(at);
    event->accept();
}

void CKelView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not the base class: it would take the second press for a press.
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(at);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(at);  // two quick right clicks end the chain and then the mode
    event->accept();
}

void CKelView::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(event->position().toPoint());
    event->accept();
}

void CKelView::OnLButtonDown(QPoint point) {
    if (!viewport()->rect().contains(point) || !Model()) return;
    // The marks of the last click go; this click makes its own.
    ClearOverlay();
    CDrawPoint p;
    const CPoint l = LogicalFromDevice(point);
    p.SetLogical(l.x, l.y);
    if (m_nBandKind == 2) {
        // The click closes the rectangle: the operation below takes what lies in it.
        EraseBand();
        if (m_nMode == kel::kIdleMode) ZoomToBand();
        m_nBandKind = 0;
    }
    RunModeClick(p);
    m_ptBandStart = m_ptBandCurrent = p;
}

void CKelView::OnLButtonDblClk(QPoint point) {
    if (IsSubLineMode(m_nMode) || m_nMode == 23) return;
    CDrawPoint p;
    const CPoint l = LogicalFromDevice(point);
    p.SetLogical(l.x, l.y);
    m_ptBandStart = m_ptBandCurrent = p;
    // Drawn from the next mouse move on.
    m_nBandKind = 2;
}

void CKelView::OnMouseMove(QPoint point) {
    const CPoint l = LogicalFromDevice(point);
    double x, y;
    Transform().LogToWorld(l.x, l.y, x, y);
    SetPaneText(1, QString::fromStdString(kel::Format("X %.0f", x)));
    SetPaneText(2, QString::fromStdString(kel::Format("Y %0.0f", y)));
    ShowModePrompt();
    if (m_nBandKind == 0) return;
    CPointD position;
    if (GetAutoScrollPos(l, position)) {
        const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
        ScrollToPosition(position);
        // At the end of the sheet nothing moves; the band then simply follows.
        if (h != horizontalScrollBar()->value() || v != verticalScrollBar()->value()) {
            EraseBand();
            m_ptBandCurrent.SetLogical(l.x, l.y);
            return;
        }
    }
    m_ptBandCurrent.SetLogical(l.x, l.y);
    m_bBandHidden = 0;
    viewport()->update();
}

void CKelView::OnRButtonDown(QPoint point) {
    if (m_nBandKind == 0) {
        m_nMode = kel::kIdleMode;
        ClearOverlay();
        ModeChanged();
        return;
    }
    // A chain of members ends here; mode 23 stays, the auxiliary-line modes end.
    EndBand(LogicalFromDevice(point));
}

bool CKelView::GetAutoScrollPos(CPoint logical, CPointD& position) const {
    const CPointD pos = ScrollPosition();
    const CPoint client = ClientLogicalSize();
    const int l = kel::RoundToInt(pos.x), t = kel::RoundToInt(pos.y);
    const int r = l + client.x, b = t - client.y;
    const int x = logical.x, y = logical.y;
    bool found = false;
    if (l < x && x < l + kScrollMargin && l != 0) {
        position = {double(l) - kScrollStep, double(t)};
        found = true;
    } else if (r - kScrollMargin < x && x < r && r < m_sizeTotal.cx - 1) {
        position = {double(l) + kScrollStep, double(t)};
        found = true;
    }
    // Vertically after horizontally, in its place.
    if (b < y && y < b + kScrollMargin && b > 1 - m_sizeTotal.cy) {
        position = {double(l), double(t) - kScrollStep};
        found = true;
    } else if (t - kScrollMargin < y && y < t && t != 0) {
        position = {double(l), double(t) + kScrollStep};
        found = true;
    }
    return found;
}

void CKelView::wheelEvent(QWheelEvent* event) {
    OnMouseWheel(event->angleDelta().y());
    QAbstractScrollArea::wheelEvent(event);
}

void CKelView::OnMouseWheel(int delta) {
    EraseBand();
    // One line per whole notch, whatever the wheel reports at a time; a horizontal turn
    // (no vertical delta) adds none.
    m_nWheelRest += delta;
    while (m_nWheelRest <= -kWheelNotch) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        m_nWheelRest += kWheelNotch;
    }
    while (m_nWheelRest >= kWheelNotch) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        m_nWheelRest -= kWheelNotch;
    }
}

// --- Zoom and scroll -----------------------------------------------------------------------

CPoint CKelView::ClientLogicalSize() const {
    return {kel::RoundToInt(viewport()->width() / Transform().PixelsPerUnitX()),
            kel::RoundToInt(viewport()->height() / Transform().PixelsPerUnitY())};
}

void CKelView::ZoomToBand() {
    const CPoint a = m_ptBandStart.GetLogical();
    const CPoint b = m_ptBandCurrent.GetLogical();
    if (a.x == b.x || a.y == b.y) return;
    const CPoint client = ClientLogicalSize();
    const double fx = std::fabs(client.x / (double(b.x) - a.x));
    const double fy = std::fabs(client.y / (double(b.y) - a.y));
    double f = std::min(fx, fy);
    if (!(f > 0.0)) f = 1.0;
    // The centre, halves towards zero as integer division gives them.
    const long long cxl = (static_cast<long long>(a.x) + b.x) / 2;
    const long long cyl = (static_cast<long long>(a.y) + b.y) / 2;
    double cx, cy;
    Transform().LogToWorld(static_cast<int>(cxl), static_cast<int>(cyl), cx, cy);
    ZoomAbout(cx, cy, kel::TruncToInt(GetScale() / f + 0.5));
}

void CKelView::ZoomAbout(double cx, double cy, int scale) {
    SetScale(scale);
    SetSheetScrollSizes(true);  // clamps the scale
    const CPoint client = ClientLogicalSize();
    const CPoint tl = Transform().WorldToLog(cx - Transform().LogLenToWorld(client.x / 2),
                                             cy + Transform().LogLenToWorld(client.y / 2));
    ScrollToPosition({double(tl.x), double(tl.y)});
    InvalidateFrame();
}

void CKelView::ZoomAboutCentre(int step) {
    const CPointD pos = ScrollPosition();
    const CPoint client = ClientLogicalSize();
    double cx, cy;
    Transform().LogToWorld(kel::RoundToInt(pos.x), kel::RoundToInt(pos.y), cx, cy);
    cx += Transform().LogLenToWorld(client.x / 2);
    cy -= Transform().LogLenToWorld(client.y / 2);
    // Saturated: holding Page Down long enough must not wrap the scale round.
    ZoomAbout(cx, cy, kel::TruncToInt(double(GetScale()) + step));
}

void CKelView::ScrollByKey(int key) {
    const int d = g_bShiftDown ? 5 : 10;
    const CPoint client = ClientLogicalSize();
    CPointD pos = ScrollPosition();
    pos = {double(kel::RoundToInt(pos.x)), double(kel::RoundToInt(pos.y))};
    switch (key) {
    case Qt::Key_Left: pos.x -= client.x / d; break;
    case Qt::Key_Right: pos.x += client.x / d; break;
    case Qt::Key_Up: pos.y += client.y / d; break;
    case Qt::Key_Down: pos.y -= client.y / d; break;
    default: return;
    }
    ScrollToPosition(pos);
    viewport()->update();
    // Shift does not repeat while the arrow is held: the next arrow steps by the smaller part.
    g_bShiftDown = 0;
}

// --- Keys ----------------------------------------------------------------------------------

void CKelView::keyPressEvent(QKeyEvent* event) {
    const bool key = OnKeyDown(event->key());
    const bool character = OnChar(event->text());
    if (key || character)
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void CKelView::keyReleaseEvent(QKeyEvent* event) {
    OnKeyUp(event->key());
    QAbstractScrollArea::keyReleaseEvent(event);
}

bool CKelView::OnKeyDown(int key) {
    if (key == Qt::Key_Escape) {
        if (m_nBandKind == 0) {
            m_nMode = kel::kIdleMode;
            ClearOverlay();
            ModeChanged();
        } else {
            EndBand(m_ptBandCurrent.GetLogical());
        }
        return true;
    }
    // While a band is open the keys do nothing of the view's own.
    if (m_nBandKind != 0) return key == Qt::Key_Shift || key == Qt::Key_PageUp ||
                                     key == Qt::Key_PageDown || key == Qt::Key_Home ||
                                     key == Qt::Key_End || key == Qt::Key_Left ||
                                     key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    switch (key) {
    case Qt::Key_Shift: g_bShiftDown = 1; return true;
    case Qt::Key_PageUp: ZoomAboutCentre(-(g_bShiftDown ? kShiftZoomStep : kZoomStep)); return true;
    case Qt::Key_PageDown: ZoomAboutCentre(g_bShiftDown ? kShiftZoomStep : kZoomStep); return true;
    case Qt::Key_End:
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
        viewport()->update();
        return true;
    case Qt::Key_Home:
        if (g_bShiftDown && Model()) {
            // Back to the model's scale, the sheet's bottom in view.
            SetScale(Model()->m_nScale);
            SetSheetScrollSizes(false);
            InvalidateFrame();
        } else {
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
            viewport()->update();
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: ScrollByKey(key); return true;
    default: return false;
    }
}

void CKelView::OnKeyUp(int key) {
    if (key == Qt::Key_Shift) g_bShiftDown = 0;
}

bool CKelView::IsSubLineEntryChar(const QString& text) {
    if (text.size() != 1) return false;
    const QChar c = text[0];
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
           c == QLatin1Char('-');
}

bool CKelView::OnChar(const QString& text) {
    if (!IsSubLineMode(m_nMode) || !IsSubLineEntryChar(text)) return false;
    // The band is off and the view idle while the entry dialog is open.
    EraseBand();
    const int mode = m_nMode;
    m_nBandKind = 0;
    m_bBandHidden = 0;
    m_nMode = kel::kIdleMode;
    double value = 0.0;
    bool relative = false;
    if (RunSubLineInput(text, value, relative)) AddTypedSubLine(mode, value, relative);
    m_nMode = mode;
    m_nBandKind = 1;
    m_bBandHidden = 1;
    ModeChanged();
    return true;
}

bool CKelView::RunSubLineInput(const QString& typed, double& value, bool& relative) {
    CSubLineInputDlg dlg(this);
    dlg.m_strCoord = kel::ToCp932(typed);
    dlg.m_dLastCoord = m_dLastSubLine;
    if (kel::RunDialog(dlg) != kel::IDOK) return false;
    // The dialog's position already counts from the last line when asked to.
    value = dlg.Position();
    relative = false;
    return true;
}

// --- Members and auxiliary lines by click ----------------------------------------------------

void CKelView::DrawMemberClick(CDrawPoint& p) {
    PickJoint(p, 1);
    if (m_nBandKind == 0) {
        // The first point of a chain; the click makes it the band start.
        m_nBandKind = 1;
        return;
    }
    EraseBand();
    AddMember(m_ptBandStart, p);
}

int CKelView::AddMember(const CDrawPoint& start, const CDrawPoint& end) {
    if (!Model()) return 1;
    switch (kel::AddMember(*Model(), start.GetWorldX(), start.GetWorldY(), end.GetWorldX(), end.GetWorldY())) {
    case kel::AddMemberResult::tooShort:
        kel::ShowMessage(QStringLiteral("間隔が小さすぎます(10mm未満)"), kel::MsgButtons::ok,
                         kel::MsgIcon::warning, this);
        return 1;
    case kel::AddMemberResult::duplicate:
        kel::ShowMessage(QStringLiteral("同じ部材がすでにあります"), kel::MsgButtons::ok,
                         kel::MsgIcon::warning, this);
        return 1;
    case kel::AddMemberResult::added: break;
    }
    if (CKelDoc* doc = GetDocument()) doc->SetModifiedFlag(true);
    InvalidateFrame();
    return 0;
}

void CKelView::SubLineClick(CDrawPoint& p) {
    PickJoint(p, 1);
    EraseBand();
    if (AddSubLine(p.GetWorldX(), p.GetWorldY(), m_nMode) == 0) InvalidateFrame();
}

int CKelView::AddSubLine(double x, double y, int mode) {
    if (!Model()) return 1;
    const double position = mode == 20 ? x : y;
    if (!kel::AddSubLine(*Model(), position, mode == 20 ? kel::kVerticalSubLine : kel::kHorizontalSubLine))
        return 1;
    m_dLastSubLine = position;
    if (CKelDoc* doc = GetDocument()) doc->SetModifiedFlag(true);
    return 0;
}

bool CKelView::AddTypedSubLine(int mode, double v, bool relative) {
    if (relative) v += m_dLastSubLine;
    if (!std::isfinite(v)) return false;
    if (AddSubLine(v, v, mode) != 0) return false;
    InvalidateFrame();
    return true;
}
