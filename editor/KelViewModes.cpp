// The editing modes: the table of commands, labels and prompts, and the commands that select
// a mode.
#include <QStringList>

#include "app/Commands.h"
#include "app/KelDoc.h"
#include "dialogs/DisplaySettingDlg.h"
#include "editor/KelView.h"
#include "model/KelControl.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/DocManager.h"

using kel::DisplaySwitch;

namespace {

// The pieces the prompts are made of.
enum Piece { kSet, kDelete, kJoint, kMember, kSubLine, kSelect, kClickToDraw, kCancelHint, kRangeHint };

const char* const kPieces[] = {
    "を設定する",
    "消去する",
    "節点",
    "部材",
    "補助線",
    "を選択して下さい",
    "を描画する位置を左クリックして下さい",
    "（中断=右ｸﾘｯｸ or [ESC]ﾎﾞﾀﾝ）",
    "（範囲選択=左ﾀﾞﾌﾞﾙｸﾘｯｸ）",
};

const char kIdlePrompt[] = "コマンドを選択してください（範囲拡大=左ﾀﾞﾌﾞﾙｸﾘｯｸ）＜F1=ﾍﾙﾌﾟ＞";

// What a mode command does to the view's labels.
enum class Labels {
    keep,     // unchanged, no repaint
    cleared,  // switches 0 to 22 off, then the listed ones
    subLine,  // the document's auxiliary lines shown
};

struct SwitchSetting {
    int index = -1;  // none
    unsigned char value = 0;
    bool addBits = false;  // OR the value in (the numbers' bits)
};

struct ModeEntry {
    int command;
    Labels labels;
    SwitchSetting set[2];
    bool loadCases;  // the dialog bar goes to the load cases
    const char* format;
    Piece pieces[4];
    int pieceCount;
};

constexpr SwitchSetting On(int index, unsigned char value = 1) { return {index, value, false}; }
constexpr SwitchSetting Bits(int index, unsigned char bits) { return {index, bits, true}; }

#define SELECT_SET(what) {kSet, what, kSelect, kRangeHint}, 4

const ModeEntry kModes[kel::kIdleMode] = {
    /* 0 */ {kel::ID_JOINT_SUPPORT, Labels::cleared, {On(kel::kSwShowSupport)}, false, "支持条件%s%s%s%s", SELECT_SET(kJoint)},
    /* 1 */ {kel::ID_JOINT_LOAD, Labels::cleared, {On(kel::kSwFigure, 4), On(kel::kSwJointLoadValue, 7)}, true, "荷重%s%s%s%s", SELECT_SET(kJoint)},
    /* 2 */ {kel::ID_JOINT_COORD, Labels::cleared, {On(kel::kSwShowCoord)}, false, "座標%s%s%s%s", SELECT_SET(kJoint)},
    /* 3 */ {kel::ID_JOINT_NUMBER, Labels::cleared, {Bits(kel::kSwNumbers, 1)}, false, "番号%s%s%s", {kSet, kJoint, kSelect}, 3},
    /* 4 */ {kel::ID_ELEMENT_END_CONDITION, Labels::cleared, {On(kel::kSwShowEndCond)}, false, "材端条件%s%s%s%s", SELECT_SET(kMember)},
    /* 5 */ {kel::ID_ELEMENT_RIGID_ZONE, Labels::cleared, {On(kel::kSwShowRigid)}, false, "剛域長%s%s%s%s", SELECT_SET(kMember)},
    /* 6 */ {kel::ID_ELEMENT_LOAD, Labels::cleared, {On(kel::kSwFigure, 8), On(kel::kSwElmtLoadValue, 7)}, true, "荷重%s%s%s%s", SELECT_SET(kMember)},
    /* 7 */ {kel::ID_ELEMENT_STIFFNESS, Labels::cleared, {On(kel::kSwShowStiffRatio)}, false, "剛性倍率%s%s%s%s", SELECT_SET(kMember)},
    /* 8 */ {kel::ID_DELETE_MEMBER, Labels::keep, {}, false, "%s%s%s%s", {kDelete, kMember, kSelect, kRangeHint}, 4},
    /* 9 */ {kel::ID_ELEMENT_SECTION, Labels::cleared, {On(kel::kSwShowSection)}, false, "断面%s%s%s%s", SELECT_SET(kMember)},
    /* 10 */ {kel::ID_ELEMENT_MATERIAL_CONST, Labels::cleared, {On(kel::kSwShowMatConst)}, false, "材料定数%s%s%s%s", SELECT_SET(kMember)},
    /* 11 */ {kel::ID_ELEMENT_NUMBER, Labels::cleared, {Bits(kel::kSwNumbers, 2)}, false, "番号%s%s%s", {kSet, kMember, kSelect}, 3},
    /* 12 */ {kel::ID_ELEMENT_SWAP_ENDS, Labels::cleared, {On(kel::kSwDirMark)}, false, "始端と終端を入れ替える%s%s%s", {kMember, kSelect, kRangeHint}, 3},
    /* 13 */ {kel::ID_ELEMENT_KIND, Labels::cleared, {On(kel::kSwShowKind)}, false, "種別%s%s%s%s", SELECT_SET(kMember)},
    /* 14 */ {kel::ID_ELEMENT_LB, Labels::cleared, {On(kel::kSwShowLb)}, false, "曲げ座屈長%s%s%s%s", SELECT_SET(kMember)},
    /* 15 */ {kel::ID_ELEMENT_LK, Labels::cleared, {On(kel::kSwShowLk)}, false, "圧縮座屈長%s%s%s%s", SELECT_SET(kMember)},
    /* 16 */ {kel::ID_ELEMENT_MOMENT_FACTOR, Labels::cleared, {On(kel::kSwShowC)}, false, "曲げモーメント修正係数%s%s%s%s", SELECT_SET(kMember)},
    /* 17 */ {kel::ID_ELEMENT_STEEL, Labels::cleared, {On(kel::kSwShowMaterial)}, false, "材質%s%s%s%s", SELECT_SET(kMember)},
    /* 18 */ {kel::ID_ELEMENT_STRESS_INCREASE, Labels::cleared, {On(kel::kSwShowIncrease)}, false, "応力割増率%s%s%s%s", SELECT_SET(kMember)},
    /* 19 */ {kel::ID_ELEMENT_SECTION_LOSS, Labels::cleared, {On(kel::kSwShowLoss)}, false, "断面欠損%s%s%s%s", SELECT_SET(kMember)},
    /* 20 */ {kel::ID_SUBLINE_VERTICAL, Labels::subLine, {}, false, "%s%s[テンキーで直接入力]%s", {kSubLine, kClickToDraw, kCancelHint}, 3},
    /* 21 */ {kel::ID_SUBLINE_HORIZONTAL, Labels::subLine, {}, false, "%s%s[テンキーで直接入力]%s", {kSubLine, kClickToDraw, kCancelHint}, 3},
    /* 22 */ {kel::ID_DELETE_SUBLINE, Labels::keep, {}, false, "%s%s%s%s", {kDelete, kSubLine, kSelect, kRangeHint}, 4},
    /* 23 */ {kel::ID_DRAW_MEMBER, Labels::keep, {}, false, "%s%s%s", {kMember, kClickToDraw, kCancelHint}, 3},
};

#undef SELECT_SET

// Modes 3 and 11 are entered through the renumbering commands' manual option.
bool IsRenumberMode(int mode) { return mode == 3 || mode == 11; }

}  // namespace

