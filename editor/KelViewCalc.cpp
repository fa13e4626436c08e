// The two calculation commands: the analysis of the whole model, the report rebuilt, and the
// view switched to the result diagrams.
#include <string>

#include "app/Commands.h"
#include "app/KelDoc.h"
#include "editor/KelView.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/WaitCursor.h"
#include "report/Report.h"

void CKelView::RegisterCalcCommands() {
    OnCommand(kel::ID_CALC_NORMAL, [this] { OnCalcNormal(); });
    OnCommand(kel::ID_CALC_TENSION_ONLY, [this] { OnCalcTensionOnly(); });
}

void CKelView::OnCalcNormal() { RunCalculation(false); }

void CKelView::OnCalcTensionOnly() { RunCalculation(true); }

void CKelView::RunCalculation(bool tensionOnly) {
    CKelControl* model = Model();
    CKelDoc* doc = GetDocument();
    if (!model || !doc) return;
    CancelBand();
    bool reported = true;
    {
        kel::WaitCursor wait;
        model->SetCalcStartTime();
        if (tensionOnly)
            model->CalculateTensionOnly();
        else
            model->Calculate();
        model->SetCalcEndTime();
        if (model->GetCalcStatus() != 1) model->m_arrMessages.push_back(CP932("E 計算を中断しました"));
        // Without joints or members there is no report to build; the log of this run takes
        // the place of whatever an earlier calculation left there.
        if (model->MakeReport(doc->GetReportOptions()) != 0) {
            reported = false;
            ClearReportLines();
            for (const std::string& line : model->m_arrMessages) AddReportLine(line);
        }
    }
    doc->SetModifiedFlag();
    // The results as the document's switches show them; the load diagrams go.
    ClearDisplaySwitches();
    m_bySwitch[kel::kSwFigure] = doc->m_byFigure & 3;
    m_bySwitch[kel::kSwDispValue] = doc->m_byDispValue;
    m_bySwitch[kel::kSwStressValue] = doc->m_byStressValue;
    m_bySwitch[kel::kSwShowSafety] = doc->m_bShowSafety;
    m_bySwitch[kel::kSwShowDefAngle] = doc->m_bShowDefAngle;
    InvalidateFrame();
    doc->UpdateAllViews(nullptr, hintResults);
    m_nMode = kel::kIdleMode;
    EnableCaseBarControls();
    if (!reported) {
        std::string text;
        for (const std::string& line : model->m_arrMessages) text += (text.empty() ? "" : "\n") + line;
        kel::ShowMessageCp932(text, kel::MsgButtons::ok, kel::MsgIcon::warning, this);
    }
}
