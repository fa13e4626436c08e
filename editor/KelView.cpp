#include "editor/KelView.h"

#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QtMath>
#include <QStatusBar>
#include <algorithm>
#include <cstdlib>

#include "app/Commands.h"
#include "app/KelDoc.h"
#include "editor/canvas/Primitives.h"
#include "editor/draw/Drawing.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Format.h"
#include "platform/qt/CommandIds.h"

using kel::CPoint;
using kel::CPointD;

namespace {

// Pixels per logical unit on the screen.
constexpr double kScreenK = kel::kScreenPixelsPerInch / kel::kLogicalUnitsPerInch;

// Beyond the sheet: the scroll area may be larger than the sheet is.
const QColor kOffSheet(0xC0, 0xC0, 0xC0);

}  // namespace

CKelView::CKelView(QWidget* parent) : QAbstractScrollArea(parent), kel::CKelViewCore(g_pControl) {
    setObjectName(QStringLiteral("CKelView"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);

    OnCommand(kel::ID_FILE_PRINT, [this] { kel::FilePrint(*this, false); });
    OnCommand(kel::ID_FILE_PRINT_DIRECT, [this] { kel::FilePrint(*this, true); });
    OnCommand(kel::ID_FILE_PRINT_PREVIEW, [this] { kel::FilePrintPreview(*this); });
    InitModeCommands();
    RegisterCalcCommands();
    RegisterNumberCommands();
    OnCommand(kel::ID_FILE_SAVE_DXF, [this] { OnFileSaveDxf(); });
}

CKelView::~CKelView() = default;

CKelDoc* CKelView::GetDocument() const {
    return static_cast<CKelDoc*>(kel::ViewBase::GetDocument());
}

// --- Updates -------------------------------------------------------------------------------

void CKelView::OnInitialUpdate() {
    // The model may have been made after the view (tests make a fresh one).
    if (Model() != g_pControl) SetModel(g_pControl);
    m_sizeTotal = {1000, 1000};
    UpdateScrollBars();
    if (CKelDoc* doc = GetDocument()) CopyDisplaySwitches(*doc);
    // Nothing of the last document's band or marks carries over.
    CancelBand();
    ClearOverlay();
    m_nMode = kel::kIdleMode;
    m_nCategory = 0;
    m_nCaseIndex = 0;
    for (int& i : m_nRemembered) i = 0;
    if (!m_pStatusBar) FindStatusBar();
    kel::ViewBase::OnInitialUpdate();
}

void CKelView::OnUpdate(kel::ViewBase*, long hint, void*) {
    if (Model() != g_pControl) SetModel(g_pControl);
    InvalidateFrame();
    if (hint == hintReset && Model()) {
        SetScale(Model()->m_nScale);
        SetSheetScrollSizes(false);
    }
    RefreshCaseBar();
}

void CKelView::CopyDisplaySwitches(const CKelDoc& doc) {
    for (int i = 0; i < kel::kViewSwitchCount; ++i) m_bySwitch[i] = doc.Switch(i);
}

kel::DocDrawSettings CKelView::DrawSettings() const {
    kel::DocDrawSettings s;
    if (const CKelDoc* doc = GetDocument()) {
        for (int i = 0; i < kel::kSwitchCount; ++i) s.switches[i] = doc->Switch(i);
        std::copy(std::begin(doc->m_crColour), std::end(doc->m_crColour), s.colours);
        s.numberFont = doc->m_lfNumber;
        s.stressFont = doc->m_lfStress;
    }
    return s;
}

void CKelView::FindStatusBar() {
    QWidget* top = window();
    m_pStatusBar = top ? top->findChild<QStatusBar*>(QStringLiteral("statusBar")) : nullptr;
}

void CKelView::SetPaneText(int pane, const QString& text) {
    if (!m_pStatusBar) {
        // Looked up now, for the next text; this one is dropped.
        FindStatusBar();
        return;
    }
    if (QLabel* label = m_pStatusBar->findChild<QLabel*>(QStringLiteral("pane%1").arg(pane)))
        label->setText(text);
}

// --- Scrolling -----------------------------------------------------------------------------

void CKelView::SetSheetScrollSizes(bool keepPosition) {
    SetScale(Transform().ClampScale(GetScale()));
    m_sizeTotal = Transform().SheetLogicalSize();
    UpdateScrollBars();
    if (keepPosition) return;
    ScrollToSheetBottom();
    // Until the viewport has been shown its height is not the one it will have.
    m_bBottomPending = !viewport()->isVisible();
}

void CKelView::ScrollToSheetBottom() {
    const double h = std::abs(viewport()->height() / kScreenK);
    const double cy = m_sizeTotal.cy;
    ScrollToPosition({0.0, cy > h ? -(cy - h) : 0.0});
}

void CKelView::UpdateScrollBars() {
    const QSize client = viewport()->size();
    const int w = kel::RoundToInt(m_sizeTotal.cx * kScreenK);
    const int h = kel::RoundToInt(m_sizeTotal.cy * kScreenK);
    QScrollBar* hb = horizontalScrollBar();
    QScrollBar* vb = verticalScrollBar();
    hb->setRange(0, std::max(0, w - client.width()));
    vb->setRange(0, std::max(0, h - client.height()));
    hb->setPageStep(std::max(1, client.width()));
    vb->setPageStep(std::max(1, client.height()));
    // The line step of a scroll view: a hundredth of the whole.
    hb->setSingleStep(std::max(1, w / 100));
    vb->setSingleStep(std::max(1, h / 100));
}

CPointD CKelView::ScrollPosition() const {
    return {horizontalScrollBar()->value() / kScreenK, -verticalScrollBar()->value() / kScreenK};
}

void CKelView::ScrollToPosition(CPointD p) {
    horizontalScrollBar()->setValue(kel::RoundToInt(p.x * kScreenK));
    verticalScrollBar()->setValue(kel::RoundToInt(-p.y * kScreenK));
    SyncDeviceTransform();
}

void CKelView::SyncDeviceTransform() {
    CPointD p = ScrollPosition();
    Transform().SetDevice(kScreenK, kScreenK, p.x, p.y);
}

void CKelView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A view that shows the sheet's bottom keeps showing it (the frame stands there).
    const bool atBottom = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    UpdateScrollBars();
    if (m_bBottomPending)
        ScrollToSheetBottom();
    else if (atBottom)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    SyncDeviceTransform();
}

