/*
 * Builds the main window from static tables and keeps its layout between runs. The constructor
 * creates the menus first, since the toolbar looks up the same router actions by id, then the bars
 * and the two-row splitter whose views are added to the document. Commands are handled by small
 * lambdas registered with OnCommand, and the active pane, set by focus changes or pane switching,
 * is passed to the router as its pane target. The first ActivateFrame reads the stored placement
 * and the destructor writes it back, so both must use the same profile keys. An application-wide
 * event filter drives the keyboard split mode and, on X11, the lock-key indicators.
 */
#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QUrl>
#include <QWhatsThis>
#include <algorithm>
#include <cstdlib>

#include "app/Commands.h"
#include "app/KelTextView.h"
#include "editor/KelView.h"
#include "platform/core/Format.h"
#include "platform/qt/CommandIds.h"
#include "platform/qt/DocManager.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/Profile.h"

// Outside any namespace, as the resource initialiser requires.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace kel {

// Adds the width and height to the origin because QRect::right() and bottom() are one less than
// the exclusive edge. A rectangle at (10, 20) of 640 x 480 gives "0010 0020 0650 0500". Four
// digits are a minimum, so longer numbers are written in full.
std::string FormatWindowRect(const QRect& r) {
    return Format("%04d %04d %04d %04d", r.left(), r.top(), r.left() + r.width(),
                  r.top() + r.height());
}

// Reverses FormatWindowRect: "0010 0020 0650 0500" gives the origin (10, 20) and the size 640 x
// 480.
QRect ParseWindowRect(const std::string& text) {
    int v[4] = {0, 0, 0, 0};
    const char* p = text.c_str();
    for (int& field : v) {
        while (*p == ' ' || *p == '\t') ++p;
        // The end of the text leaves the remaining fields at their initial 0.
        if (!*p) break;
        char* end = nullptr;
        // The base must be given as 10: with automatic detection the leading zeros written by
        // FormatWindowRect would make the numbers octal.
        long n = std::strtol(p, &end, 10);
        // strtol leaves end at p when it finds no digits. The field is then 0, and the loop below
        // skips the whole word, so "abc 5" reads as 0 and 5, and "12px 30" as 12 and 30.
        field = end == p ? 0 : static_cast<int>(n);
        p = end;
        while (*p && *p != ' ' && *p != '\t') ++p;  // junk after the digits
    }
    return QRect(QPoint(v[0], v[1]), QSize(v[2] - v[0], v[3] - v[1]));
}

}  // namespace kel

