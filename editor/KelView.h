// The graphical view in the upper pane: the sheet at 1/S in a scroll area, with the view's
// state (CKelViewCore), the status-bar panes, the document's updates, the overlay of
// screen-only marks and the printing of the drawing.
//
// Files: KelView.cpp the core (scrolling, updates, painting, printing); KelViewCaseBar.cpp
// the dialog bar; KelViewModes.cpp the editing modes and their commands; KelViewPick.cpp
// picking, snapping and selection; KelViewInput.cpp the mouse, the keys, the rubber band,
// zooming and the drawing of members and auxiliary lines; KelViewOperations.cpp where a
// mode's click reaches the operation that acts on the picked objects, and deleting and
// turning; KelViewDialogModes.cpp the modes that edit through a dialog; KelViewNumber.cpp
// the renumbering commands and clicks; KelViewDxf.cpp the DXF export.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "editor/QtCanvas.h"
#include "editor/draw/DrawSettings.h"
#include "editor/draw/ViewCore.h"
#include "platform/qt/CommandRouter.h"
#include "platform/qt/Document.h"
#include "platform/qt/PrintJob.h"

class CDialogBar;
class CKelDoc;
class CKelElement;
class CKelJoint;
class CSubLine;
class QStatusBar;

// Set while the Shift key is held (the key handlers keep it, not the events' modifiers).
extern int g_bShiftDown;

