/*
 * Connects the one global model with files, stored user settings and the document's commands.
 * Tables pair each profile key with a default and a member, so the constructor's reading and the
 * destructor's writing follow the same lists. New and opened documents refill the same model
 * instead of creating another, so each path must deal with what the previous document left. Load,
 * save, clear and unit commands change that model and then refresh the views or the report where
 * needed.
 */
#include "app/KelDoc.h"

#include <QFile>
#include <fstream>
#include <stdexcept>

#include "app/Commands.h"
#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/core/Cp932.h"
#include "platform/qt/CommandIds.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/Profile.h"
#include "report/Report.h"

namespace {

using Switch = unsigned char CKelDoc::*;
using Number = int CKelDoc::*;

// Ties a profile key to its default and to the member holding the value. Switch(index) addresses
// the table by position, so a row inserted in the middle shifts the index of every later one, and
// kSwitchCount must match the number of rows.
struct SwitchKey {
    const char* key;
    int def;
    Switch field;
};

// In the order of the display block.
const SwitchKey kSwitches[CKelDoc::kSwitchCount] = {
    {"FrameFigView", 3, &CKelDoc::m_byFigure},
    {"FrameDirView", 1, &CKelDoc::m_bDirMark},
    {"FrameColView", 1, &CKelDoc::m_bAxialColour},
    {"DispNumView", 0, &CKelDoc::m_byDispValue},
    {"StressNumView", 7, &CKelDoc::m_byStressValue},
    {"ElmtLoadNumView", 0, &CKelDoc::m_byElmtLoadValue},
    {"ElmtSecNumView", 0, &CKelDoc::m_bShowSection},
    {"ElmtCondNumView", 0, &CKelDoc::m_bShowEndCond},
    {"ElmtSolidNumView", 0, &CKelDoc::m_bShowRigid},
    {"ElmtSratioNumView", 0, &CKelDoc::m_bShowStiffRatio},
    {"ElmtRawNumView", 0, &CKelDoc::m_bShowMatConst},
    {"ElmtTypeNumView", 0, &CKelDoc::m_bShowKind},
    {"ElmtLbNumView", 0, &CKelDoc::m_bShowLb},
    {"ElmtLkNumView", 0, &CKelDoc::m_bShowLk},
    {"ElmtMcNumView", 0, &CKelDoc::m_bShowC},
    {"ElmtSecRawNumView", 0, &CKelDoc::m_bShowMaterial},
    {"ElmtSecRateNumView", 0, &CKelDoc::m_bShowIncrease},
    {"ElmtSecScWebNumView", 0, &CKelDoc::m_bShowLoss},
    {"ElmtSecRatioNumView", 0, &CKelDoc::m_bShowSafety},
    {"ElmtDispNumView", 0, &CKelDoc::m_bShowDefAngle},
    {"JointLoadNumView", 0, &CKelDoc::m_byJointLoadValue},
    {"JointCondNumView", 0, &CKelDoc::m_bShowSupport},
    {"JointPointNumView", 0, &CKelDoc::m_bShowCoord},
    {"FrameNumView", 3, &CKelDoc::m_byNumbers},
    {"GridView", 1, &CKelDoc::m_bGrid},
    {"MainLineView", 1, &CKelDoc::m_bMainLine},
    {"SubLineView", 1, &CKelDoc::m_bSubLine},
};

// A COLORREF has red in its lowest byte: 0xFF is pure red, 0x8000 a dark green and 0xFF0000 pure
// blue.
struct ColourKey {
    const char* key;
    COLORREF def;
};

// A row's position is its index in m_crColour. The loops in ReadSettings and WriteSettings repeat
// the 18, so a new colour needs all three changed along with the member array.
const ColourKey kColours[18] = {
    {"FrameFigCol", 0xFF0000},   {"DispFigCol", 0x808080},     {"MormentFigCol", 0x80},
    {"JointLoadFigCol", 0x8000}, {"ElmtLoadFigCol", 0x8000},   {"CompresFigCol", 0xE0E0},
    {"TensionFigCol", 0xE000},   {"IgnoreFigCol", 0xE0E0E0},   {"FrameNumCol", 0},
    {"MormentNumCol", 0x80},     {"ShearNumCol", 0x8000},      {"AxisNumCol", 0x800000},
    {"ElseNumCol", 0},           {"OutputCol", 0},             {"GridCol", 0},
    {"MainLineCol", 0x8000},     {"SubLineCol", 0x800000},     {"SelectedCol", 0xFF},
};

// The same scheme as SwitchKey for int members; these values are taken from the profile without a
// range check.
struct NumberKey {
    const char* key;
    int def;
    Number field;
};

// "PageFormat", the one text of the section, sits between IsPageNo and PageNo.
const NumberKey kPrintBefore[] = {
    {"TopWhite", 15, &CKelDoc::m_nTopMargin},     {"LeftWhite", 15, &CKelDoc::m_nLeftMargin},
    {"LineMax", 60, &CKelDoc::m_nLinesPerPage},   {"IsTitle", 1, &CKelDoc::m_bPrintTitle},
    {"IsDisp", 1, &CKelDoc::m_bPrintDisp},        {"IsReact", 1, &CKelDoc::m_bPrintReact},
    {"IsStrs", 1, &CKelDoc::m_bPrintStress},      {"IsCombStr", 1, &CKelDoc::m_bPrintComb},
    {"IsSecs", 1, &CKelDoc::m_bPrintCheck},       {"IsInpData", 1, &CKelDoc::m_bPrintInput},
    {"IsTopInpData", 0, &CKelDoc::m_bInputFirst}, {"IsPageNo", 1, &CKelDoc::m_bPageNo},
};
const NumberKey kPrintAfter[] = {
    {"PageNo", 1, &CKelDoc::m_nFirstPageNo}, {"PagePosX", 0, &CKelDoc::m_nPagePosX},
    {"PagePosY", 10, &CKelDoc::m_nPagePosY}, {"PageTB", 1, &CKelDoc::m_nPageTB},
    {"PageLCR", 1, &CKelDoc::m_nPageLCR},
};

// The order matters: 0, 1 and 2 belong to m_lfNumber, m_lfStress and m_lfOutput, in reading as in
// writing.
const char* const kFontPrefixes[3] = {"Number", "Stress", "Output"};

// "Number" and "Point" give "NumberFontPoint".
std::string FontKey(const char* prefix, const char* what) {
    return std::string(prefix) + "Font" + what;
}

kel::LogFont ReadFont(const char* prefix) {
    kel::LogFont lf;
    // The profile holds the size in points while LogFont wants a height; WriteFont converts back.
    lf.lfHeight = kel::FontHeightFromPoints(
        kel::GetProfileInt("Font", FontKey(prefix, "Point").c_str(), 10));
    lf.lfWeight = kel::GetProfileInt("Font", FontKey(prefix, "Weight").c_str(), 400);
    lf.lfItalic =
        static_cast<std::uint8_t>(kel::GetProfileInt("Font", FontKey(prefix, "Italic").c_str(), 0));
    // From here to the pitch the values are fixed, not read, which is why WriteFont stores only
    // name, size, weight and italic.
    lf.lfCharSet = kel::kShiftJisCharSet;
    lf.lfOutPrecision = 3;  // stroke
    lf.lfPitchAndFamily = kel::kFixedPitch | kel::kFamilyRoman;
    lf.SetFaceName(
        kel::GetProfileString("Font", FontKey(prefix, "Name").c_str(), CP932("ＭＳ 明朝")));
    // If the font cannot be created, the whole description is replaced, size and weight included,
    // not just the name.
    if (!kel::CanCreateFont(lf)) lf = kel::SystemFontDescription();
    return lf;
}

void WriteFont(const char* prefix, const kel::LogFont& lf) {
    kel::WriteProfileString("Font", FontKey(prefix, "Name").c_str(), lf.FaceName());
    kel::WriteProfileInt("Font", FontKey(prefix, "Point").c_str(),
                         kel::FontPointsFromHeight(lf.lfHeight));
    kel::WriteProfileInt("Font", FontKey(prefix, "Weight").c_str(), lf.lfWeight);
    kel::WriteProfileInt("Font", FontKey(prefix, "Italic").c_str(), lf.lfItalic);
}

std::string UserColourKey(int i) {
    char key[32];
    // Pads to two digits: 3 gives "UserDefineCol03" and 15 gives "UserDefineCol15".
    std::snprintf(key, sizeof key, "%s%02d", "UserDefineCol", i);
    return key;
}

// Has the signature that the document file functions take for their messages, so that they can
// report without knowing about dialogs.
void ShowCoreMessage(const std::string& cp932) { kel::ShowMessageCp932(cp932); }

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

CKelDoc::CKelDoc() : m_strBanner(kel::kDocumentBanner) {
    // Settings come first, so the members hold stored values or defaults before a command can use
    // them.
    ReadSettings();
    RegisterSettingsCommands();
    InitRegisterCommands();
    OnCommand(kel::ID_EDIT_CLEAR_ALL, [this] { OnEditClearAll(); });
    OnUpdate(kel::ID_EDIT_CLEAR_ALL, [](kel::CmdUI& ui) {
        // The null test covers the times when the application has no model, before it is created
        // and after it is deleted.
        ui.Enable(g_pControl && !g_pControl->m_listElements.empty());
    });
    OnCommand(kel::ID_UNIT_SI, [this] { OnUnitSI(); });
    // g_nUnitSystem is 1 for SI and 0 for gravity units, so one of the two entries is checked at a
    // time.
    OnUpdate(kel::ID_UNIT_SI, [](kel::CmdUI& ui) { ui.SetCheck(g_nUnitSystem == 1); });
    OnCommand(kel::ID_UNIT_GRAVITY, [this] { OnUnitGravity(); });
    OnUpdate(kel::ID_UNIT_GRAVITY, [](kel::CmdUI& ui) { ui.SetCheck(g_nUnitSystem == 0); });
    OnCommand(kel::ID_SAVE_DEFAULTS, [this] { OnSaveDefaults(); });
}

CKelDoc::~CKelDoc() {
    ClearReportLines();
    // Comes before the model test, so the settings are stored even when there is no model.
    WriteSettings();
    if (!g_pControl) return;
    // The defaults file is written here only if it cannot be opened, normally because it does not
    // exist yet. One the user saved earlier is thus not replaced by the values of whatever
    // document happens to be closing.
    std::ifstream probe(DefaultsPath(), std::ios::binary);
    if (!probe) SaveDefaults();
}

void CKelDoc::ReadSettings() {
    const kel::ProfileBatch batch;
    // Values are narrowed to one byte, so a stored 256 would read back as 0.
    for (const SwitchKey& s : kSwitches)
        this->*s.field = static_cast<unsigned char>(kel::GetProfileInt("View", s.key, s.def));
    m_lfNumber = ReadFont(kFontPrefixes[0]);
    m_lfStress = ReadFont(kFontPrefixes[1]);
    m_lfOutput = ReadFont(kFontPrefixes[2]);
    for (int i = 0; i < 18; ++i)
        m_crColour[i] = static_cast<COLORREF>(
            kel::GetProfileInt("Color", kColours[i].key, static_cast<int>(kColours[i].def)));
    // Custom colours that were never stored start as white.
    for (int i = 0; i < 16; ++i)
        m_crUser[i] =
            static_cast<COLORREF>(kel::GetProfileInt("Color", UserColourKey(i).c_str(), 0xFFFFFF));
    for (const NumberKey& n : kPrintBefore) this->*n.field = kel::GetProfileInt("Print", n.key, n.def);
    m_strPageFormat = kel::GetProfileString("Print", "PageFormat", "-%d-");
    for (const NumberKey& n : kPrintAfter) this->*n.field = kel::GetProfileInt("Print", n.key, n.def);
}

void CKelDoc::WriteSettings() const {
    // Written back once, not once per value.
    const kel::ProfileBatch batch;
    for (const SwitchKey& s : kSwitches) kel::WriteProfileInt("View", s.key, this->*s.field);
    WriteFont(kFontPrefixes[0], m_lfNumber);
    WriteFont(kFontPrefixes[1], m_lfStress);
    WriteFont(kFontPrefixes[2], m_lfOutput);
    for (int i = 0; i < 18; ++i)
        kel::WriteProfileInt("Color", kColours[i].key, static_cast<int>(m_crColour[i]));
    for (int i = 0; i < 16; ++i)
        kel::WriteProfileInt("Color", UserColourKey(i).c_str(), static_cast<int>(m_crUser[i]));
    for (const NumberKey& n : kPrintBefore) kel::WriteProfileInt("Print", n.key, this->*n.field);
    // Written between the two number tables to keep the order of the section, as ReadSettings
    // does.
    kel::WriteProfileString("Print", "PageFormat", m_strPageFormat);
    for (const NumberKey& n : kPrintAfter) kel::WriteProfileInt("Print", n.key, this->*n.field);
}

CReportOptions CKelDoc::GetReportOptions() const {
    // A copy of the eight content switches only; margins, lines per page and page numbering are
    // not handed over. Later changes to the document do not reach a report already being made.
    CReportOptions o;
    o.m_bPrintTitle = m_bPrintTitle;
    o.m_bPrintDisp = m_bPrintDisp;
    o.m_bPrintReact = m_bPrintReact;
    o.m_bPrintStress = m_bPrintStress;
    o.m_bPrintComb = m_bPrintComb;
    o.m_bPrintCheck = m_bPrintCheck;
    o.m_bPrintInput = m_bPrintInput;
    o.m_bInputFirst = m_bInputFirst;
    return o;
}

unsigned char& CKelDoc::Switch(int index) {
    // The index is checked before the table is touched. The returned reference points to the
    // member itself, so callers can change the switch through it.
    if (index < 0 || index >= kSwitchCount) throw std::out_of_range("display switch");
    return this->*kSwitches[index].field;
}

// Shares the checked lookup of the other overload; returning by value keeps a const document from
// being changed through it.
unsigned char CKelDoc::Switch(int index) const { return const_cast<CKelDoc*>(this)->Switch(index); }

std::string CKelDoc::DefaultsPath() const {
    // Joined without a separator, so m_strProgramDir must already end with one. Without a model
    // only the bare file name is left, which is why LoadDefaults and SaveDefaults test for a model
    // and a program folder first.
    return (g_pControl ? g_pControl->m_strProgramDir : std::string()) + kel::kDefaultsFileName;
}

bool CKelDoc::LoadDefaults() {
    if (!g_pControl || g_pControl->m_strProgramDir.empty()) return false;
    return kel::LoadDefaultsFile(DefaultsPath(), *g_pControl);
}

bool CKelDoc::SaveDefaults() {
    // Without a program folder the file would land in whatever folder is current.
    if (!g_pControl || g_pControl->m_strProgramDir.empty()) return false;
    return kel::SaveDefaultsFile(DefaultsPath(), *g_pControl);
}

bool CKelDoc::OnNewDocument() {
    if (!kel::Document::OnNewDocument()) return false;
    CKelControl& model = *g_pControl;
    // The model outlives documents, so the previous one's contents must go before the defaults are
    // read in.
    model.DeleteAll();
    // The result is ignored on purpose: without a defaults file the steps below still supply what
    // a new document needs. They come after loading so that load cases from the file are kept and
    // the built-in ones are set only if the list is still empty.
    LoadDefaults();
    if (model.m_listCases.empty()) model.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    model.EnsureDefaultSection();
    model.EnsureDefaultMaterial();
    model.m_listSubLines.Emplace(0.0, 2);
    model.m_listSubLines.Emplace(0.0, 3);
    ClearReportLines();
    return true;
}

kel::OpenOutcome CKelDoc::OnOpenDocument(const QString& path) {
    switch (kel::ReadDocumentFile(LocalPath(path), *g_pControl, ShowCoreMessage)) {
    case kel::ReadResult::ok:
        // The report is built at once from the model just read, using the print switches in force
        // now.
        g_pControl->MakeReport(GetReportOptions());
        return kel::OpenOutcome::opened;
    case kel::ReadResult::emptyFile:
        // An empty file is a new document under that file's name, never the previous model.
        OnNewDocument();
        return kel::OpenOutcome::opened;
    case kel::ReadResult::damaged:  // the reader left the model as it was
    case kel::ReadResult::cannotOpen:
    case kel::ReadResult::notKelmora:
    case kel::ReadResult::newerVersion:
        // These four results end in keepDocument, so no report is made and the current document
        // stays.
        break;
    }
    return kel::OpenOutcome::keepDocument;
}

bool CKelDoc::OnSaveDocument(const QString& path) {
    return kel::WriteDocumentFile(LocalPath(path), *g_pControl, ShowCoreMessage);
}

void CKelDoc::OnEditClearAll() {
    if (kel::ShowMessage(QStringLiteral("部材データを全て削除します"), kel::MsgButtons::yesNo,
                         kel::MsgIcon::warning) != kel::MsgAnswer::yes)
        return;
    CKelControl& model = *g_pControl;
    // Joints and elements go, but load cases, sections and materials are not deleted here, unlike
    // in OnNewDocument. The calculation status and load flags are reset with them, since they
    // described the deleted frame.
    model.DeleteJoints();
    model.DeleteElements();
    model.SetCalcStatus(0);
    model.SetLoadFlags(0);
    model.SetCaseCount(1);
    // Numbering can restart at 1 because no joint or element is left to clash with.
    model.m_nNextJointNo = 1;
    model.m_nNextElementNo = 1;
    ClearReportLines();
    UpdateAllViews(nullptr);
}

void CKelDoc::SwitchUnitSystem(int target) {
    // Choosing the unit already in use must not reload the materials or mark the document as
    // modified.
    if (g_nUnitSystem == target) return;
    // Set before the table is loaded and applied, because neither call is told the target unit.
    // The local list is only a carrier between the two and is freed on return.
    g_nUnitSystem = target;
    kel::OwnedList<CSteelRaw> materials;
    LoadSteelRawTable(materials);
    ApplySteelRawTable(materials);
    UpdateAllViews(nullptr);
    // Applying the table changes the document's data, so the switch counts as an edit to be saved.
    SetModifiedFlag();
}

void CKelDoc::OnSaveDefaults() {
    // Saying it was saved when it was not would leave the user without the defaults they expect.
    if (SaveDefaults())
        kel::ShowMessage(QStringLiteral("規定値を保存しました"));
    else
        kel::ShowMessage(QStringLiteral("規定値を保存できませんでした"));
}