namespace {

constexpr const char* kSection = "WindowSize";
constexpr const char* kBarSection = "BarState";
// Used when no "Rect" is stored in the profile.
const QRect kDefaultRect(0, 0, 640, 480);

// The help file is opened by the desktop unless a test stands in.
CMainFrame::FileOpener& HelpOpener() {
    // One opener is shared by all frames. While it is empty, OnHelp goes through the desktop
    // services.
    static CMainFrame::FileOpener opener;
    return opener;
}

// Menu entries: a popup opens with its caption and ends at kEnd.
enum : int { kPopup = -1, kEnd = -2, kSeparator = -3 };

// One row of the menu or accelerator table. The id is either a command or one of the negative
// markers above; separators and ends carry no name or caption.
struct MenuEntry {
    int id;
    const char* name;     // objectName of the action or menu
    const char* caption;  // UTF-8
    // Key sequences separated by semicolons, or null for none. The key text after the tab in a
    // caption is for display only, so the two have to be changed together.
    const char* keys = nullptr;
};

// A flat list that BuildMenus walks in order, nesting by markers: menuUnits opens inside
// menuSettings and its kEnd returns to menuSettings. Each kPopup needs its own kEnd, and commands
// and separators must stand inside a popup, because BuildMenus adds them to the innermost open
// one.
const MenuEntry kMenu[] = {
    {kPopup, "menuFile", "ﾌｧｲﾙ(&F)"},
    {kel::ID_FILE_NEW, "ID_FILE_NEW", "新規作成(&N)\tCtrl+N", "Ctrl+N"},
    {kel::ID_FILE_OPEN, "ID_FILE_OPEN", "開く(&O)...\tCtrl+O", "Ctrl+O"},
    {kel::ID_FILE_SAVE, "ID_FILE_SAVE", "上書き保存(&S)\tCtrl+S", "Ctrl+S"},
    {kel::ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS", "名前を付けて保存(&A)..."},
    {kSeparator, nullptr, nullptr},
    {kel::ID_FILE_SAVE_DXF, "ID_FILE_SAVE_DXF", "図面DXF変換保存(&D)"},
    {kel::ID_FILE_SAVE_TEXT, "ID_FILE_SAVE_TEXT", "計算結果ﾃｷｽﾄ保存(&T)"},
    {kSeparator, nullptr, nullptr},
    {kel::ID_FILE_PRINT_PAGE_SETUP, "ID_FILE_PRINT_PAGE_SETUP", "印刷ﾍﾟｰｼﾞ設定(&T)"},
    {kel::ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP", "ﾌﾟﾘﾝﾀの設定(&R)..."},
    {kel::ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"},
    {kel::ID_FILE_PRINT, "ID_FILE_PRINT", "印刷(&P)...\tCtrl+P", "Ctrl+P"},
    {kSeparator, nullptr, nullptr},
    {kel::ID_FILE_MRU_FIRST, "ID_FILE_MRU_FILE1", "最新のﾌｧｲﾙ"},
    {kel::ID_FILE_MRU_FIRST + 1, "ID_FILE_MRU_FILE2", "最新のﾌｧｲﾙ"},
    {kel::ID_FILE_MRU_FIRST + 2, "ID_FILE_MRU_FILE3", "最新のﾌｧｲﾙ"},
    {kel::ID_FILE_MRU_FIRST + 3, "ID_FILE_MRU_FILE4", "最新のﾌｧｲﾙ"},
    {kSeparator, nullptr, nullptr},
    {kel::ID_APP_EXIT, "ID_APP_EXIT", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
    {kEnd, nullptr, nullptr},

    {kPopup, "menuEdit", "編集(&E)"},
    {kel::ID_EDIT_CLEAR_ALL, "ID_EDIT_CLEAR_ALL", "部材全消去(&D)"},
    {kel::ID_DELETE_MEMBER, "ID_DELETE_MEMBER", "部材消去(&R)"},
    {kel::ID_DELETE_SUBLINE, "ID_DELETE_SUBLINE", "補助線消去(&S)"},
    {kEnd, nullptr, nullptr},

    {kPopup, "menuView", "表示(&V)"},
    {kel::ID_VIEW_TOOLBAR, "ID_VIEW_TOOLBAR", "ﾂｰﾙ ﾊﾞｰ(&T)"},
    {kel::ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"},
    {kel::ID_WINDOW_SPLIT, "ID_WINDOW_SPLIT", "分割(&P)"},
    {kSeparator, nullptr, nullptr},
    {kel::ID_VIEW_DISPLAY, "ID_VIEW_DISPLAY", "表示図形(&V)"},
    {kel::ID_VIEW_COLOR, "ID_VIEW_COLOR", "表示色(&C)"},
    {kel::ID_VIEW_FONT, "ID_VIEW_FONT", "フォント(&F)"},
    {kEnd, nullptr, nullptr},

    {kPopup, "menuSettings", "設定(&S)"},
    {kel::ID_SET_BUILDING_NAME, "ID_SET_BUILDING_NAME", "建物名称(&T)"},
    {kel::ID_SET_BASIC_CONDITION, "ID_SET_BASIC_CONDITION", "基本条件(&B)"},
    {kel::ID_SET_LOAD_CONDITION, "ID_SET_LOAD_CONDITION", "荷重条件(&O)"},
    {kPopup, "menuUnits", "入力単位(&U)"},
    {kel::ID_UNIT_SI, "ID_UNIT_SI", "ＳＩ単位(&S)"},
    {kel::ID_UNIT_GRAVITY, "ID_UNIT_GRAVITY", "重力単位(&G)"},
    {kEnd, nullptr, nullptr},
    {kel::ID_SAVE_DEFAULTS, "ID_SAVE_DEFAULTS", "規定値保存(&F)"},
    {kSeparator, nullptr, nullptr},
    {kel::ID_DRAW_MEMBER, "ID_DRAW_MEMBER", "描画(&D)"},
    {kPopup, "menuSubLines", "補助線(&L)"},
    {kel::ID_SUBLINE_VERTICAL, "ID_SUBLINE_VERTICAL", "縦補助線(&V)"},
    {kel::ID_SUBLINE_HORIZONTAL, "ID_SUBLINE_HORIZONTAL", "横補助線(&H)"},
    {kEnd, nullptr, nullptr},
    {kSeparator, nullptr, nullptr},
    {kPopup, "menuJoint", "節点条件(&J)"},
    {kel::ID_JOINT_SUPPORT, "ID_JOINT_SUPPORT", "支持条件(&S)"},
    {kel::ID_JOINT_LOAD, "ID_JOINT_LOAD", "荷重(&L)"},
    {kel::ID_JOINT_COORD, "ID_JOINT_COORD", "座標(&P)"},
    {kel::ID_JOINT_NUMBER, "ID_JOINT_NUMBER", "番号(&N)"},
    {kEnd, nullptr, nullptr},
    {kPopup, "menuElement", "部材条件(&E)"},
    {kel::ID_ELEMENT_END_CONDITION, "ID_ELEMENT_END_CONDITION", "材端条件(&C)"},
    {kel::ID_ELEMENT_RIGID_ZONE, "ID_ELEMENT_RIGID_ZONE", "剛域長(&S)"},
    {kel::ID_ELEMENT_LOAD, "ID_ELEMENT_LOAD", "荷重(&L)"},
    {kel::ID_ELEMENT_SECTION, "ID_ELEMENT_SECTION", "断面(&D)"},
    {kel::ID_ELEMENT_STIFFNESS, "ID_ELEMENT_STIFFNESS", "剛性割増(&G)"},
    {kel::ID_ELEMENT_MATERIAL_CONST, "ID_ELEMENT_MATERIAL_CONST", "材料定数(&R)"},
    {kel::ID_ELEMENT_NUMBER, "ID_ELEMENT_NUMBER", "番号(&N)"},
    {kel::ID_ELEMENT_SWAP_ENDS, "ID_ELEMENT_SWAP_ENDS", "端部交換(&E)"},
    {kEnd, nullptr, nullptr},
    {kPopup, "menuCheck", "部材断面検討(&K)"},
    {kel::ID_ELEMENT_KIND, "ID_ELEMENT_KIND", "部材タイプ(&T)"},
    {kel::ID_ELEMENT_LB, "ID_ELEMENT_LB", "曲げ座屈長lb(&B)"},
    {kel::ID_ELEMENT_LK, "ID_ELEMENT_LK", "圧縮座屈長lk(&K)"},
    {kel::ID_ELEMENT_MOMENT_FACTOR, "ID_ELEMENT_MOMENT_FACTOR", "ﾓｰﾒﾝﾄ修正係数C(&M)"},
    {kel::ID_ELEMENT_STEEL, "ID_ELEMENT_STEEL", "鉄骨材質(&R)"},
    {kel::ID_ELEMENT_STRESS_INCREASE, "ID_ELEMENT_STRESS_INCREASE", "応力割増率(&S)"},
    {kel::ID_ELEMENT_SECTION_LOSS, "ID_ELEMENT_SECTION_LOSS", "断面欠損(&L)"},
    {kEnd, nullptr, nullptr},
    {kel::ID_REGISTER_SECTION, "ID_REGISTER_SECTION", "断面登録(&S)"},
    {kel::ID_REGISTER_MATERIAL, "ID_REGISTER_MATERIAL", "材質登録(&R)"},
    {kEnd, nullptr, nullptr},

    {kPopup, "menuCalc", "計算(&C)"},
    {kel::ID_CALC_NORMAL, "ID_CALC_NORMAL", "通常計算(&C)"},
    {kel::ID_CALC_TENSION_ONLY, "ID_CALC_TENSION_ONLY", "引張材の圧縮無視計算(&S)"},
    {kEnd, nullptr, nullptr},

    {kPopup, "menuHelp", "ﾍﾙﾌﾟ(&H)"},
    {kel::ID_HELP_FINDER, "ID_HELP_FINDER", "ﾄﾋﾟｯｸの検索(&H)"},
    {kSeparator, nullptr, nullptr},
    {kel::ID_APP_ABOUT, "ID_APP_ABOUT", "ﾊﾞｰｼﾞｮﾝ情報(&A)..."},
    {kEnd, nullptr, nullptr},
};

// Commands with keys but no menu entry.
const MenuEntry kAccelerators[] = {
    {kel::ID_EDIT_UNDO, "ID_EDIT_UNDO", "元に戻す", "Ctrl+Z;Alt+Backspace"},
    {kel::ID_EDIT_CUT, "ID_EDIT_CUT", "切り取り", "Ctrl+X;Shift+Del"},
    {kel::ID_EDIT_COPY, "ID_EDIT_COPY", "コピー", "Ctrl+C;Ctrl+Ins"},
    {kel::ID_EDIT_PASTE, "ID_EDIT_PASTE", "貼り付け", "Ctrl+V;Shift+Ins"},
    {kel::ID_NEXT_PANE, "ID_NEXT_PANE", "次のウィンドウ", "F6"},
    {kel::ID_PREV_PANE, "ID_PREV_PANE", "前のウィンドウ", "Shift+F6"},
    {kel::ID_HELP, "ID_HELP", "ﾍﾙﾌﾟ", "F1"},
    {kel::ID_CONTEXT_HELP, "ID_CONTEXT_HELP", "ﾍﾙﾌﾟ", "Shift+F1"},
};

struct ToolButton {
    int id;  // 0: separator
    // The file name, without path or suffix, of an image under :/icons/.
    const char* icon;
};

// Each command here also stands in kMenu or kAccelerators, where it gets its object name and
// caption. BuildToolBar passes only the id, so a new button needs an entry in one of those tables
// too.
const ToolButton kToolBar[] = {
    {kel::ID_FILE_NEW, "new"},
    {kel::ID_FILE_OPEN, "open"},
    {kel::ID_FILE_SAVE, "save"},
    {0, nullptr},
    {kel::ID_FILE_PRINT, "print"},
    {0, nullptr},
    {kel::ID_SET_BASIC_CONDITION, "basic"},
    {kel::ID_SUBLINE_VERTICAL, "subline_v"},
    {kel::ID_SUBLINE_HORIZONTAL, "subline_h"},
    {kel::ID_DRAW_MEMBER, "draw"},
    {kel::ID_DELETE_MEMBER, "delete_member"},
    {0, nullptr},
    {kel::ID_CALC_NORMAL, "calc"},
    {kel::ID_VIEW_DISPLAY, "display"},
    {0, nullptr},
    {kel::ID_JOINT_SUPPORT, "support"},
    {kel::ID_JOINT_LOAD, "joint_load"},
    {kel::ID_JOINT_COORD, "joint_coord"},
    {kel::ID_JOINT_NUMBER, "joint_number"},
    {0, nullptr},
    {kel::ID_ELEMENT_END_CONDITION, "end_condition"},
    {kel::ID_ELEMENT_RIGID_ZONE, "rigid_zone"},
    {kel::ID_ELEMENT_LOAD, "member_load"},
    {kel::ID_ELEMENT_SECTION, "section"},
    {kel::ID_ELEMENT_STIFFNESS, "stiffness"},
    {kel::ID_ELEMENT_MATERIAL_CONST, "material_const"},
    {kel::ID_ELEMENT_NUMBER, "member_number"},
    {kel::ID_ELEMENT_SWAP_ENDS, "swap_ends"},
    {kel::ID_REGISTER_SECTION, "register_section"},
    {0, nullptr},
    {kel::ID_ELEMENT_KIND, "member_kind"},
    {kel::ID_ELEMENT_LB, "lb"},
    {kel::ID_ELEMENT_LK, "lk"},
    {kel::ID_ELEMENT_MOMENT_FACTOR, "moment_factor"},
    {kel::ID_ELEMENT_STEEL, "steel"},
    {kel::ID_ELEMENT_STRESS_INCREASE, "stress_increase"},
    {kel::ID_ELEMENT_SECTION_LOSS, "section_loss"},
    {0, nullptr},
    {kel::ID_APP_ABOUT, "about"},
    {kel::ID_CONTEXT_HELP, "context_help"},
};

// "開く(&O)...\tCtrl+O" -> "開く"
QString ToolTipOf(QString caption) {
    // The key text goes first, so that a trailing "..." is really at the end for the next step.
    int tab = caption.indexOf(QLatin1Char('\t'));
    if (tab >= 0) caption.truncate(tab);
    if (caption.endsWith(QStringLiteral("..."))) caption.chop(3);
    int amp = caption.indexOf(QLatin1Char('&'));
    // Matches a mnemonic of the form "(&O)": a bracket just before the ampersand and the closing
    // one two places after it. In "開く(&O)" the ampersand is at 3, so four characters are removed
    // from 2 on. Testing amp >= 1 first keeps the index amp - 1 valid.
    if (amp >= 1 && caption[amp - 1] == QLatin1Char('(') && caption.indexOf(QLatin1Char(')'), amp) == amp + 2)
        caption.remove(amp - 1, 4);
    // Handles a mnemonic inside the word itself, where only the ampersand has to go.
    caption.remove(QLatin1Char('&'));
    return caption;
}

QList<QKeySequence> KeysOf(const char* keys) {
    QList<QKeySequence> out;
    // "Ctrl+Z;Alt+Backspace" gives two sequences, each of which triggers the action.
    for (const QString& k : QString::fromLatin1(keys).split(QLatin1Char(';')))
        out << QKeySequence(k);
    return out;
}

bool IsInside(const QWidget* w, const QWidget* pane) {
    // isAncestorOf does not count the widget itself, hence the separate comparison. A null widget,
    // as when the application loses focus, is inside no pane.
    return w && pane && (w == pane || pane->isAncestorOf(w));
}

// The static splitter of two rows: the upper row keeps its height as far as there is room,
// the lower one takes the rest; dragging the bar sets the height the upper row keeps.
class CSplitterWnd : public QSplitter {
public:
    // Dragging records the new height as the wanted one; without this the next resize would put
    // the bar back where it was.
    CSplitterWnd(int upper, QWidget* parent) : QSplitter(Qt::Vertical, parent), m_nIdeal(upper) {
        connect(this, &QSplitter::splitterMoved, this, [this] { m_nIdeal = sizes().value(0); });
    }
    void SetUpperHeight(int height) {
        // Only the lower bound is set here. A height beyond the present room is kept as wanted,
        // and Apply limits what is shown.
        m_nIdeal = std::max(0, height);
        Apply();
    }
    // The current height once laid out, else the one it will get.
    int UpperHeight() const { return Total() > 0 ? sizes().value(0) : m_nIdeal; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // The base class first shares out the new size in its own way; Apply then corrects the
        // split to the wanted height.
        QSplitter::resizeEvent(event);
        Apply();
    }

private:
    int Total() const {
        QList<int> s = sizes();
        // Anything but two rows counts as no height, which covers the time before both views have
        // been added.
        return s.size() == 2 ? s[0] + s[1] : 0;
    }
    void Apply() {
        int total = Total();
        // Nothing can be shared out yet; m_nIdeal stays and takes effect at a later resize.
        if (total <= 0) return;
        // With 600 wanted and a total of 500 the rows get 500 and 0; when the total grows to 800
        // they get 600 and 200, since m_nIdeal was not reduced in between.
        int upper = std::min(m_nIdeal, total);
        setSizes({upper, total - upper});
    }

    // The height wanted for the upper row, which may be more than it has at the moment.
    int m_nIdeal;
};

}  // namespace

// ---------------------------------------------------------------------------------------

CDialogBar::CDialogBar(QWidget* parent) : QToolBar(parent) {
    // FindDialogBar searches for this name, and QMainWindow's saved state identifies toolbars by
    // it, so a change here affects both.
    setObjectName(QStringLiteral("dialogBar"));
    setWindowTitle(QStringLiteral("ダイアログ バー"));
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    // One widget each, so that what does not fit goes into the bar's extension menu.
    auto tag = [this](QWidget* w, int id, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        // The property by which Control finds the widget again. Labels are added without it.
        w->setProperty("controlId", id);
        addWidget(w);
    };
    auto label = [this](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setContentsMargins(4, 0, 4, 0);
        addWidget(l);
    };
    // Radio buttons with the same parent exclude one another by default. The two groups keep the
    // load case and the range independent; without them, choosing a range would clear the chosen
    // case.
    auto* cases = new QButtonGroup(this);
    for (auto [id, name, text] : {std::tuple{kel::IDC_CASE_BASIC, "caseBasic", "基本"},
                                  std::tuple{kel::IDC_CASE_LONG, "caseLong", "長期"},
                                  std::tuple{kel::IDC_CASE_SHORT, "caseShort", "短期"}}) {
        auto* b = new QRadioButton(QString::fromUtf8(text), this);
        cases->addButton(b);
        tag(b, id, name);
    }
    auto* list = new QComboBox(this);
    list->setEditable(false);
    list->setMinimumContentsLength(16);
    // The width follows the minimum contents length of 16 characters and not the entries, so a
    // long entry does not widen the bar.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tag(list, kel::IDC_CASE_LIST, "caseList");
    addSeparator();
    label("範囲選択");
    auto* range = new QButtonGroup(this);
    for (auto [id, name, text] : {std::tuple{kel::IDC_RANGE_ALL, "rangeAll", "全て"},
                                  std::tuple{kel::IDC_RANGE_ANGLE, "rangeAngle", "角度指定"}}) {
        auto* b = new QRadioButton(QString::fromUtf8(text), this);
        range->addButton(b);
        tag(b, id, name);
    }
    auto angle = [&](int id, const char* name) {
        auto* e = new QLineEdit(this);
        // Wide enough for a sign, three digits and two decimals plus 12 pixels for the margins. It
        // sets the width only and does not limit what can be typed.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-000.00")) + 12);
        tag(e, id, name);
    };
    angle(kel::IDC_ANGLE_FROM, "angleFrom");
    label("～");
    angle(kel::IDC_ANGLE_TO, "angleTo");
    label("度");
}

QWidget* CDialogBar::Control(int id) const {
    // The search also visits labels and the inner widgets of the combo box. Without the property
    // they read as 0, so a control's id must not be 0.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("controlId").toInt() == id) return w;
    return nullptr;
}

void CDialogBar::EnableControls(bool on) {
    for (int id : {kel::IDC_CASE_BASIC, kel::IDC_CASE_LONG, kel::IDC_CASE_SHORT, kel::IDC_CASE_LIST,
                   kel::IDC_RANGE_ALL, kel::IDC_RANGE_ANGLE, kel::IDC_ANGLE_FROM, kel::IDC_ANGLE_TO})
        if (QWidget* w = Control(id)) w->setEnabled(on);
}

CDialogBar* FindDialogBar(const QWidget* widget) {
    if (!widget) return nullptr;
    // Climbs to the top-level window and searches down from there, so any widget within the frame
    // finds the bar. A widget in a separate dialog window gets null.
    return widget->window()->findChild<CDialogBar*>(QStringLiteral("dialogBar"));
}

// ---------------------------------------------------------------------------------------

CMainFrame::CMainFrame(kel::Document& doc) {
    // Must come before the first icon is loaded from :/icons/.
    InitIconResources();
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(QStringLiteral("Kelmora"));
    // The program's icon, also for the About box.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kelmora.svg")));
    setWindowIcon(QApplication::windowIcon());
    m_bFirstActivate = true;
    // Read before OnCreateClient, which hands the value to the splitter. The key has to stay spelt
    // as the destructor writes it, or stored heights are lost.
    m_nPaneHeight = kel::GetProfileInt(kSection, "Pain", 600);
    // The router of the document's manager is preferred. The pointer can be null, so the methods
    // below test it before use.
    m_pRouter = doc.Manager() ? doc.Manager()->Router() : kel::CommandRouter::Instance();

    // The order matters: BuildToolBar takes its tooltips from the captions that BuildMenus gives
    // the actions.
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    // Puts the dialog bar on a row of its own below the toolbar.
    addToolBarBreak();
    m_wndDlgBar = new CDialogBar(this);
    addToolBar(Qt::TopToolBarArea, m_wndDlgBar);
    OnCreateClient(doc);

    // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
    // frame is not on screen.
    OnCommand(kel::ID_VIEW_TOOLBAR, [this] { m_wndToolBar->setVisible(m_wndToolBar->isHidden()); });
    OnUpdate(kel::ID_VIEW_TOOLBAR, [this](kel::CmdUI& ui) { ui.SetCheck(!m_wndToolBar->isHidden()); });
    OnCommand(kel::ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    OnUpdate(kel::ID_VIEW_STATUS_BAR, [this](kel::CmdUI& ui) { ui.SetCheck(!statusBar()->isHidden()); });
    OnCommand(kel::ID_WINDOW_SPLIT, [this] { OnSplit(); });
    OnCommand(kel::ID_NEXT_PANE, [this] { OnNextPane(1); });
    OnCommand(kel::ID_PREV_PANE, [this] { OnNextPane(-1); });
    OnCommand(kel::ID_HELP_FINDER, [this] { OnHelp(); });
    OnCommand(kel::ID_DEFAULT_HELP, [this] { OnHelp(); });
    OnCommand(kel::ID_HELP, [this] { OnHelp(); });
    OnCommand(kel::ID_CONTEXT_HELP, [this] { OnContextHelp(); });

    // The signal covers the whole application. Focus moving to a dialog, a toolbar control or
    // nowhere matches neither pane, so the last active pane stays the command target.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (int row = 0; row < 2; ++row)
            if (IsInside(now, Pane(row))) SetActivePane(row);
    });
    // The lock keys' state comes with the key events, on X11 only.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() {
    // The filter may be in place for the lock keys or for a split still under way. It is removed
    // before the early return, and removing a filter that is not installed does nothing.
    qApp->removeEventFilter(this);
    // A frame that was never shown (printing from the command line) has no placement of its
    // own: the one of the last run stays.
    if (m_bFirstActivate) return;
    Qt::WindowStates state = windowState();
    int icon = 0, max = 0;
    // A window minimised from the maximised state stores 1 and 1, so it comes back minimised and
    // maximised. One minimised from its normal size stores 0 and 0 and opens at normal size next
    // time.
    if (state & Qt::WindowMinimized) {
        if (state & Qt::WindowMaximized) icon = max = 1;
    } else if (state & Qt::WindowMaximized) {
        max = 1;
    }
    const kel::ProfileBatch batch;
    // normalGeometry is the size outside the maximised and minimised states, so a maximised window
    // still remembers what to shrink back to.
    kel::WriteProfileString(kSection, "Rect", kel::FormatWindowRect(normalGeometry()));
    kel::WriteProfileInt(kSection, "Icon", icon);
    kel::WriteProfileInt(kSection, "Max", max);
    // The saved state is binary; Base64 turns it into plain text for the profile, and
    // ActivateFrame decodes it.
    kel::WriteProfileText(kBarSection, "State", QString::fromLatin1(saveState().toBase64()));
    // QMainWindow's saved state covers toolbars and dock widgets but not the status bar, which
    // therefore has a key of its own.
    kel::WriteProfileInt(kBarSection, "StatusBar", statusBar()->isHidden() ? 0 : 1);
    kel::WriteProfileInt(kSection, "Pain", static_cast<CSplitterWnd*>(m_wndSplitter)->UpperHeight());
}

void CMainFrame::BuildMenus() {
    // The popups open at this point of the table, innermost last. An empty stack means that the
    // next popup goes into the menu bar.
    std::vector<QMenu*> open;
    for (const MenuEntry& e : kMenu) {
        if (e.id == kPopup) {
            QMenu* m = open.empty() ? menuBar()->addMenu(QString::fromUtf8(e.caption))
                                    : open.back()->addMenu(QString::fromUtf8(e.caption));
            m->setObjectName(QString::fromLatin1(e.name));
            // Without a router the popups are still created, but they hold no commands.
            if (m_pRouter)
                connect(m, &QMenu::aboutToShow, m_pRouter, &kel::CommandRouter::UpdateActions);
            open.push_back(m);
        } else if (e.id == kEnd) {
            open.pop_back();
        } else if (e.id == kSeparator) {
            open.back()->addSeparator();
        } else if (m_pRouter) {
            QAction* a = m_pRouter->Action(e.id, QString::fromLatin1(e.name), QString::fromUtf8(e.caption));
            // Entries without keys are skipped, because KeysOf would turn a null pointer into one
            // empty sequence.
            if (e.keys) a->setShortcuts(KeysOf(e.keys));
            a->setToolTip(ToolTipOf(a->text()));
            open.back()->addAction(a);
        }
    }
    if (!m_pRouter) return;
    // A mode's command carries a check mark while its mode is on; menu and toolbar share the
    // action.
    for (int mode = 0; mode < kel::kIdleMode; ++mode)
        m_pRouter->Action(CKelView::ModeCommand(mode))->setCheckable(true);
    for (const MenuEntry& e : kAccelerators) {
        QAction* a = m_pRouter->Action(e.id, QString::fromLatin1(e.name), QString::fromUtf8(e.caption));
        a->setShortcuts(KeysOf(e.keys));
        // An action's shortcut works only once the action belongs to a widget. These have no menu
        // entry, so the frame itself holds them.
        addAction(a);
    }
}

void CMainFrame::BuildToolBar() {
    m_wndToolBar = new QToolBar(QStringLiteral("ツール バー"), this);
    m_wndToolBar->setObjectName(QStringLiteral("toolBar"));
    m_wndToolBar->setIconSize(QSize(16, 15));
    m_wndToolBar->setMovable(true);
    m_wndToolBar->setFloatable(true);
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (const ToolButton& b : kToolBar) {
        if (b.id == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        if (!m_pRouter) continue;
        QAction* a = m_pRouter->Action(b.id);
        a->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(b.icon))));
        a->setToolTip(ToolTipOf(a->text()));
        // The text shown when the button is clicked in the What's This mode that OnContextHelp
        // starts.
        a->setWhatsThis(a->toolTip());
        m_wndToolBar->addAction(a);
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    // Pane 0 takes the free width on the left, 1 to 3 are sized for coordinates, 4 is for caps
    // lock and 5 for num lock. SetLockIndicators relies on the last two positions.
    for (int i = 0; i < 6; ++i) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        m_panes[i] = pane;
        if (i == 0) {
            bar->addWidget(pane, 1);
            continue;
        }
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i <= 3) {
            // 50 pixels held a coordinate in the small status font of Windows; here the pane
            // is at least as wide as a six-digit coordinate with its sign needs.
            const int text = pane->fontMetrics().horizontalAdvance(QStringLiteral("X -000000"));
            // The text width plus both frame edges and 6 spare pixels, but at least 50: a text of
            // 58 with a frame of 1 gives 66, and a text of 30 gives 50.
            pane->setFixedWidth(std::max(50, text + 2 * pane->frameWidth() + 6));
        } else {
            QString indicator = i == 4 ? QStringLiteral("CAP") : QStringLiteral("NUM");
            // Kept as a property because the label's text is empty while the lock is off. The
            // width is taken from the same word, so the pane does not change size when it lights
            // up.
            pane->setProperty("indicator", indicator);
            pane->setAlignment(Qt::AlignCenter);
            pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(indicator) + 12);
        }
        // Permanent widgets stay visible while the status bar shows a temporary message.
        bar->addPermanentWidget(pane);
    }
}