class CKelView : public QAbstractScrollArea,
                 public kel::CKelViewCore,
                 public kel::ViewBase,
                 public kel::CommandTarget,
                 public kel::PrintableView {
    Q_OBJECT
public:
    // Update hints: 0 the sheet or the drawing may have changed (the zoom goes back to the
    // model's scale), 1 new results (zoom and scroll position stay).
    enum Hint : long { hintReset = 0, hintResults = 1 };

    explicit CKelView(QWidget* parent = nullptr);
    ~CKelView() override;

    CKelDoc* GetDocument() const;

    // --- Core (KelView.cpp) ---------------------------------------------------------------
    void OnInitialUpdate() override;
    void OnUpdate(kel::ViewBase* sender, long hint, void* hintObject) override;
    // The drawing for the document on any Qt or Qt-free canvas; then the scale into pane 3.
    void OnDraw(kel::Canvas& dc);
    // Clamps S, sets the scroll sizes of the sheet and, unless keep, shows its bottom-left.
    void SetSheetScrollSizes(bool keepPosition);
    void CopyDisplaySwitches(const CKelDoc& doc);
    // The text into a pane of the main frame's status bar (dropped while it is not found).
    void SetPaneText(int pane, const QString& text);
    // What the drawing reads of the document.
    kel::DocDrawSettings DrawSettings() const;
    const kel::FontMeasurer& Measurer() const { return m_measurer; }
    // Every change of what the frame shows (model, selection, switches, result set) calls
    // this, so that a cached frame is never shown stale. The frame is kept as an image and
    // drawn again only after this call or when what it was drawn for (scale, scroll
    // position, viewport, switches, colours, fonts, result set, sheet) differs; a repaint
    // otherwise shows the image and draws the overlay over it.
    void InvalidateFrame();
    // How many times the frame has been drawn into its image (for tests).
    int FrameRenderCount() const { return m_nFrameRenders; }

    // The scroll sizes of the sheet, logical units, and the scroll position: the logical
    // point at the viewport's top-left corner.
    CSize TotalSize() const { return m_sizeTotal; }
    kel::CPointD ScrollPosition() const;
    void ScrollToPosition(kel::CPointD logicalTopLeft);

    // Viewport pixels <-> logical points (rounded to whole units) <-> model millimetres.
    QPoint DeviceFromLogical(kel::CPoint p) const;
    kel::CPoint LogicalFromDevice(QPoint p) const;
    QPoint deviceFromWorld(double x, double y) const;
    QPointF worldFromDevice(QPoint p) const;

    // Screen-only marks drawn over the frame at every repaint until cleared, each with the
    // pen, brush and raster operation it was given (none of them is exported or printed).
    struct OverlayStyle {
        kel::Pen pen;
        kel::Brush brush = kel::Brush::hollow;
        kel::RasterOp rop = kel::RasterOp::copyPen;
        kel::BkMode bkMode = kel::BkMode::transparent;
    };
    void DrawScreenLine(kel::CPoint a, kel::CPoint b, const OverlayStyle& style);
    void DrawScreenRect(kel::CPoint a, kel::CPoint b, const OverlayStyle& style);
    void DrawAuxPreview(int x, int y, int mode, const OverlayStyle& style);
    void MarkSnapPoint(kel::CPoint p, COLORREF colour);
    void ClearOverlay();
    int OverlayCount() const { return static_cast<int>(m_overlay.size()); }

    // --- Printing (KelView.cpp) -----------------------------------------------------------
    bool OnPreparePrinting(kel::CPrintInfo& info) override;
    void OnBeginPrinting(kel::CPrintInfo& info) override;
    void OnPrint(QPainter& painter, kel::CPrintInfo& info) override;
    void OnEndPrinting(kel::CPrintInfo& info) override;
    QWidget* PrintParent() override { return this; }

    // --- Dialog bar (KelViewCaseBar.cpp) --------------------------------------------------
    // Fills the case list for the current category, sets the range controls and repaints.
    void RefreshCaseBar();
    // Category 0, 1, 2 with its remembered index; the list refilled, the view repainted.
    void OnCaseBasic();
    void OnCaseLong();
    void OnCaseShort();
    void OnCaseSelChange();
    void OnRangeAll();
    void OnRangeAngle();
    void OnAngleFromChange();
    void OnAngleToChange();
    // The view takes the keyboard focus: the bar is enabled for it and refreshed.
    void OnSetFocus();
    // The radio buttons from the category and the range mode.
    void SetCaseBarChecks(CDialogBar* bar);
    // The bar's controls enabled as the view's state allows, all disabled while another
    // pane is the active one.
    void EnableCaseBarControls();
    // The entries of the case list of a category (CP932), in list order.
    std::vector<std::string> CaseListEntries(int category) const;

    // --- Calculation (KelViewCalc.cpp) ----------------------------------------------------
    void OnCalcNormal();
    void OnCalcTensionOnly();

    // --- Modes (KelViewModes.cpp) ---------------------------------------------------------
    // The command that selects a mode (modes 3 and 11: the renumbering commands).
    static int ModeCommand(int mode);
    // The status prompt of a mode; any mode above 23 gets the idle prompt.
    static QString ModePrompt(int mode);
    void ShowModePrompt();
    // What a mode command does: an open band is cancelled, then the mode and its labels.
    void SelectMode(int mode);
    // Takes an open band away as a right click does (modes 20 and 21 then go idle), so that a
    // stale band start never makes the next click a range or a member from an old point.
    // Every command that changes the mode or the drawing's content calls it first.
    void CancelBand();
    void OnViewDisplay();

    // --- Picking and selection (KelViewPick.cpp) ------------------------------------------
    // The joint under the click. With snap, p moves to the joint, else to a line crossing or
    // a grid point, and the point is marked; without snap a joint found is selected. p gets
    // model coordinates in every case.
    CKelJoint* PickJoint(kel::CDrawPoint& p, int snap);
    // The member or auxiliary line under a logical point, selected.
    CKelElement* PickMember(kel::CPoint logical);
    CSubLine* PickSubLine(kel::CPoint logical);
    // What the band rectangle holds, selected and appended; the count.
    int JointsInBand(std::vector<CKelJoint*>& out);
    int MembersInBand(std::vector<CKelElement*>& out);
    int SubLinesInBand(std::vector<CSubLine*>& out);
    void ClearSelection(const std::vector<CKelJoint*>& objects);
    void ClearSelection(const std::vector<CKelElement*>& objects);
    void ClearSelection(const std::vector<CSubLine*>& objects);
    int SnapToLineCrossing(kel::CDrawPoint& p) const;
    int SnapToGrid(kel::CDrawPoint& p) const;

    // --- Operations on picked objects (KelViewOperations.cpp) -----------------------------
    // What a click (or the rectangle it closed) found in a mode that acts on objects: the
    // dialog modes, renumbering (3, 11), deleting and turning members (8, 12), deleting
    // auxiliary lines (22). The objects found carry their selected flag.
    struct ModeTargets {
        int mode = kel::kIdleMode;
        bool range = false;        // the click closed a rectangle (band start != current)
        kel::CDrawPoint point;     // the click; joint modes: moved onto the joint picked
        std::vector<CKelJoint*> joints;     // modes 0 to 3
        std::vector<CKelElement*> members;  // modes 4 to 19
        std::vector<CSubLine*> subLines;    // mode 22
    };
    // Runs the mode's operation on the targets: -1 when nothing was picked, else 0. The
    // operation clears the selection it was given.
    int ApplyModeToTargets(ModeTargets& targets);
    // Tests watch what the picks hand on; an empty function restores the built-in operations.
    using ModeOperation = std::function<int(ModeTargets&)>;
    ModeOperation SetModeOperation(ModeOperation op);

    // The dialog modes (KelViewDialogModes.cpp): the mode's dialog on the picked object, or for
    // a range on a blank template whose edited fields OK copies to every object found, in
    // order; after OK the results are stale and the document modified. The selection is let go
    // whatever the answer. -1 when nothing was picked, else 0.
    int EditSupports(ModeTargets& t);           // 0
    int EditJointLoads(ModeTargets& t);         // 1
    int EditJointCoords(ModeTargets& t);        // 2
    int EditEndConditions(ModeTargets& t);      // 4
    int EditRigidZones(ModeTargets& t);         // 5
    int EditMemberLoads(ModeTargets& t);        // 6
    int EditStiffnessFactors(ModeTargets& t);   // 7
    int EditSections(ModeTargets& t);           // 9
    int EditMaterialConstants(ModeTargets& t);  // 10
    int EditMemberTypes(ModeTargets& t);        // 13
    int EditBucklingLengths(ModeTargets& t);    // 14
    int EditBucklingFactors(ModeTargets& t);    // 15
    int EditMomentFactors(ModeTargets& t);      // 16
    int EditSteelMaterials(ModeTargets& t);     // 17
    int EditStressIncreases(ModeTargets& t);    // 18
    int EditSectionLoss(ModeTargets& t);        // 19
    // Asked first (Yes/No): -1 when nothing was picked, else 0.
    int DeleteMembers(ModeTargets& t);   // 8
    int SwapMemberEnds(ModeTargets& t);  // 12
    int DeleteSubLines(ModeTargets& t);  // 22
    // Length, direction and load terms of the member from its joints.
    void UpdateMemberGeometry(CKelElement& member);
    // The member and the end joints no other member uses.
    void DeleteMember(CKelElement* member);
    // After an edit of the structure: the results stale, the document modified, the frame
    // drawn again.
    void StructureChanged();

    // --- Renumbering (KelViewNumber.cpp) --------------------------------------------------
    // The option dialog, then all joints (members) renumbered by position or the manual mode
    // 3 (11) entered; OK or Cancel, the view then shows only the numbers.
    void OnJointNumber();
    void OnElementNumber();
    // A click of the manual mode: the joint (member) picked takes the next number and the
    // one that held it the picked one's old number. -1 when nothing was picked or the click
    // closed a rectangle, else 0.
    int ManualNumberJoint(ModeTargets& targets);
    int ManualNumberMember(ModeTargets& targets);

    // --- DXF export (KelViewDxf.cpp) ------------------------------------------------------
    // The drawing saved as a DXF file at the model's scale; the view's zoom stays.
    void OnFileSaveDxf();
    // The file name the export proposes for a document path.
    static QString DxfExportName(const QString& documentPath);

    // --- Mouse, keys and drawing (KelViewInput.cpp) ---------------------------------------
    // Device points are viewport pixels.
    void OnLButtonDown(QPoint point);
    void OnLButtonDblClk(QPoint point);
    void OnMouseMove(QPoint point);
    void OnRButtonDown(QPoint point);
    // Whether the view took the key.
    bool OnKeyDown(int key);
    void OnKeyUp(int key);
    // A typed character; false when the view does not take it.
    bool OnChar(const QString& text);
    void OnMouseWheel(int delta);
    void EraseBand();
    // Zooms to the band rectangle, about its centre.
    void ZoomToBand();
    // Where the view scrolls when the logical point is in a margin of the window.
    bool GetAutoScrollPos(kel::CPoint logical, kel::CPointD& position) const;
    // Member drawing (mode 23) and auxiliary lines (modes 20, 21) by click.
    void DrawMemberClick(kel::CDrawPoint& p);
    void SubLineClick(kel::CDrawPoint& p);
    // 0 added, 1 refused (the user is told why).
    int AddMember(const kel::CDrawPoint& start, const kel::CDrawPoint& end);
    // 1 when the line exists, 0 when added.
    int AddSubLine(double x, double y, int mode);
    // A typed coordinate v (mm), taken from the last auxiliary line when relative; a value
    // that is not finite adds nothing. Whether a line was added.
    bool AddTypedSubLine(int mode, double v, bool relative);
    static bool IsSubLineEntryChar(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct OverlayItem {
        enum class Kind { line, rect, auxPreview, snapMark } kind;
        kel::CPoint a;
        kel::CPoint b;
        int mode = 0;
        COLORREF colour = 0;
        OverlayStyle style;
    };
    void AddOverlay(const OverlayItem& item);
    void PaintOverlay(kel::Canvas& dc) const;
    // The scroll position into the screen transform.
    void SyncDeviceTransform();
    void UpdateScrollBars();
    void ScrollToSheetBottom();
    // The sheet white, what lies beyond it grey, within the exposed device rectangle.
    void PaintSheet(QPainter& painter, const kel::CViewTransform& t, const QRect& exposed) const;
    // The sheet and the drawing into an image through the transform t (the screen's, at the
    // image's pixels); only the exposed rectangle of it is painted.
    void RenderFrame(QImage& image, const kel::CViewTransform& t, const QRect& exposed);
    // What the cached frame depends on that can be seen without the editing code's help.
    struct FrameKey {
        const CKelControl* model = nullptr;
        int scale = 0;
        int scrollX = 0;
        int scrollY = 0;
        QSize size;
        qreal dpr = 0.0;
        kel::DocDrawSettings settings;
        unsigned char switches[kel::kViewSwitchCount] = {};
        int category = 0;
        int caseIndex = 0;
        int remembered = 0;
        int calcStatus = 0;
        int rigidZoneMode = 0;
        CSize origin;
        CSize area;
        double gridPitch = 0.0;
        std::string frameName;
        std::string shownSet;     // the names the title and the supports are drawn for
        std::string supportCase;
        std::size_t joints = 0;   // lists that grew or shrank
        std::size_t members = 0;
        std::size_t subLines = 0;
        int printing = 0;
        int unitSystem = 0;
        bool operator==(const FrameKey&) const = default;
    };
    FrameKey CurrentFrameKey(const QSize& size, qreal dpr) const;
    void FindStatusBar();
    // "1/S" into pane 3.
    void ShowScale();
    // Modes, band and input (KelViewModes.cpp, KelViewInput.cpp).
    void InitModeCommands();
    void ModeChanged();
    void EndBand(kel::CPoint at);
    void PaintBand(kel::Canvas& dc) const;
    void RunModeClick(kel::CDrawPoint& p);
    // The client rectangle's size in logical units.
    kel::CPoint ClientLogicalSize() const;
    // Zoom by step about the window centre; to a scale with the model point (cx, cy) mm at it.
    void ZoomAboutCentre(int step);
    void ZoomAbout(double cx, double cy, int scale);
    void ScrollByKey(int key);
    COLORREF DocColour(int index) const;
    // The entry dialog of an auxiliary-line coordinate, preset with the typed character.
    bool RunSubLineInput(const QString& typed, double& value, bool& relative);
    bool RunDisplaySettings();
    // Dialog bar and calculation helpers (KelViewCaseBar.cpp, KelViewCalc.cpp).
    CDialogBar* CaseBar();
    void ShowCategory(int category);
    void SetRangeMode(int mode);
    bool CaseBarActive() const;
    void RegisterCalcCommands();
    void RegisterNumberCommands();
    void RunRenumbering(bool members);
    void RunCalculation(bool tensionOnly);

    kel::QtFontMeasurer m_measurer;
    QPointer<QStatusBar> m_pStatusBar;
    CSize m_sizeTotal{1000, 1000};
    // Showing the sheet's bottom waits until the viewport has its real size.
    bool m_bBottomPending = false;
    int m_nSavedPrinting = 0;
    std::vector<OverlayItem> m_overlay;
    QImage m_frame;
    FrameKey m_frameKey;
    bool m_bFrameStale = true;
    int m_nFrameRenders = 0;
    // Wheel turns short of a whole notch (high-resolution wheels and touchpads).
    int m_nWheelRest = 0;
    ModeOperation m_modeOperation;
    QPointer<CDialogBar> m_pConnectedBar;  // the bar whose signals reach the handlers
    bool m_bTakingFocus = false;
};
