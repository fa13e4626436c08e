/*
 * Runs the application inside the test process and checks its main frame: menus, keys, bars, the
 * two panes, the stored window placement and help. Before each test init clears the settings and
 * starts a fresh CKelApp, and cleanup destroys it. The placement is written when the app ends, so
 * tests that examine it end or restart the app first. Commands are reached by id through the app's
 * router, whose pane target follows the active pane and so decides which of them are enabled.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QWhatsThis>
#include <QtTest>
#include <memory>

#include "../common/PdfTools.h"
#include "../common/TempHome.h"
#include "app/Commands.h"
#include "app/KelApp.h"
#include "app/KelDoc.h"
#include "app/KelTextView.h"
#include "app/MainFrame.h"
#include "editor/KelView.h"
#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/qt/CommandIds.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/Profile.h"

using namespace kel;

// Constructed before main runs, and so before the QApplication and the first use of the settings.
// The printing test also keeps its files under its Root().
static kel::test::TempHome g_home;

namespace {

// One line per menu entry: indentation by depth, then "caption id", "caption >" for a
// popup, "-" for a separator.
void Walk(const QMenu* menu, int depth, QStringList* out) {
    for (QAction* a : menu->actions()) {
        // Two blanks per level. The caller writes the titles of the menu bar itself and starts
        // here at depth 1.
        QString indent(depth * 2, ' ');
        if (a->isSeparator()) {
            *out << indent + "-";
        } else if (a->menu()) {
            *out << indent + a->menu()->title() + " >";
            // The entries of a popup follow its title one level deeper, so the order of the lines
            // is the order on screen.
            Walk(a->menu(), depth + 1, out);
        } else {
            // The command id travels in the action's data. Separators and popups have been dealt
            // with above, so what remains is a command.
            int id = a->data().toInt();
            // The recent-file entries take the names of the files; only the first one shows
            // the placeholder while the list is empty.
            QString text = id > ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST ? "" : a->text();
            *out << indent + text + " " + QString::number(id);
        }
    }
}

// Written exactly as Walk prints it, with a tab between caption and key. Where Walk blanks a
// recent-file caption, the two blanks of indentation and the one before the id remain, hence the
// three blanks before 57617.
const char* const kMenuTree[] = {
    "ﾌｧｲﾙ(&F) >",
    "  新規作成(&N)\tCtrl+N 57600",
    "  開く(&O)...\tCtrl+O 57601",
    "  上書き保存(&S)\tCtrl+S 57603",
    "  名前を付けて保存(&A)... 57604",
    "  -",
    "  図面DXF変換保存(&D) 32796",
    "  計算結果ﾃｷｽﾄ保存(&T) 32797",
    "  -",
    "  印刷ﾍﾟｰｼﾞ設定(&T) 32802",
    "  ﾌﾟﾘﾝﾀの設定(&R)... 57606",
    "  印刷ﾌﾟﾚﾋﾞｭｰ(&V) 57609",
    "  印刷(&P)...\tCtrl+P 57607",
    "  -",
    "  最新のﾌｧｲﾙ 57616",
    "   57617",
    "   57618",
    "   57619",
    "  -",
    "  ｱﾌﾟﾘｹｰｼｮﾝの終了(&X) 57665",
    "編集(&E) >",
    "  部材全消去(&D) 57633",
    "  部材消去(&R) 32781",
    "  補助線消去(&S) 32787",
    "表示(&V) >",
    "  ﾂｰﾙ ﾊﾞｰ(&T) 59392",
    "  ｽﾃｰﾀｽ ﾊﾞｰ(&S) 59393",
    "  分割(&P) 57653",
    "  -",
    "  表示図形(&V) 32784",
    "  表示色(&C) 32789",
    "  フォント(&F) 32794",
    "設定(&S) >",
    "  建物名称(&T) 32801",
    "  基本条件(&B) 32771",
    "  荷重条件(&O) 32800",
    "  入力単位(&U) >",
    "    ＳＩ単位(&S) 32798",
    "    重力単位(&G) 32799",
    "  規定値保存(&F) 32825",
    "  -",
    "  描画(&D) 32780",
    "  補助線(&L) >",
    "    縦補助線(&V) 32785",
    "    横補助線(&H) 32786",
    "  -",
    "  節点条件(&J) >",
    "    支持条件(&S) 32772",
    "    荷重(&L) 32773",
    "    座標(&P) 32779",
    "    番号(&N) 32790",
    "  部材条件(&E) >",
    "    材端条件(&C) 32774",
    "    剛域長(&S) 32775",
    "    荷重(&L) 32776",
    "    断面(&D) 32777",
    "    剛性割増(&G) 32783",
    "    材料定数(&R) 32788",
    "    番号(&N) 32791",
    "    端部交換(&E) 32795",
    "  部材断面検討(&K) >",
    "    部材タイプ(&T) 32803",
    "    曲げ座屈長lb(&B) 32804",
    "    圧縮座屈長lk(&K) 32805",
    "    ﾓｰﾒﾝﾄ修正係数C(&M) 32807",
    "    鉄骨材質(&R) 32806",
    "    応力割増率(&S) 32808",
    "    断面欠損(&L) 32809",
    "  断面登録(&S) 32782",
    "  材質登録(&R) 32810",
    "計算(&C) >",
    "  通常計算(&C) 32778",
    "  引張材の圧縮無視計算(&S) 32822",
    "ﾍﾙﾌﾟ(&H) >",
    "  ﾄﾋﾟｯｸの検索(&H) 57667",
    "  -",
    "  ﾊﾞｰｼﾞｮﾝ情報(&A)... 57664",
};

// 0 for a separator.
const int kToolBarIds[] = {57600, 57601, 57603, 0, 57607, 0, 32771, 32785, 32786, 32780, 32781,
                           0, 32778, 32784, 0, 32772, 32773, 32779, 32790, 0, 32774, 32775, 32776,
                           32777, 32783, 32788, 32791, 32795, 32782, 0, 32803, 32804, 32805,
                           32807, 32806, 32808, 32809, 0, 57664, 57669};

}  // namespace

class MainFrameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CKelApp> m_app;

    // The frame changes with each start of the app, so tests ask for it anew after a restart
    // instead of keeping the pointer. The cast is unchecked and needs a running app.
    CMainFrame* Frame() { return static_cast<CMainFrame*>(m_app->MainWindow()); }
    CommandRouter& Router() { return m_app->Router(); }
    // The globals outlive an app object, so they are reset before the next one is built. Waiting
    // for the window to be exposed lets the tests rely on real sizes and focus.
    void Start() {
        ResetGlobals();
        m_app = std::make_unique<CKelApp>();
        QVERIFY(m_app->InitInstance({}));
        QVERIFY(Frame());
        QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    }
    // The old app must be gone before Start. The assignment there builds the new app before it
    // releases the old one, which would then save its placement too late to be read.
    void Restart() {
        m_app.reset();
        Start();
    }
    // Opens the settings afresh at each call; a key that was never written gives an empty string.
    QString Setting(const char* key) {
        return QSettings("Ovik", "Kelmora").value(QString("WindowSize/") + key).toString();
    }
    // A normal window with this rectangle; the frame of the running program writes its own
    // placement when it ends, so it ends first.
    void StartWithRect(const char* rect) {
        m_app.reset();
        WriteProfileString("WindowSize", "Rect", rect);
        // Without this the window would start maximised, as it does on empty settings, and the
        // rectangle would not be its actual size.
        WriteProfileInt("WindowSize", "Max", 0);
        Start();
    }
    // A widget reports focus only while its window is active, so tests that check hasFocus() or
    // send keys to the focus widget call this first.
    void Activate() {
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
    }

private slots:
    void init() {
        // Cleared before the start, because the frame reads its placement from here.
        QSettings("Ovik", "Kelmora").clear();
        Start();
    }
    // Runs after a failed test too, and while the QApplication still exists, which the widgets
    // need for their destruction.
    void cleanup() { m_app.reset(); }

    void theMenuTreeHasTheCaptionsAndIds() {
        QStringList tree;
        for (QAction* a : Frame()->menuBar()->actions()) {
            tree << a->menu()->title() + " >";
            Walk(a->menu(), 1, &tree);
        }
        QStringList expected;
        for (const char* line : kMenuTree) expected << QString::fromUtf8(line);
        // Comparing lists rather than one joined text makes a failure name the first line that
        // differs.
        QCOMPARE(tree, expected);
        // Every action is found by the name of its command.
        QCOMPARE(Router().FindAction(ID_FILE_SAVE_TEXT)->objectName(), QString("ID_FILE_SAVE_TEXT"));
        QCOMPARE(Router().FindAction(ID_CALC_NORMAL)->objectName(), QString("ID_CALC_NORMAL"));
    }
    // The keys are compared in order, since the first shortcut of an action is the one Qt shows in
    // the menu. An action attached to no widget would never react to its keys, hence the check at
    // the end.
    void theKeysReachTheirCommands() {
        const struct {
            int id;
            const char* keys;
        } cases[] = {
            {ID_FILE_NEW, "Ctrl+N"},      {ID_FILE_OPEN, "Ctrl+O"},
            {ID_FILE_SAVE, "Ctrl+S"},     {ID_FILE_PRINT, "Ctrl+P"},
            {ID_EDIT_UNDO, "Ctrl+Z, Alt+Backspace"},
            {ID_EDIT_CUT, "Ctrl+X, Shift+Del"},
            {ID_EDIT_COPY, "Ctrl+C, Ctrl+Ins"},
            {ID_EDIT_PASTE, "Ctrl+V, Shift+Ins"},
            {ID_NEXT_PANE, "F6"},         {ID_PREV_PANE, "Shift+F6"},
            {ID_HELP, "F1"},              {ID_CONTEXT_HELP, "Shift+F1"},
        };
        for (const auto& c : cases) {
            QAction* a = Router().FindAction(c.id);
            QVERIFY2(a, c.keys);
            QStringList keys;
            for (const QKeySequence& k : a->shortcuts()) keys << k.toString();
            QCOMPARE(keys.join(", "), QString(c.keys));
            // Reachable: in a menu of the frame or on the frame itself.
            QVERIFY(!a->associatedObjects().isEmpty());
        }
    }
    void commandsWithoutAHandlerAreDisabled() {
        // The enabled states are brought up to date by this call, so it is repeated after each
        // change of pane before they are read.
        Router().UpdateActions();
        for (int id : {int(ID_EDIT_COPY), int(ID_EDIT_UNDO)})
            QVERIFY2(!Router().FindAction(id)->isEnabled(), qPrintable(QString::number(id)));
        for (int id : {int(ID_FILE_NEW), int(ID_FILE_SAVE), int(ID_APP_ABOUT), int(ID_VIEW_TOOLBAR),
                       int(ID_NEXT_PANE), int(ID_HELP_FINDER), int(ID_CONTEXT_HELP), int(ID_WINDOW_SPLIT),
                       int(ID_DRAW_MEMBER)})
            QVERIFY2(Router().FindAction(id)->isEnabled(), qPrintable(QString::number(id)));
        // The report view's commands only while its pane is the active one; printing is
        // the graphical view's there.
        Frame()->SetActivePane(0);
        Router().UpdateActions();
        QVERIFY(!Router().FindAction(ID_FILE_SAVE_TEXT)->isEnabled());
        QVERIFY(Router().FindAction(ID_FILE_PRINT)->isEnabled());
        QVERIFY(Router().FindAction(ID_CALC_NORMAL)->isEnabled());
        QVERIFY(Router().FindAction(ID_FILE_SAVE_DXF)->isEnabled());
        // The cast to the common base gives both sides the same pointer type, so the comparison is
        // one of the same object.
        QCOMPARE(Router().Target(CommandRouter::pane),
                 static_cast<CommandTarget*>(Frame()->KelView()));
        // With the report pane active the picture is reversed: saving the text becomes available
        // and the commands of the graphical view go grey, while printing works from either pane.
        Frame()->SetActivePane(1);
        Router().UpdateActions();
        QVERIFY(Router().FindAction(ID_FILE_SAVE_TEXT)->isEnabled());
        QVERIFY(Router().FindAction(ID_FILE_PRINT)->isEnabled());
        // The calculation is the graphical view's.
        QVERIFY(!Router().FindAction(ID_CALC_NORMAL)->isEnabled());
        QVERIFY(!Router().FindAction(ID_CALC_TENSION_ONLY)->isEnabled());
        QVERIFY(!Router().FindAction(ID_FILE_SAVE_DXF)->isEnabled());
    }
    void theToolbarHasItsButtonsInOrderWithIcons() {
        QToolBar* bar = Frame()->ToolBar();
        QCOMPARE(bar->objectName(), QString("toolBar"));
        QList<int> ids;
        for (QAction* a : bar->actions()) {
            ids << (a->isSeparator() ? 0 : a->data().toInt());
            if (a->isSeparator()) continue;
            // Drawn at button size, so the check covers what the user would see.
            QImage img = a->icon().pixmap(16, 15).toImage();
            QVERIFY2(!img.isNull(), qPrintable(a->objectName()));
            // An image can be valid and yet fully transparent. The comparison yields 0 or 1 for
            // each pixel, so this counts the visible ones.
            int drawn = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) drawn += qAlpha(img.pixel(x, y)) > 0;
            QVERIFY2(drawn > 10, qPrintable(a->objectName()));
            QVERIFY2(!a->toolTip().contains('&') && !a->toolTip().contains('\t'),
                     qPrintable(a->toolTip()));
        }
        QCOMPARE(ids, QList<int>(std::begin(kToolBarIds), std::end(kToolBarIds)));
        // The menu caption is "開く(&O)...\tCtrl+O"; the bracketed mnemonic, the dots and the key
        // are all dropped for the tooltip.
        QCOMPARE(Router().FindAction(ID_FILE_OPEN)->toolTip(), QString("開く"));
        QCOMPARE(Router().FindAction(ID_ELEMENT_LB)->toolTip(), QString("曲げ座屈長lb"));
    }
    void theStatusBarHasSixPanes() {
        QStatusBar* bar = Frame()->statusBar();
        // The panes are found by object name, "pane" and one digit, so other labels in the bar do
        // not count.
        QCOMPARE(bar->findChildren<QLabel*>(QRegularExpression("^pane\\d$")).size(), 6);
        // Fixed, and wide enough for a cursor coordinate in the font at hand.
        for (int i = 1; i <= 3; ++i) {
            QLabel* pane = Frame()->StatusPane(i);
            QVERIFY(pane->width() >= 50);
            // Equal minimum and maximum widths mean that the layout cannot stretch or squeeze the
            // pane.
            QCOMPARE(pane->minimumWidth(), pane->maximumWidth());
            // Measured against the inside of the pane, without its frame, with a sample of a
            // letter, a sign and six digits.
            QVERIFY(pane->fontMetrics().horizontalAdvance("X -000000") <= pane->contentsRect().width());
        }
        QVERIFY(Frame()->StatusPane(0)->width() > 200);  // it stretches
        Frame()->SetPaneText(3, "1/100");
        QCOMPARE(Frame()->StatusPane(3)->text(), QString("1/100"));
        // The first argument goes to pane 4 and the second to pane 5; an indicator that is off
        // leaves its pane empty rather than grey.
        Frame()->SetLockIndicators(true, false);
        QCOMPARE(Frame()->StatusPane(4)->text(), QString("CAP"));
        QCOMPARE(Frame()->StatusPane(5)->text(), QString());
        Frame()->SetLockIndicators(false, true);
        QCOMPARE(Frame()->StatusPane(4)->text(), QString());
        QCOMPARE(Frame()->StatusPane(5)->text(), QString("NUM"));
        // The bars sit right under the menu: the toolbar, then the dialog bar.
        QVERIFY(Frame()->ToolBar()->geometry().bottom() < Frame()->DialogBar()->geometry().top());
        QCOMPARE(Frame()->toolBarArea(Frame()->DialogBar()), Qt::TopToolBarArea);
    }
    void theDialogBarHasItsControls() {
        CDialogBar* bar = Frame()->DialogBar();
        // The views have no direct pointer to the bar in this call: it is found starting from a
        // widget inside the frame.
        QCOMPARE(FindDialogBar(Frame()->TextView()), bar);
        const struct {
            int id;
            const char* name;
            const char* kind;
            const char* text;
        } controls[] = {
            {IDC_CASE_BASIC, "caseBasic", "QRadioButton", "基本"},
            {IDC_CASE_LONG, "caseLong", "QRadioButton", "長期"},
            {IDC_CASE_SHORT, "caseShort", "QRadioButton", "短期"},
            {IDC_CASE_LIST, "caseList", "QComboBox", ""},
            {IDC_RANGE_ALL, "rangeAll", "QRadioButton", "全て"},
            {IDC_RANGE_ANGLE, "rangeAngle", "QRadioButton", "角度指定"},
            {IDC_ANGLE_FROM, "angleFrom", "QLineEdit", ""},
            {IDC_ANGLE_TO, "angleTo", "QLineEdit", ""},
        };
        QWidget* previous = nullptr;
        for (const auto& c : controls) {
            QWidget* w = bar->Control(c.id);
            QVERIFY2(w, c.name);
            QCOMPARE(w->objectName(), QString(c.name));
            // The exact class is asked for, and QCOMPARE compares C strings by their content, not
            // their address.
            QCOMPARE(w->metaObject()->className(), c.kind);
            if (auto* b = qobject_cast<QRadioButton*>(w)) QCOMPARE(b->text(), QString(c.text));
            // The table runs from left to right, so each control must lie further right than the
            // one before. The first has no predecessor to compare with.
            if (previous) QVERIFY2(previous->x() < w->x(), c.name);  // left to right
            previous = w;
        }
        QVERIFY(!qobject_cast<QComboBox*>(bar->Control(IDC_CASE_LIST))->isEditable());
        QStringList labels;
        for (QLabel* l : bar->findChildren<QLabel*>()) labels << l->text();
        QCOMPARE(labels, QStringList({"範囲選択", "～", "度"}));
        // The two groups choose independently.
        qobject_cast<QRadioButton*>(bar->Control(IDC_CASE_LONG))->click();
        // Radio buttons under one parent exclude each other by default. If the two groups were not
        // kept apart, this click would clear the load case chosen just before.
        qobject_cast<QRadioButton*>(bar->Control(IDC_RANGE_ANGLE))->click();
        QVERIFY(qobject_cast<QRadioButton*>(bar->Control(IDC_CASE_LONG))->isChecked());
    }
    void theReportPaneDisablesTheDialogBarAndF6SwitchesPanes() {
        Activate();
        CDialogBar* bar = Frame()->DialogBar();
        QWidget* upper = Frame()->Pane(0);
        QVERIFY(upper->hasFocus());
        QCOMPARE(Frame()->ActivePane(), 0);
        QVERIFY(bar->Control(IDC_CASE_LIST)->isEnabled());

        // The key goes to the widget that has the focus, as from a real keyboard, so this also
        // covers the way from the shortcut to the command.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QVERIFY(Frame()->TextView()->hasFocus());
        QCOMPARE(Frame()->ActivePane(), 1);
        QCOMPARE(Router().Target(CommandRouter::pane), static_cast<CommandTarget*>(Frame()->TextView()));
        for (int id : {IDC_CASE_BASIC, IDC_CASE_LONG, IDC_CASE_SHORT, IDC_CASE_LIST, IDC_RANGE_ALL,
                       IDC_RANGE_ANGLE, IDC_ANGLE_FROM, IDC_ANGLE_TO})
            QVERIFY2(!bar->Control(id)->isEnabled(), qPrintable(QString::number(id)));

        // Focus on a bar keeps the active pane.
        Frame()->ToolBar()->setFocus();
        // The toolbar is not a pane, so taking the focus there must not change which view receives
        // the commands.
        QCOMPARE(Frame()->ActivePane(), 1);

        QTest::keyClick(Frame()->TextView(), Qt::Key_F6, Qt::ShiftModifier);
        QVERIFY(upper->hasFocus());
        QCOMPARE(Frame()->ActivePane(), 0);
        QVERIFY(bar->Control(IDC_CASE_LIST)->isEnabled());
        // Stepping back from pane 0 wraps round to pane 1.
        Router().Execute(ID_PREV_PANE);
        QVERIFY(Frame()->TextView()->hasFocus());
    }
    void aFirstRunOpensMaximisedAtTheDefaults() {
        QVERIFY(Frame()->isMaximized());
        // The size a maximised window would return to, which is what gets stored, not the size of
        // the screen.
        QCOMPARE(Frame()->normalGeometry(), QRect(0, 0, 640, 480));
        // The wanted height of the upper pane, kept as it is although the normal window of 480
        // could not hold it.
        QCOMPARE(Frame()->m_nPaneHeight, 600);
        // Ending the app writes the placement that the next lines read.
        m_app.reset();
        QCOMPARE(Setting("Rect"), QString("0000 0000 0640 0480"));
        QCOMPARE(Setting("Icon"), QString("0"));
        QCOMPARE(Setting("Max"), QString("1"));
    }
    void thePlacementComesBackAsItWasLeft() {
        // The offscreen platform pushes windows off its top-left edge back by the frame, so
        // the negative ones are left to the text test below.
        const QRect rects[] = {QRect(QPoint(10, 20), QPoint(639, 479)),
                               QRect(QPoint(9999, 9999), QPoint(10998, 10798)),
                               QRect(QPoint(12000, 3), QPoint(13099, 903))};
        // In the table QRect takes two corners, and Qt counts the second as inside: (10, 20) to
        // (639, 479) is 630 wide and 460 high.
        for (const QRect& r : rects) {
            // The window may be maximised from the start, and a geometry is meant for the normal
            // state, so that state comes first.
            Frame()->showNormal();
            Frame()->setGeometry(r);
            Restart();
            QCOMPARE(Frame()->normalGeometry(), r);
            QVERIFY(!Frame()->isMaximized());
        }
        // Left by the last rectangle. The stored right and bottom lie one past the inclusive
        // corner, so 13099 and 903 become 13100 and 904. Four digits are the least width, and
        // larger numbers take more.
        QCOMPARE(Setting("Rect"), QString("12000 0003 13100 0904"));
        // Minimised from maximised: the next run starts minimised and restores maximised.
        Frame()->setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
        Restart();
        QCOMPARE(Frame()->windowState(), Qt::WindowMinimized | Qt::WindowMaximized);
        // These values were written by the run that Restart ended, not by the one now on screen.
        QCOMPARE(Setting("Icon"), QString("1"));
        QCOMPARE(Setting("Max"), QString("1"));
        // Minimised from the normal state: the next run starts normal.
        Frame()->setWindowState(Qt::WindowMinimized);
        // Ended without a new start, as the point here is what gets written: neither flag is set,
        // so the next start will be normal.
        m_app.reset();
        QCOMPARE(Setting("Icon"), QString("0"));
        QCOMPARE(Setting("Max"), QString("0"));
    }
    void printingFromTheCommandLineKeepsThePlacement() {
        Frame()->showNormal();
        Frame()->setGeometry(100, 120, 700, 500);
        // Ends the windowed run so that its placement is in the settings; it serves as the
        // reference for the comparison at the end.
        m_app.reset();
        QString before = Setting("Rect");
        QString path = g_home.Root() + "/print.kel";
        CKelControl model;
        model.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
        // The file name is passed as bytes in the encoding of the file system, which encodeName
        // supplies.
        QVERIFY(WriteDocumentFile(QFile::encodeName(path).toStdString(), model,
                                  [](const std::string&) {}));
        // The steps of Start are repeated by hand, since Start demands that InitInstance succeeds
        // and that there is a frame.
        ResetGlobals();
        kel::test::UsePdfPrinter(g_home.Root() + "/print.pdf");
        m_app = std::make_unique<CKelApp>();
        // false tells the caller not to enter the event loop; here it is the expected result and
        // no error.
        QVERIFY(!m_app->InitInstance({"/p", path}));  // printed without a window, then ends
        // If the ending of this run wrote a placement, it would replace the one stored above.
        m_app.reset();
        QCOMPARE(Setting("Rect"), before);
        QCOMPARE(Setting("Max"), QString("0"));
    }
    void theStoredRectangleIsReadAsFourIntegers() {
        // The text holds left, top, right and bottom, and the size is the difference: 640 - 10 =
        // 630 by 480 - 20 = 460. Any run of blanks or tabs separates the numbers. Missing ones
        // count as 0, so "12" gives a width of 0 - 12 = -12. A word that is no number also counts
        // as 0 and the rest is still read.
        const struct {
            const char* text;
            QRect rect;
        } cases[] = {
            {"0010 0020 0640 0480", QRect(QPoint(10, 20), QSize(630, 460))},
            {"-999 -999 9999 9999", QRect(QPoint(-999, -999), QSize(10998, 10998))},
            {"10000 20 30000 400", QRect(QPoint(10000, 20), QSize(20000, 380))},
            {" 5\t6  7 8 ", QRect(QPoint(5, 6), QSize(2, 2))},
            {"12", QRect(QPoint(12, 0), QSize(-12, 0))},
            {"x 1 2 3", QRect(QPoint(0, 1), QSize(2, 2))},
        };
        for (const auto& c : cases) QCOMPARE(ParseWindowRect(c.text), c.rect);
        // Writing and reading back must return the same rectangle, also for negative numbers and
        // for those longer than four digits.
        for (int v : {-999, -1, 0, 7, 9999, 10000}) {
            QRect r(QPoint(v, v), QSize(100, 50));
            QCOMPARE(ParseWindowRect(FormatWindowRect(r)), r);
        }
        // The sign takes up one of the four places, so -5 becomes "-005". Right is -5 + 100 = 95
        // and bottom 7 + 50 = 57.
        QCOMPARE(QString::fromStdString(FormatWindowRect(QRect(-5, 7, 100, 50))),
                 QString("-005 0007 0095 0057"));
    }
    void theSplitterHeightIsKept() {
        // Tall enough for an upper pane of 600 with the bars and some report view below it.
        StartWithRect("0000 0000 0800 0780");
        QCOMPARE(Frame()->Splitter()->sizes().value(0), 600);
        // A taller window gives the report view the height; a window too short for the upper
        // pane takes it from there, and it comes back when the window grows again.
        Frame()->resize(800, 900);
        QCOMPARE(Frame()->Splitter()->sizes().value(0), 600);
        QVERIFY(Frame()->Splitter()->sizes().value(1) > 150);
        Frame()->resize(800, 500);
        // The shortened pane is a temporary state: the wanted 600 is remembered, as the next
        // resize shows.
        QVERIFY(Frame()->Splitter()->sizes().value(0) < 600);
        Frame()->resize(800, 780);
        QCOMPARE(Frame()->Splitter()->sizes().value(0), 600);
        QList<int> sizes = Frame()->Splitter()->sizes();
        // The two heights add up to the previous total. QSplitter spreads any difference over its
        // parts, and the upper pane would then miss 450.
        Frame()->Splitter()->setSizes({450, sizes[0] + sizes[1] - 450});
        Restart();
        // The height of the upper pane is stored under this key.
        QCOMPARE(Setting("Pain"), QString("450"));
        QCOMPARE(Frame()->Splitter()->sizes().value(0), 450);
    }
    void theSplitCommandMovesTheBarByKeys() {
        // The height leaves room below the bar, so that it can move down before the lower pane
        // reaches its smallest size.
        StartWithRect("0000 0000 0800 0900");
        Activate();
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // Starts tracking: from here the keys sent to the focused widget move the splitter bar.
        Router().Execute(ID_WINDOW_SPLIT);
        QTest::keyClick(focus, Qt::Key_Down);
        QTest::keyClick(focus, Qt::Key_Down);
        QTest::keyClick(focus, Qt::Key_Up, Qt::ControlModifier);
        // An arrow key moves the bar by 16 and with Ctrl by 1, so two steps down and a small one
        // up give 16 + 16 - 1 = 31.
        QCOMPARE(Frame()->Splitter()->sizes().value(0), 600 + 31);
        // Escape gives up the move and returns the bar to where tracking began, whereas Return
        // below keeps the new place.
        QTest::keyClick(focus, Qt::Key_Escape);
        QCOMPARE(Frame()->Splitter()->sizes().value(0), 600);
        Router().Execute(ID_WINDOW_SPLIT);
        QTest::keyClick(focus, Qt::Key_Up);
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(focus, Qt::Key_Up);  // tracking has ended
        QCOMPARE(Frame()->Splitter()->sizes().value(0), 600 - 16);
    }
    void theBarsAreToggledAndComeBackAsLeft() {
        Router().Execute(ID_VIEW_TOOLBAR);
        Router().Execute(ID_VIEW_STATUS_BAR);
        // isHidden() tells whether the bar itself was hidden, whatever the state of the window
        // around it.
        QVERIFY(Frame()->ToolBar()->isHidden());
        QVERIFY(Frame()->statusBar()->isHidden());
        // The check mark in the menu has to follow the bar, here without a call to UpdateActions
        // in the test.
        QVERIFY(!Router().FindAction(ID_VIEW_TOOLBAR)->isChecked());
        Restart();
        QVERIFY(Frame()->ToolBar()->isHidden());
        QVERIFY(Frame()->statusBar()->isHidden());
        Router().Execute(ID_VIEW_TOOLBAR);
        QVERIFY(!Frame()->ToolBar()->isHidden());
        QVERIFY(Router().FindAction(ID_VIEW_TOOLBAR)->isChecked());
    }
    void helpOpensTheFileBesideTheProgramOrSaysItIsMissing() {
        QString path = CMainFrame::HelpFilePath();
        QCOMPARE(QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath());
        QStringList opened;
        // Replaces the opener, so that no browser starts and the requested paths are collected.
        // The former one is returned and kept for the end of the test.
        auto old = CMainFrame::SetHelpOpener([&](const QString& p) {
            opened << p;
            return true;
        });
        {
            // A help file left by an earlier, aborted run would make this half of the test fail.
            QFile::remove(path);
            ScriptedMessages box;
            Router().Execute(ID_HELP);
            QCOMPARE(box.Texts(), QStringList{"ヘルプ ファイル " + path + " が見つかりません。"});
            QVERIFY(opened.isEmpty());
        }
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<html></html>");
            f.close();
            ScriptedMessages box;
            Router().Execute(ID_HELP);
            // Both help commands lead to the same file, so the path is recorded twice.
            Router().Execute(ID_HELP_FINDER);
            QVERIFY(box.Shown().empty());
            QCOMPARE(opened, QStringList({path, path}));
            QFile::remove(path);
        }
        // The replacement refers to the local list above, so it must be taken out before the test
        // returns.
        CMainFrame::SetHelpOpener(old);
        Router().Execute(ID_CONTEXT_HELP);
        QVERIFY(QWhatsThis::inWhatsThisMode());
        // This mode belongs to the whole application and would swallow the next mouse click, so it
        // is ended here.
        QWhatsThis::leaveWhatsThisMode();
    }
};

// Written out instead of using QTEST_MAIN, so that the numeric locale can be set between the
// QApplication and the tests. On Unix the constructor of QApplication adopts the system's locale,
// which would undo a setting made earlier.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kel::InitNumericLocale();
    MainFrameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "mainframe_qtest.moc"