void CMainFrame::OnCreateClient(kel::Document& doc) {
    m_wndSplitter = new CSplitterWnd(m_nPaneHeight, this);
    m_wndSplitter->setObjectName(QStringLiteral("splitter"));
    m_wndSplitter->setChildrenCollapsible(true);
    m_pKelView = new CKelView(m_wndSplitter);
    m_pTextView = new CKelTextView(m_wndSplitter);
    // The order of adding decides the rows: Pane(0) must be the upper one, and CSplitterWnd takes
    // the first size as the upper height.
    m_wndSplitter->addWidget(m_pKelView);
    m_wndSplitter->addWidget(m_pTextView);
    setCentralWidget(m_wndSplitter);
    doc.AddView(m_pKelView);
    doc.AddView(m_pTextView);
    // Needs both the views and m_pRouter, so it stands last.
    SetActivePane(0);
}

QWidget* CMainFrame::Pane(int row) const {
    return row == 0 ? static_cast<QWidget*>(m_pKelView)
                    : row == 1 ? static_cast<QWidget*>(m_pTextView) : nullptr;
}

void CMainFrame::SetActivePane(int row) {
    m_nActivePane = row;
    // Pane returns a plain QWidget, so the command interface is reached by a dynamic cast, which
    // gives null if a view does not implement it.
    if (m_pRouter)
        m_pRouter->SetTarget(kel::CommandRouter::pane, dynamic_cast<kel::CommandTarget*>(Pane(row)));
}

