// The document's settings commands: each runs its dialog and does what follows its OK.
#include <QMainWindow>

#include "app/Commands.h"
#include "app/KelDoc.h"
#include "dialogs/BasicConditionDlg.h"
#include "dialogs/BuildingNameDlg.h"
#include "dialogs/DisplayColorDlg.h"
#include "dialogs/FontSettingDlg.h"
#include "dialogs/LoadConditionDlg.h"
#include "dialogs/PrintPageDlg.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/DocManager.h"
#include "report/Report.h"

// Both font command ids lead to OnViewFont. The handlers hold a plain pointer to this document, so
// they must not run after it is gone.
void CKelDoc::RegisterSettingsCommands() {
    OnCommand(kel::ID_SET_BASIC_CONDITION, [this] { OnSetBasicCondition(); });
    OnCommand(kel::ID_SET_LOAD_CONDITION, [this] { OnSetLoadCondition(); });
    OnCommand(kel::ID_SET_BUILDING_NAME, [this] { OnSetBuildingName(); });
    OnCommand(kel::ID_VIEW_COLOR, [this] { OnViewColor(); });
    OnCommand(kel::ID_VIEW_FONT, [this] { OnViewFont(); });
    OnCommand(kel::ID_VIEW_FONT_2, [this] { OnViewFont(); });
    OnCommand(kel::ID_FILE_PRINT_PAGE_SETUP, [this] { OnFilePrintPageSetup(); });
}

// Without a document manager the result is null, and the dialogs then open without a parent.
QWidget* CKelDoc::DialogParent() const { return Manager() ? Manager()->Frame() : nullptr; }

// Works only with a model behind g_pControl. Cancel returns before the model or the views are
// touched here.
void CKelDoc::OnSetBasicCondition() {
    CBasicConditionDlg dlg(DialogParent());
    if (kel::RunDialog(dlg) != kel::IDOK) return;
    CKelControl& model = *g_pControl;
    model.EnsureDefaultSection();
    model.EnsureDefaultMaterial();
    // The report is rebuilt before the views are told, because CKelTextView::OnUpdate takes its
    // extent from the report lines as they stand at that moment.
    model.MakeReport(GetReportOptions());
    UpdateAllViews(nullptr);
    SetModifiedFlag();
}

void CKelDoc::OnSetLoadCondition() {
    CLoadConditionDlg dlg(DialogParent());
    dlg.m_pControl = g_pControl;
    if (kel::RunDialog(dlg) != kel::IDOK) return;
    g_pControl->PurgeOrphanResults();
    // The report must not go on listing results of cases that are gone; hint 1 shows it
    // without resetting the drawing's zoom.
    g_pControl->MakeReport(GetReportOptions());
    UpdateAllViews(nullptr, 1);
    SetModifiedFlag();
}

// The dialog edits copies of the four texts. They are written back only after OK, so Cancel leaves
// the model as it was.
void CKelDoc::OnSetBuildingName() {
    CKelControl& model = *g_pControl;
    CBuildingNameDlg dlg(DialogParent());
    dlg.m_strBuildingName = model.m_strBuildingName;
    dlg.m_strFrameName = model.m_strFrameName;
    dlg.m_strDate = model.m_strDate;
    dlg.m_strComment = model.m_strComment;
    if (kel::RunDialog(dlg) != kel::IDOK) return;
    model.m_strBuildingName = dlg.m_strBuildingName;
    model.m_strFrameName = dlg.m_strFrameName;
    model.m_strDate = dlg.m_strDate;
    model.m_strComment = dlg.m_strComment;
    SetModifiedFlag();
}

// The dialog works on the document's own settings through m_pDoc. Colours are kept in the profile,
// not in the model, so the modified flag is left alone.
void CKelDoc::OnViewColor() {
    CDisplayColorDlg dlg(DialogParent());
    dlg.m_pDoc = this;
    if (kel::RunDialog(dlg) == kel::IDOK) UpdateAllViews(nullptr);
}

void CKelDoc::OnViewFont() {
    CFontSettingDlg dlg(DialogParent());
    dlg.m_pDoc = this;
    if (kel::RunDialog(dlg) == kel::IDOK) UpdateAllViews(nullptr);
}

// The print settings decide what GetReportOptions returns, so after OK the report is built anew
// before the views measure and draw it.
void CKelDoc::OnFilePrintPageSetup() {
    CPrintPageDlg dlg(DialogParent());
    dlg.m_pDoc = this;
    if (kel::RunDialog(dlg) != kel::IDOK) return;
    g_pControl->MakeReport(GetReportOptions());
    UpdateAllViews(nullptr);
}