int CKelView::ModeCommand(int mode) {
    return mode >= 0 && mode < kel::kIdleMode ? kModes[mode].command : 0;
}

QString CKelView::ModePrompt(int mode) {
    if (mode < 0 || mode >= kel::kIdleMode) return QString::fromUtf8(kIdlePrompt);
    const ModeEntry& e = kModes[mode];
    // Each %s in turn takes the next piece.
    QStringList parts = QString::fromUtf8(e.format).split(QStringLiteral("%s"));
    QString out = parts.value(0);
    for (int i = 1; i < parts.size(); ++i)
        out += (i <= e.pieceCount ? QString::fromUtf8(kPieces[e.pieces[i - 1]]) : QString()) + parts[i];
    return out;
}

void CKelView::ShowModePrompt() { SetPaneText(0, ModePrompt(m_nMode)); }

void CKelView::InitModeCommands() {
    for (int mode = 0; mode < kel::kIdleMode; ++mode) {
        const int id = kModes[mode].command;
        // The renumbering commands open their option dialog first; they carry the mark here.
        if (!IsRenumberMode(mode)) OnCommand(id, [this, mode] { SelectMode(mode); });
        // (CommandTarget's: the view's own OnUpdate is the document update.)
        kel::CommandTarget::OnUpdate(id, [this, mode, id](kel::CmdUI& ui) {
            if (IsRenumberMode(mode)) ui.Enable(HasCommand(id));
            ui.SetCheck(m_nMode == mode);
        });
    }
    OnCommand(kel::ID_VIEW_DISPLAY, [this] { OnViewDisplay(); });
}

void CKelView::SelectMode(int mode) {
    if (mode < 0 || mode > kel::kIdleMode) return;
    CancelBand();
    ClearOverlay();
    m_nMode = mode;
    if (mode < kel::kIdleMode) {
        const ModeEntry& e = kModes[mode];
        switch (e.labels) {
        case Labels::keep: break;
        case Labels::cleared:
            ClearDisplaySwitches();
            for (const SwitchSetting& s : e.set) {
                if (s.index < 0) continue;
                m_bySwitch[s.index] = s.addBits ? (m_bySwitch[s.index] | s.value) : s.value;
            }
            InvalidateFrame();
            break;
        case Labels::subLine:
            if (CKelDoc* doc = GetDocument(); doc && !doc->Switch(kel::kSwSubLine)) {
                doc->Switch(kel::kSwSubLine) = 1;
                InvalidateFrame();
            }
            // The preview line follows the mouse from the first move on.
            m_nBandKind = 1;
            m_bBandHidden = 1;
            m_dLastSubLine = 0.0;
            break;
        }
        // The load modes edit per load case: the bar goes to the load cases.
        if (e.loadCases) OnCaseBasic();
    }
    ModeChanged();
}

void CKelView::ModeChanged() {
    ShowModePrompt();
    // The check marks of the menu and the toolbar follow at once, also when the mode changed
    // by a click or a key.
    kel::CommandRouter* router = nullptr;
    if (CKelDoc* doc = GetDocument(); doc && doc->Manager()) router = doc->Manager()->Router();
    if (!router) router = kel::CommandRouter::Instance();
    if (router) router->UpdateActions();
}

void CKelView::CancelBand() {
    if (m_nBandKind != 0) EndBand(m_ptBandCurrent.GetLogical());
}

void CKelView::OnViewDisplay() {
    CancelBand();
    if (!RunDisplaySettings()) return;
    if (CKelDoc* doc = GetDocument()) CopyDisplaySwitches(*doc);
    InvalidateFrame();
    m_nMode = kel::kIdleMode;
    ModeChanged();
}

bool CKelView::RunDisplaySettings() {
    CDisplaySettingDlg dlg(this);
    dlg.m_pDoc = GetDocument();
    return dlg.m_pDoc && kel::RunDialog(dlg) == kel::IDOK;
}