QLabel* CMainFrame::StatusPane(int pane) const {
    // An index out of range gives null, which SetPaneText ignores.
    return pane >= 0 && pane < 6 ? m_panes[pane] : nullptr;
}

void CMainFrame::SetPaneText(int pane, const QString& text) {
    if (QLabel* l = StatusPane(pane)) l->setText(text);
}

void CMainFrame::SetLockIndicators(bool caps, bool num) {
    m_panes[4]->setText(caps ? m_panes[4]->property("indicator").toString() : QString());
    m_panes[5]->setText(num ? m_panes[5]->property("indicator").toString() : QString());
}

void CMainFrame::ActivateFrame() {
    if (m_bFirstActivate) {
        // Clearing the flag also tells the destructor that this frame has a placement of its own
        // to store.
        m_bFirstActivate = false;
        const kel::ProfileBatch batch;
        std::string text = kel::GetProfileString(kSection, "Rect", std::string());
        QRect rect = text.empty() ? kDefaultRect : kel::ParseWindowRect(text);
        int icon = kel::GetProfileInt(kSection, "Icon", 0);
        // Defaults to 1, so with an empty profile the window opens maximised, with kDefaultRect as
        // its normal size.
        int max = kel::GetProfileInt(kSection, "Max", 1);
        // Set before the window state, so that it becomes the size the window returns to when it
        // is no longer maximised.
        setGeometry(rect);
        QString bars = kel::GetProfileText(kBarSection, "State", QString());
        // Toolbars are matched by object name, so they must already exist; the constructor has
        // created them by now.
        if (!bars.isEmpty()) restoreState(QByteArray::fromBase64(bars.toLatin1()));
        statusBar()->setVisible(kel::GetProfileInt(kBarSection, "StatusBar", 1) != 0);
        Qt::WindowStates state = Qt::WindowNoState;
        if (icon) {
            state = Qt::WindowMinimized;
            if (max) state |= Qt::WindowMaximized;
            // A frame that starts minimised should not take the activation from the window in use.
            setAttribute(Qt::WA_ShowWithoutActivating);
        } else if (max) {
            state = Qt::WindowMaximized;
        }
        setWindowState(state);
    }
    show();
    if (QWidget* pane = Pane(m_nActivePane)) pane->setFocus();
}