void CKelView::scrollContentsBy(int, int) {
    SyncDeviceTransform();
    viewport()->update();
}

QPoint CKelView::DeviceFromLogical(CPoint p) const {
    CPointD d = Transform().LogToDevice({double(p.x), double(p.y)});
    return {kel::RoundToInt(d.x), kel::RoundToInt(d.y)};
}

CPoint CKelView::LogicalFromDevice(QPoint p) const {
    return Transform().DeviceToLog(p.x(), p.y()).ToIntPoint();
}

QPoint CKelView::deviceFromWorld(double x, double y) const {
    return DeviceFromLogical(Transform().WorldToLog(x, y));
}

QPointF CKelView::worldFromDevice(QPoint p) const {
    CPoint l = LogicalFromDevice(p);
    double x, y;
    Transform().LogToWorld(l.x, l.y, x, y);
    return {x, y};
}

// --- Painting ------------------------------------------------------------------------------

void CKelView::OnDraw(kel::Canvas& dc) {
    kel::DrawAll(dc, *this, DrawSettings());
    // The rubber band is not wiped: it is drawn over the frame at every repaint (PaintBand).
    ShowScale();
}

void CKelView::ShowScale() { SetPaneText(3, QString::fromStdString(kel::Format("1/%d", GetScale()))); }

