// The graphical view driven as the user drives it: mouse and key events sent to the viewport
// and the view, the mode commands through the router.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QToolBar>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "../common/AppFixture.h"
#include "../common/TempHome.h"
#include "ViewEvents.h"
#include "app/Commands.h"
#include "app/KelApp.h"
#include "app/KelDoc.h"
#include "app/MainFrame.h"
#include "editor/KelView.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/qt/MessageBox.h"

using namespace kel;

static kel::test::TempHome g_home;

namespace {

const char kIdle[] = "コマンドを選択してください（範囲拡大=左ﾀﾞﾌﾞﾙｸﾘｯｸ）＜F1=ﾍﾙﾌﾟ＞";

struct ModeRow {
    int mode;
    int command;  // 0: entered through the renumbering command's manual option
    const char* prompt;
};

const ModeRow kModeRows[] = {
    {0, ID_JOINT_SUPPORT, "支持条件を設定する節点を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {1, ID_JOINT_LOAD, "荷重を設定する節点を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {2, ID_JOINT_COORD, "座標を設定する節点を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {3, 0, "番号を設定する節点を選択して下さい"},
    {4, ID_ELEMENT_END_CONDITION, "材端条件を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {5, ID_ELEMENT_RIGID_ZONE, "剛域長を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {6, ID_ELEMENT_LOAD, "荷重を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {7, ID_ELEMENT_STIFFNESS, "剛性倍率を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {8, ID_DELETE_MEMBER, "消去する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {9, ID_ELEMENT_SECTION, "断面を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {10, ID_ELEMENT_MATERIAL_CONST, "材料定数を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {11, 0, "番号を設定する部材を選択して下さい"},
    {12, ID_ELEMENT_SWAP_ENDS, "始端と終端を入れ替える部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {13, ID_ELEMENT_KIND, "種別を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {14, ID_ELEMENT_LB, "曲げ座屈長を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {15, ID_ELEMENT_LK, "圧縮座屈長を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {16, ID_ELEMENT_MOMENT_FACTOR, "曲げモーメント修正係数を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {17, ID_ELEMENT_STEEL, "材質を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {18, ID_ELEMENT_STRESS_INCREASE, "応力割増率を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {19, ID_ELEMENT_SECTION_LOSS, "断面欠損を設定する部材を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {20, ID_SUBLINE_VERTICAL, "補助線を描画する位置を左クリックして下さい[テンキーで直接入力]（中断=右ｸﾘｯｸ or [ESC]ﾎﾞﾀﾝ）"},
    {21, ID_SUBLINE_HORIZONTAL, "補助線を描画する位置を左クリックして下さい[テンキーで直接入力]（中断=右ｸﾘｯｸ or [ESC]ﾎﾞﾀﾝ）"},
    {22, ID_DELETE_SUBLINE, "消去する補助線を選択して下さい（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）"},
    {23, ID_DRAW_MEMBER, "部材を描画する位置を左クリックして下さい（中断=右ｸﾘｯｸ or [ESC]ﾎﾞﾀﾝ）"},
};

}  // namespace

class KelViewInputTest : public QObject {
    Q_OBJECT

    test::TestApp m_app;

    CMainFrame* Frame() { return m_app.Frame(); }
    CKelView* View() { return Frame()->KelView(); }
    QWidget* Port() { return View()->viewport(); }
    CKelDoc* Doc() { return m_app.Doc(); }
    CKelControl& Model() { return *g_pControl; }
    QString Pane(int i) { return Frame()->StatusPane(i)->text(); }
    QScrollBar* VBar() { return View()->verticalScrollBar(); }
    QScrollBar* HBar() { return View()->horizontalScrollBar(); }

    void Show() {
        test::ShowFrame(Frame());
        View()->setFocus();
    }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button) { test::SendMouse(Port(), type, at, button); }
    void Move(QPoint at) {
        Send(QEvent::MouseMove, at, Qt::NoButton);
        QApplication::processEvents();
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonPress, at, button);
        Send(QEvent::MouseButtonRelease, at, button);
        QApplication::processEvents();
    }
    // What the platform sends for a double click: press, release, double click, release.
    void DoubleClick(QPoint at) {
        Click(at);
        Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton);
        QApplication::processEvents();
    }
    QPoint At(double x, double y, QPoint offset = {}) { return View()->deviceFromWorld(x, y) + offset; }
    void Key(int key) { QTest::keyClick(View(), Qt::Key(key)); }
    void Execute(int id) {
        m_app.Router().Execute(id);
        QApplication::processEvents();
    }
    // A portal frame of three members drawn straight into the model.
    void AddPortal() {
        for (auto [x1, y1, x2, y2] : {std::tuple{0.0, 0.0, 0.0, 3000.0}, std::tuple{0.0, 3000.0, 6000.0, 3000.0},
                                      std::tuple{6000.0, 3000.0, 6000.0, 0.0}})
            View()->AddMember(Point(x1, y1), Point(x2, y2));
    }
    static CDrawPoint Point(double x, double y) {
        CDrawPoint p;
        p.SetWorldX(x);
        p.SetWorldY(y);
        return p;
    }
    // Records what a click hands on, and lets it go again.
    struct Recorder {
        std::vector<CKelView::ModeTargets> seen;
        std::vector<int> selectedCounts;
        CKelView::ModeOperation Operation() {
            return [this](CKelView::ModeTargets& t) {
                int selected = 0;
                for (auto* j : t.joints) selected += j->IsSelected();
                for (auto* e : t.members) selected += e->IsSelected();
                for (auto* s : t.subLines) selected += s->IsSelected();
                selectedCounts.push_back(selected);
                seen.push_back(t);
                for (auto* j : t.joints) j->SetSelected(0);
                for (auto* e : t.members) e->SetSelected(0);
                for (auto* s : t.subLines) s->SetSelected(0);
                return t.joints.empty() && t.members.empty() && t.subLines.empty() ? -1 : 0;
            };
        }
    };

    void CheckPortalChain() {
        // Joints 1 to 3 where the clicks snapped, members 1 and 2 between them.
        const double want[3][2] = {{0, 0}, {6000, 0}, {6000, 3000}};
        QCOMPARE(Model().m_listJoints.size(), std::size_t(3));
        for (int i = 0; i < 3; ++i) {
            const CKelJoint* j = Model().m_listJoints[i];
            QCOMPARE(j->m_nNo, i + 1);
            QCOMPARE(j->GetCoord(0), want[i][0]);
            QCOMPARE(j->GetCoord(1), want[i][1]);
        }
        QCOMPARE(Model().m_listElements.size(), std::size_t(2));
        for (int i = 0; i < 2; ++i) {
            const CKelElement* e = Model().m_listElements[i];
            QCOMPARE(e->m_nNo, i + 1);
            QCOMPARE(e->GetJointNumber(0), i + 1);
            QCOMPARE(e->GetJointNumber(1), i + 2);
        }
    }

private slots:
    void init() {
        g_bShiftDown = 0;
        QVERIFY(m_app.Start());
    }
    void cleanup() { m_app.Stop(); }

    void theIdlePromptAndTheCursorPanesFollowTheMouse() {
        Show();
        QCOMPARE(View()->m_nMode, kIdleMode);
        const QPoint p = At(3000, -1500, {2, 1});
        Move(p);
        QCOMPARE(Pane(0), QString::fromUtf8(kIdle));
        const QPointF w = View()->worldFromDevice(p);
        QCOMPARE(Pane(1), QString("X %1").arg(qRound(w.x())));
        QCOMPARE(Pane(2), QString("Y %1").arg(qRound(w.y())));
        QVERIFY(std::abs(w.x() - 3000) < 60 && std::abs(w.y() + 1500) < 60);
    }

    void eachModeShowsItsPromptAndCheckMarkAndARightClickEndsIt() {
        Show();
        const QPoint somewhere = At(12000, 9000);
        for (const ModeRow& row : kModeRows) {
            const int id = CKelView::ModeCommand(row.mode);
            QVERIFY(row.command == 0 || id == row.command);
            if (row.command)
                Execute(row.command);
            else
                View()->SelectMode(row.mode);  // as the renumbering command's manual option does
            Move(somewhere);
            QCOMPARE(View()->m_nMode, row.mode);
            QCOMPARE(Pane(0), QString::fromUtf8(row.prompt));
            for (const ModeRow& other : kModeRows) {
                QAction* a = m_app.Router().FindAction(CKelView::ModeCommand(other.mode));
                QVERIFY2(a && a->isCheckable(), qPrintable(QString::number(other.mode)));
                QCOMPARE(a->isChecked(), other.mode == row.mode);
            }
            // The toolbar's button is the menu's action.
            QAction* action = m_app.Router().FindAction(id);
            if (Frame()->ToolBar()->actions().contains(action)) {
                QVERIFY(Frame()->ToolBar()->widgetForAction(action));
            }
            Click(somewhere, Qt::RightButton);
            QCOMPARE(View()->m_nMode, kIdleMode);
            QCOMPARE(View()->m_nBandKind, 0);
            QVERIFY(!action->isChecked());
            Move(somewhere);
            QCOMPARE(Pane(0), QString::fromUtf8(kIdle));
        }
    }

    void modeCommandsSetTheirLabels() {
        Show();
        unsigned char* sw = View()->m_bySwitch;
        auto setAll = [&] {
            for (int i = 0; i < kViewSwitchCount; ++i) sw[i] = 1;
        };
        struct Case {
            int id;
            std::vector<std::pair<int, int>> on;  // every other switch of 0 to 22 is off
        };
        const Case cases[] = {
            {ID_JOINT_SUPPORT, {{kSwShowSupport, 1}}},
            {ID_JOINT_LOAD, {{kSwFigure, 4}, {kSwJointLoadValue, 7}}},
            {ID_ELEMENT_LOAD, {{kSwFigure, 8}, {kSwElmtLoadValue, 7}}},
            {ID_ELEMENT_SWAP_ENDS, {{kSwDirMark, 1}}},
            {ID_ELEMENT_SECTION_LOSS, {{kSwShowLoss, 1}}},
        };
        for (const Case& c : cases) {
            setAll();
            sw[kSwNumbers] = 2;
            View()->m_nCategory = 2;
            Execute(c.id);
            for (int i = 0; i < kSwNumbers; ++i) {
                int want = 0;
                for (auto [index, value] : c.on)
                    if (index == i) want = value;
                QCOMPARE(int(sw[i]), want);
            }
            QCOMPARE(int(sw[kSwNumbers]), 2);  // the numbers keep theirs
        }
        // The load modes go to the load cases.
        View()->m_nCategory = 1;
        Execute(ID_ELEMENT_LOAD);
        QCOMPARE(View()->m_nCategory, 0);
        // The renumbering modes add their number bit.
        sw[kSwNumbers] = 2;
        View()->SelectMode(3);
        QCOMPARE(int(sw[kSwNumbers]), 3);
        // Deleting and drawing leave the labels as they are.
        for (int id : {ID_DELETE_MEMBER, ID_DELETE_SUBLINE, ID_DRAW_MEMBER}) {
            setAll();
            Execute(id);
            for (int i = 0; i < kViewSwitchCount; ++i) QCOMPARE(int(sw[i]), 1);
        }
        // The auxiliary-line modes show the document's auxiliary lines and start the preview.
        Doc()->m_bSubLine = 0;
        setAll();
        Execute(ID_SUBLINE_HORIZONTAL);
        QCOMPARE(int(Doc()->m_bSubLine), 1);
        QCOMPARE(View()->m_nBandKind, 1);
        QCOMPARE(View()->m_bBandHidden, 1);
        for (int i = 0; i < kViewSwitchCount; ++i) QCOMPARE(int(sw[i]), 1);
    }

    void pageKeysZoomAboutTheCentreWithinTheClamp() {
        Show();
        QCOMPARE(View()->GetScale(), 100);
        const QPoint centre(Port()->width() / 2, Port()->height() / 2);
        VBar()->setValue(VBar()->maximum() / 2);
        HBar()->setValue(HBar()->maximum() / 3);
        const QPointF before = View()->worldFromDevice(centre);
        Key(Qt::Key_PageUp);
        QCOMPARE(View()->GetScale(), 90);
        const QPointF after = View()->worldFromDevice(centre);
        // The model point at the centre stays there, within a pixel or two of the new scale.
        QVERIFY2(std::abs(after.x() - before.x()) < 60 && std::abs(after.y() - before.y()) < 60,
                 qPrintable(QString("%1,%2 -> %3,%4").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
        Key(Qt::Key_PageDown);
        QCOMPARE(View()->GetScale(), 100);
        QTest::keyPress(View(), Qt::Key_Shift);
        QCOMPARE(g_bShiftDown, 1);
        Key(Qt::Key_PageUp);
        QCOMPARE(View()->GetScale(), 80);
        Key(Qt::Key_PageDown);
        QCOMPARE(View()->GetScale(), 100);
        QTest::keyRelease(View(), Qt::Key_Shift);
        QCOMPARE(g_bShiftDown, 0);
        // Not below 5, also with Shift, on a sheet small enough for the logical limit not to
        // apply (29700 mm needs 1/10 at least).
        Key(Qt::Key_Home);
        Model().m_sizeArea = {10000, 8000};
        View()->SetScale(10);
        Key(Qt::Key_PageUp);
        QCOMPARE(View()->GetScale(), 5);
        View()->SetScale(22);
        QTest::keyPress(View(), Qt::Key_Shift);
        Key(Qt::Key_PageUp);
        QCOMPARE(View()->GetScale(), 5);
        // Shift+Home: the model's scale and the sheet's bottom.
        VBar()->setValue(0);
        Key(Qt::Key_Home);
        QCOMPARE(View()->GetScale(), 100);
        QCOMPARE(VBar()->value(), VBar()->maximum());
        QTest::keyRelease(View(), Qt::Key_Shift);
        // End goes to the top, Home to the bottom.
        Key(Qt::Key_End);
        QCOMPARE(VBar()->value(), 0);
        Key(Qt::Key_Home);
        QCOMPARE(VBar()->value(), VBar()->maximum());
        QCOMPARE(View()->GetScale(), 100);
        // A large sheet keeps the scale above what its logical size allows.
        Model().m_sizeArea = {420000, 297000};
        View()->SetScale(140);
        Key(Qt::Key_PageUp);
        QCOMPARE(View()->GetScale(), 130);
        Key(Qt::Key_PageUp);
        QCOMPARE(View()->GetScale(), 130);  // 420000·10 div 32765 = 128, up to a multiple of 5
    }

    void arrowKeysScrollByATenthOrAfterShiftByAFifth() {
        Show();
        View()->SetScale(20);
        View()->SetSheetScrollSizes(false);
        HBar()->setValue(HBar()->maximum() / 2);
        const double k = 96.0 / 254.0;
        const int w = qRound(Port()->width() / k);  // logical
        auto step = [&](int key) {
            const int before = HBar()->value();
            Key(key);
            return HBar()->value() - before;
        };
        QVERIFY(std::abs(step(Qt::Key_Right) - qRound(w / 10 * k)) <= 1);
        QVERIFY(std::abs(step(Qt::Key_Left) + qRound(w / 10 * k)) <= 1);
        // Shift held: a fifth, then (the arrow cleared the flag) a tenth.
        QTest::keyPress(View(), Qt::Key_Shift);
        QVERIFY(std::abs(step(Qt::Key_Right) - qRound(w / 5 * k)) <= 1);
        QVERIFY(std::abs(step(Qt::Key_Right) - qRound(w / 10 * k)) <= 1);
        QTest::keyRelease(View(), Qt::Key_Shift);
        const int v = VBar()->value();
        Key(Qt::Key_Up);
        QVERIFY(VBar()->value() < v);
    }

    void aChainOfClicksDrawsMembersOnSnappedJoints() {
        Show();
        Model().SetCalcStatus(1);
        QVERIFY(!Doc()->IsModified());
        Execute(ID_DRAW_MEMBER);
        Move(At(0, 0, {3, -2}));
        Click(At(0, 0, {3, -2}));  // the axes' crossing
        QCOMPARE(View()->m_nBandKind, 1);
        QVERIFY(Model().m_listElements.empty());
        Move(At(6000, 0, {-4, 2}));
        Click(At(6000, 0, {-4, 2}));  // a grid point
        Move(At(6000, 3000, {2, 3}));
        Click(At(6000, 3000, {2, 3}));
        CheckPortalChain();
        QCOMPARE(Model().m_nNextJointNo, 4);
        QCOMPARE(Model().m_nNextElementNo, 3);
        QCOMPARE(Model().GetCalcStatus(), 0);
        QVERIFY(Doc()->IsModified());
        // A right click ends the chain, the next one the mode.
        Click(At(7000, 3000), Qt::RightButton);
        QCOMPARE(View()->m_nMode, 23);
        QCOMPARE(View()->m_nBandKind, 0);
        Click(At(8000, 0));  // a new chain starts here: no member yet
        QCOMPARE(Model().m_listElements.size(), std::size_t(2));
        Click(At(7000, 3000), Qt::RightButton);
        Click(At(7000, 3000), Qt::RightButton);
        QCOMPARE(View()->m_nMode, kIdleMode);
    }
    void tooShortAndDuplicateMembersAreRefusedAndTheChainGoesOn() {
        Show();
        ScriptedMessages boxes;
        Execute(ID_DRAW_MEMBER);
        Click(At(0, 0));
        Click(At(0, 0, {1, 0}));  // snaps onto the same point again
        QCOMPARE(boxes.Texts(), QStringList{"間隔が小さすぎます(10mm未満)"});
        QCOMPARE(boxes.Shown()[0].icon, MsgIcon::warning);
        QVERIFY(Model().m_listElements.empty());
        QVERIFY(!Doc()->IsModified());
        Click(At(6000, 0));  // the chain went on from the refused point
        QCOMPARE(Model().m_listElements.size(), std::size_t(1));
        Click(At(0, 0), Qt::RightButton);
        Click(At(0, 0));
        Click(At(6000, 0));
        QCOMPARE(boxes.Texts().last(), QString("同じ部材がすでにあります"));
        QCOMPARE(Model().m_listElements.size(), std::size_t(1));
        Click(At(0, 0));  // the other way round is another member
        QCOMPARE(Model().m_listElements.size(), std::size_t(2));
        QCOMPARE(Model().m_listJoints.size(), std::size_t(2));
        QCOMPARE(boxes.Shown().size(), std::size_t(2));
    }

    void auxiliaryLinesAreAddedByClickOncePerPlace() {
        Show();
        Doc()->m_bSubLine = 0;
        const std::size_t axes = Model().m_listSubLines.size();
        Execute(ID_SUBLINE_VERTICAL);
        Move(At(3000, 1000, {2, -3}));
        QVERIFY(View()->m_bBandHidden == 0);
        Click(At(3000, 1000, {2, -3}));  // onto the grid point
        QCOMPARE(Model().m_listSubLines.size(), axes + 1);
        const CSubLine* v = Model().m_listSubLines.back();
        QCOMPARE(v->GetKind(), 0);
        QCOMPARE(v->GetPos(), 3000.0);
        QCOMPARE(View()->m_dLastSubLine, 3000.0);
        QVERIFY(Doc()->IsModified());
        QCOMPARE(View()->m_nBandKind, 1);
        Click(At(3000, 2000, {-1, 1}));  // the same x: nothing new
        QCOMPARE(Model().m_listSubLines.size(), axes + 1);
        // Horizontal: onto the crossing of the new vertical line and the horizontal axis.
        Execute(ID_SUBLINE_HORIZONTAL);
        QCOMPARE(View()->m_dLastSubLine, 0.0);
        Click(At(3000, 0, {3, 3}));
        QCOMPARE(Model().m_listSubLines.size(), axes + 2);  // the axis at y = 0 is of another kind
        QCOMPARE(Model().m_listSubLines.back()->GetPos(), 0.0);
        Click(At(0, 2000, {-2, 2}));
        QCOMPARE(Model().m_listSubLines.size(), axes + 3);
        QCOMPARE(Model().m_listSubLines.back()->GetKind(), 1);
        QCOMPARE(Model().m_listSubLines.back()->GetPos(), 2000.0);
        // A typed digit opens the entry; cancelled, nothing changes and the mode goes on.
        QTest::keyClick(View(), Qt::Key_1);
        QCOMPARE(View()->m_nMode, 21);
        QCOMPARE(View()->m_nBandKind, 1);
        // What the entry gives: relative to the last line, and nothing for no number.
        View()->m_dLastSubLine = 3000.0;
        QVERIFY(View()->AddTypedSubLine(20, 1500.0, true));
        QCOMPARE(Model().m_listSubLines.back()->GetPos(), 4500.0);
        QVERIFY(!View()->AddTypedSubLine(20, std::numeric_limits<double>::infinity(), false));
        QVERIFY(!View()->AddTypedSubLine(20, 4500.0, false));
        // Right click: the band goes and so does the mode.
        Click(At(0, 0), Qt::RightButton);
        QCOMPARE(View()->m_nMode, kIdleMode);
        QCOMPARE(View()->m_nBandKind, 0);
    }

    void commandsCancelAnOpenBandFirst() {
        Show();
        AddPortal();
        Recorder rec;
        View()->SetModeOperation(rec.Operation());
        // A rectangle opened in one mode does not turn the next mode's click into a range.
        Execute(ID_JOINT_SUPPORT);
        DoubleClick(At(-1000, -1000));
        QCOMPARE(View()->m_nBandKind, 2);
        Move(At(8000, 4000));
        Execute(ID_ELEMENT_END_CONDITION);
        QCOMPARE(View()->m_nBandKind, 0);
        rec.seen.clear();
        Click(At(3000, 3000, {0, 3}));
        QCOMPARE(rec.seen.size(), std::size_t(1));
        QVERIFY(!rec.seen[0].range);
        QCOMPARE(rec.seen[0].members.size(), std::size_t(1));
        // A chain begun before another command does not continue after it.
        const std::size_t members = Model().m_listElements.size();
        Execute(ID_DRAW_MEMBER);
        Click(At(0, -2000));
        Move(At(3000, -2000));
        Execute(ID_JOINT_SUPPORT);
        Execute(ID_DRAW_MEMBER);
        Click(At(6000, -2000));
        QCOMPARE(Model().m_listElements.size(), members);
        // The display settings cancel it too.
        Move(At(3000, -1000));
        Execute(ID_VIEW_DISPLAY);
        QCOMPARE(View()->m_nBandKind, 0);
        Click(At(6000, -1000));
        QCOMPARE(Model().m_listElements.size(), members);
        // So do both calculation commands.
        ScriptedMessages boxes;  // a frame without loads is reported
        for (int id : {ID_CALC_NORMAL, ID_CALC_TENSION_ONLY}) {
            Execute(ID_DRAW_MEMBER);
            Click(At(0, -3000));
            Move(At(3000, -3000));
            Execute(id);
            QCOMPARE(View()->m_nBandKind, 0);
            QCOMPARE(View()->m_nMode, kIdleMode);
            Execute(ID_DRAW_MEMBER);
            Click(At(6000, -3000));
            QCOMPARE(Model().m_listElements.size(), members);
            Click(At(6000, -3000), Qt::RightButton);
        }
        // The call they make ends the auxiliary-line modes as a right click does.
        Execute(ID_SUBLINE_VERTICAL);
        View()->CancelBand();
        QCOMPARE(View()->m_nBandKind, 0);
        QCOMPARE(View()->m_nMode, kIdleMode);
        QCOMPARE(View()->m_ptBandStart, View()->m_ptBandCurrent);
    }

    void picksAndRectanglesHandTheirObjectsOn() {
        Show();
        AddPortal();
        Recorder rec;
        View()->SetModeOperation(rec.Operation());
        CKelElement* left = Model().m_listElements[0];
        CKelElement* beam = Model().m_listElements[1];
        // A member mode: the first click of a double click is an ordinary pick.
        Execute(ID_ELEMENT_SECTION);
        DoubleClick(At(3000, 3000, {1, -4}));
        QCOMPARE(rec.seen.size(), std::size_t(1));
        QCOMPARE(rec.seen[0].members, std::vector<CKelElement*>{beam});
        QCOMPARE(rec.selectedCounts[0], 1);
        QCOMPARE(View()->m_nBandKind, 2);
        // The closing click takes the members in the rectangle: the beam and the right column.
        Move(At(7000, 1500));
        Click(At(7000, 1500));
        QCOMPARE(rec.seen.size(), std::size_t(2));
        QVERIFY(rec.seen[1].range);
        QCOMPARE(rec.seen[1].members, (std::vector<CKelElement*>{beam, Model().m_listElements[2]}));
        QCOMPARE(rec.selectedCounts[1], 2);
        QCOMPARE(View()->m_nBandKind, 0);
        // With the angle filter 0 to 0 only the beam.
        View()->m_nRangeMode = 1;
        DoubleClick(At(-1000, 4000));
        Move(At(7000, 1500));
        Click(At(7000, 1500));
        QCOMPARE(rec.seen.back().members, std::vector<CKelElement*>{beam});
        View()->m_nRangeMode = 0;
        // A joint mode: the click point moves onto the joint picked.
        Execute(ID_JOINT_COORD);
        Click(At(0, 3000, {4, 3}));
        QCOMPARE(rec.seen.back().joints.size(), std::size_t(1));
        QCOMPARE(rec.seen.back().joints[0], left->GetJoint(1));
        QCOMPARE(rec.seen.back().point.GetWorldY(), 3000.0);
        // Renumbering takes single clicks only.
        View()->SelectMode(3);
        DoubleClick(At(-1000, -1000));
        Move(At(7000, 4000));
        Click(At(7000, 4000));
        QVERIFY(rec.seen.back().range);
        QVERIFY(rec.seen.back().joints.empty());
        // Deleting auxiliary lines picks them, never the axes.
        Model().m_listSubLines.Emplace(9000.0, 0);
        Execute(ID_DELETE_SUBLINE);
        Click(At(0, 5000, {2, 0}));  // on the vertical axis
        QVERIFY(rec.seen.back().subLines.empty());
        Click(At(9000, 5000, {2, 0}));
        QCOMPARE(rec.seen.back().subLines.size(), std::size_t(1));
        // Without an operation the selection is let go again.
        View()->SetModeOperation({});
        Execute(ID_ELEMENT_SECTION);
        Click(At(3000, 3000, {1, -4}));
        QCOMPARE(beam->IsSelected(), 0);
    }

    void anIdleRectangleZooms() {
        Show();
        // A rectangle without width does nothing.
        const QPoint a = At(0, 0);
        DoubleClick(a);
        Click(a);
        QCOMPARE(View()->GetScale(), 100);
        QCOMPARE(View()->m_nBandKind, 0);
        // 6000 x 3000 mm on a window of about 900 px: about five times nearer.
        const QPoint b = At(6000, 3000);
        DoubleClick(a);
        Move(b);
        Click(b);
        const double k = 96.0 / 254.0;
        const double fx = Port()->width() / k / 600.0, fy = Port()->height() / k / 300.0;
        const int want = std::max(5, int(100 / std::min(fx, fy) + 0.5));
        QVERIFY2(std::abs(View()->GetScale() - want) <= 1, qPrintable(QString::number(View()->GetScale())));
        // The rectangle's centre at the window's.
        const QPointF c = View()->worldFromDevice(QPoint(Port()->width() / 2, Port()->height() / 2));
        QVERIFY2(std::abs(c.x() - 3000) < 50 && std::abs(c.y() - 1500) < 50,
                 qPrintable(QString("%1, %2").arg(c.x()).arg(c.y())));
    }

    void aBandNearTheEdgeScrollsTheView() {
        Show();
        View()->SetScale(20);
        View()->SetSheetScrollSizes(false);
        HBar()->setValue(HBar()->maximum() / 2);
        VBar()->setValue(VBar()->maximum() / 2);
        DoubleClick(QPoint(300, 300));
        const int h = HBar()->value();
        Move(QPoint(5, 300));  // in the left margin
        QVERIFY(HBar()->value() < h);
        QCOMPARE(View()->m_bBandHidden, 1);
        const int v = VBar()->value();
        Move(QPoint(300, Port()->height() - 5));  // in the bottom margin
        QVERIFY(VBar()->value() > v);
        Move(QPoint(300, 300));
        QCOMPARE(View()->m_bBandHidden, 0);
        // Esc takes the band off; the next Esc ends the mode.
        Key(Qt::Key_Escape);
        QCOMPARE(View()->m_nBandKind, 0);
    }

    void theWheelScrollsALineMoreThanTheScrollArea() {
        Show();
        VBar()->setValue(VBar()->maximum() / 2);
        const int v = VBar()->value();
        const QPoint at(200, 200);
        QWheelEvent down(at, Port()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Port(), &down);
        const int step = VBar()->singleStep();
        QVERIFY2(VBar()->value() - v >= step + 1, qPrintable(QString::number(VBar()->value() - v)));
        const int after = VBar()->value();
        QWheelEvent up(at, Port()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Port(), &up);
        QCOMPARE(VBar()->value(), v);
        QVERIFY(after > v);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitNumericLocale();
    KelViewInputTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "kelview_input_qtest.moc"