void CMainFrame::OnNextPane(int step) {
    // The % operator keeps the sign of its left side, so 2 is added before the second one: from
    // row 0 with step -1 it is (-1 + 2) % 2 = 1.
    int row = ((m_nActivePane + step) % 2 + 2) % 2;
    SetActivePane(row);
    Pane(row)->setFocus(Qt::TabFocusReason);
}

void CMainFrame::OnSplit() {
    // Up and Down move the split bar, Enter keeps it, Escape puts it back.
    if (m_bSplitting) return;
    m_bSplitting = true;
    // The height that Escape goes back to.
    m_nSplitStart = m_wndSplitter->sizes().value(0);
    // Filtering at the application catches the keys whichever widget has the focus. On X11 the
    // filter is already there, and installing it again does not make it run twice.
    qApp->installEventFilter(this);
}

void CMainFrame::EndSplit(bool accept) {
    m_bSplitting = false;
    // On X11 the filter stays, since the lock indicators depend on it.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) qApp->removeEventFilter(this);
    // Each key press has already moved the bar, so accepting needs no further step.
    if (!accept) static_cast<CSplitterWnd*>(m_wndSplitter)->SetUpperHeight(m_nSplitStart);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt's own modifier flags do not include the lock keys, so their bits are read from the
        // native mask. This runs on press and release and does not consume the event.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            SetLockIndicators(key->nativeModifiers() & 0x02, key->nativeModifiers() & 0x10);
        if (m_bSplitting && event->type() == QEvent::KeyPress) {
            // Ctrl gives single-pixel steps, otherwise the bar moves 16 pixels at a time.
            int step = key->modifiers() & Qt::ControlModifier ? 1 : 16;
            auto* splitter = static_cast<CSplitterWnd*>(m_wndSplitter);
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
                // Starts from the height now shown, not the wanted one, so pressing Down at the
                // lower end does not pile up steps that Up would have to undo.
                splitter->SetUpperHeight(splitter->UpperHeight() +
                                         (key->key() == Qt::Key_Up ? -step : step));
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter: EndSplit(true); break;
            case Qt::Key_Escape: EndSplit(false); break;
            default: break;
            }
            // Other key presses are swallowed as well while splitting, so that the views do not
            // act on them.
            return true;
        }
    }
    if (m_bSplitting && event->type() == QEvent::MouseButtonPress) {
        EndSplit(true);
        // The click that ends the split is consumed and does not reach the widget under the
        // pointer.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

QString CMainFrame::HelpFilePath() {
    QFileInfo exe(QCoreApplication::applicationFilePath());
    // completeBaseName drops only the last suffix: "kel.exe" gives "kel.html", and "kel.1.exe"
    // gives "kel.1.html".
    return exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".html");
}

CMainFrame::FileOpener CMainFrame::SetHelpOpener(FileOpener opener) {
    // The old opener is returned so that the caller can put it back. Passing an empty one returns
    // to the desktop services.
    FileOpener old = std::move(HelpOpener());
    HelpOpener() = std::move(opener);
    return old;
}

void CMainFrame::OnHelp() {
    QString path = HelpFilePath();
    // Checked before opening, so a missing file gets its own message, apart from the one for a
    // failed opening below. A directory of that name counts as missing.
    if (!QFileInfo(path).isFile()) {
        kel::ShowMessage(QStringLiteral("ヘルプ ファイル %1 が見つかりません。").arg(path),
                         kel::MsgButtons::ok, kel::MsgIcon::warning, this);
        return;
    }
    bool opened = HelpOpener() ? HelpOpener()(path)
                               : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!opened)
        kel::ShowMessage(QStringLiteral("ヘルプ ファイル %1 を開けません。").arg(path),
                         kel::MsgButtons::ok, kel::MsgIcon::warning, this);
}

void CMainFrame::OnContextHelp() { QWhatsThis::enterWhatsThisMode(); }