void CKelView::PaintSheet(QPainter& painter, const kel::CViewTransform& t, const QRect& exposed) const {
    auto device = [&t](int x, int y) {
        kel::CPointD d = t.LogToDevice({double(x), double(y)});
        return QPoint(kel::RoundToInt(d.x), kel::RoundToInt(d.y));
    };
    const QPoint tl = device(0, 0);
    const QPoint br = device(m_sizeTotal.cx, -m_sizeTotal.cy);
    const QRect all = exposed.intersected(QRect(0, 0, painter.device()->width(), painter.device()->height()));
    const QRect sheet = QRect(tl, QSize(br.x() - tl.x(), br.y() - tl.y())).intersected(all);
    // Each pixel once: the frame is drawn into this at every change.
    for (const QRect& r : QRegion(all).subtracted(QRegion(sheet))) painter.fillRect(r, kOffSheet);
    painter.fillRect(sheet, Qt::white);
}

void CKelView::RenderFrame(QImage& image, const kel::CViewTransform& t, const QRect& exposed) {
    QPainter painter(&image);
    PaintSheet(painter, t, exposed);
    kel::QtCanvas dc(painter, t, m_measurer, kel::QtCanvas::Target::screen, exposed);
    OnDraw(dc);
    ++m_nFrameRenders;
}

void CKelView::InvalidateFrame() {
    m_bFrameStale = true;
    viewport()->update();
}

CKelView::FrameKey CKelView::CurrentFrameKey(const QSize& size, qreal dpr) const {
    FrameKey k;
    k.model = Model();
    k.scale = GetScale();
    k.scrollX = horizontalScrollBar()->value();
    k.scrollY = verticalScrollBar()->value();
    k.size = size;
    k.dpr = dpr;
    k.settings = DrawSettings();
    std::copy(std::begin(m_bySwitch), std::end(m_bySwitch), k.switches);
    k.category = m_nCategory;
    k.caseIndex = m_nCaseIndex;
    k.remembered = m_nRemembered[0];
    if (const CKelControl* m = Model()) {
        k.calcStatus = m->GetCalcStatus();
        k.rigidZoneMode = m->GetRigidZoneMode();
        k.origin = m->m_sizeOrigin;
        k.area = m->m_sizeArea;
        k.gridPitch = m->m_dGridPitch;
        k.frameName = m->m_strFrameName;
        k.shownSet = m->GetCaseName(m_nCaseIndex, m_nCategory);
        k.supportCase = m->GetCaseName(m_nRemembered[0], 0);
        k.joints = m->m_listJoints.size();
        k.members = m->m_listElements.size();
        k.subLines = m->m_listSubLines.size();
    }
    k.printing = g_bPrinting;
    k.unitSystem = g_nUnitSystem;
    return k;
}

void CKelView::paintEvent(QPaintEvent* event) {
    m_bBottomPending = false;
    SyncDeviceTransform();
    // The frame is drawn into an image of the screen's own pixels (the canvas writes them
    // directly) when it is stale, then shown, and the overlay is drawn over it.
    const qreal dpr = viewport()->devicePixelRatioF();
    const QRect exposed = event->rect();
    const QRect pixels(QPoint(qFloor(exposed.left() * dpr), qFloor(exposed.top() * dpr)),
                       QPoint(qCeil((exposed.right() + 1) * dpr) - 1, qCeil((exposed.bottom() + 1) * dpr) - 1));
    const QSize size(qCeil(viewport()->width() * dpr), qCeil(viewport()->height() * dpr));
    FrameKey key = CurrentFrameKey(size, dpr);
    if (m_bFrameStale || m_frame.size() != size || !(key == m_frameKey)) {
        if (m_frame.size() != size) m_frame = QImage(size, QImage::Format_RGB32);
        kel::CViewTransform t = Transform();
        t.SetDevice(kScreenK * dpr, kScreenK * dpr, t.DeviceLeft(), t.DeviceTop());
        // All of the viewport, so that the next repaint of any part of it finds it drawn;
        // what lies outside it is left out.
        RenderFrame(m_frame, t, QRect(QPoint(0, 0), size));
        m_frameKey = std::move(key);
        m_bFrameStale = false;
    } else {
        ShowScale();  // as a drawing would (a status bar found late gets it now)
    }
    QPainter painter(viewport());
    painter.drawImage(QRectF(pixels.topLeft() / dpr, pixels.size() / dpr), m_frame, QRectF(pixels));
    kel::QtCanvas dc(painter, Transform(), m_measurer, kel::QtCanvas::Target::screen, exposed);
    PaintOverlay(dc);
}

// --- Overlay -------------------------------------------------------------------------------

void CKelView::AddOverlay(const OverlayItem& item) {
    m_overlay.push_back(item);
    viewport()->update();
}

void CKelView::DrawScreenLine(CPoint a, CPoint b, const OverlayStyle& style) {
    AddOverlay({OverlayItem::Kind::line, a, b, 0, 0, style});
}

void CKelView::DrawScreenRect(CPoint a, CPoint b, const OverlayStyle& style) {
    AddOverlay({OverlayItem::Kind::rect, a, b, 0, 0, style});
}

void CKelView::DrawAuxPreview(int x, int y, int mode, const OverlayStyle& style) {
    AddOverlay({OverlayItem::Kind::auxPreview, {x, y}, {}, mode, 0, style});
}

void CKelView::MarkSnapPoint(CPoint p, COLORREF colour) {
    AddOverlay({OverlayItem::Kind::snapMark, p, {}, 0, colour, {}});
}

void CKelView::ClearOverlay() {
    if (m_overlay.empty()) return;
    m_overlay.clear();
    viewport()->update();
}

void CKelView::PaintOverlay(kel::Canvas& dc) const {
    for (const OverlayItem& item : m_overlay) {
        dc.SelectPen(item.style.pen);
        dc.SelectBrush(item.style.brush);
        dc.SetRasterOp(item.style.rop);
        dc.SetBkMode(item.style.bkMode);
        switch (item.kind) {
        case OverlayItem::Kind::line: kel::DrawScreenLine(dc, item.a, item.b); break;
        case OverlayItem::Kind::rect: kel::DrawScreenRect(dc, item.a, item.b); break;
        case OverlayItem::Kind::auxPreview: kel::DrawAuxPreview(dc, item.a.x, item.a.y, item.mode); break;
        case OverlayItem::Kind::snapMark: dc.SnapMark(item.a, item.colour); break;
        }
    }
    PaintBand(dc);
}

// --- Printing ------------------------------------------------------------------------------

bool CKelView::OnPreparePrinting(kel::CPrintInfo& info) {
    info.SetMaxPage(1);
    return kel::DoPreparePrinting(this, info);
}

void CKelView::OnBeginPrinting(kel::CPrintInfo&) {
    m_nSavedPrinting = g_bPrinting;
    g_bPrinting = 1;  // values are labelled in print units
    if (Model()) m_sizeSavedOrigin = Model()->m_sizeOrigin;
}

void CKelView::OnPrint(QPainter& painter, kel::CPrintInfo& info) {
    if (!Model()) return;
    QPaintDevice* device = painter.device();
    const double kx = device->logicalDpiX() / kel::kLogicalUnitsPerInch;
    const double ky = device->logicalDpiY() / kel::kLogicalUnitsPerInch;
    // At the scale shown; a sheet taller than the page is shifted up so that its bottom
    // edge meets the page's, one wider than the page is cut at the right. The shift goes
    // into this pass's transform only: the model's origin stays as it is.
    kel::CViewTransform t = Transform();
    const int page = std::abs(kel::RoundToInt(info.m_rectDraw.height() / ky));
    const int v = std::max(0, m_sizeTotal.cy - page);
    t.SetOriginOverride(
        {m_sizeSavedOrigin.cx, m_sizeSavedOrigin.cy + kel::TruncToInt(t.LogLenToWorld(v) + 0.5)});
    t.SetDevice(kx, ky, 0.0, 0.0);
    kel::QtCanvas dc(painter, t, m_measurer, kel::QtCanvas::Target::printer);
    OnDraw(dc);
}

void CKelView::OnEndPrinting(kel::CPrintInfo&) { g_bPrinting = m_nSavedPrinting; }
