// Renumbering: the two commands with their option dialogs, and the clicks of the manual modes
// 3 (joints) and 11 (members).
#include <climits>
#include <memory>

#include "app/Commands.h"
#include "app/KelDoc.h"
#include "dialogs/RenumberOptionDlg.h"
#include "editor/KelView.h"
#include "editor/edit/Renumber.h"
#include "model/KelControl.h"
#include "platform/qt/DialogRunner.h"

void CKelView::RegisterNumberCommands() {
    OnCommand(kel::ID_JOINT_NUMBER, [this] { OnJointNumber(); });
    OnCommand(kel::ID_ELEMENT_NUMBER, [this] { OnElementNumber(); });
}

void CKelView::OnJointNumber() { RunRenumbering(false); }

void CKelView::OnElementNumber() { RunRenumbering(true); }

void CKelView::RunRenumbering(bool members) {
    CKelControl* model = Model();
    if (!model) return;
    CancelBand();
    std::unique_ptr<CRenumberOptionDlg> dlg;
    if (members)
        dlg = std::make_unique<CElementNumberDlg>(this);
    else
        dlg = std::make_unique<CJointNumberDlg>(this);
    if (kel::RunDialog(*dlg) == kel::IDOK) {
        if (dlg->m_nMode == 0) {
            const bool renumbered =
                members ? kel::AutoNumberMembers(*model, dlg->m_nDirection, dlg->m_nFirstNo)
                        : kel::AutoNumberJoints(*model, dlg->m_nDirection, dlg->m_nFirstNo);
            // Also for an empty model: what was calculated no longer matches what is shown.
            model->SetCalcStatus(0);
            if (renumbered)
                if (CKelDoc* doc = GetDocument()) doc->SetModifiedFlag(true);
        } else {
            m_nNextNumber = dlg->m_nFirstNo;
            SelectMode(members ? 11 : 3);
        }
    }
    // Whatever the answer, the numbers are what the user wants to see now.
    ClearDisplaySwitches();
    m_bySwitch[kel::kSwNumbers] |= members ? 2 : 1;
    InvalidateFrame();
}

namespace {

// A click of a manual mode: the first object picked takes the view's next number, which then
// grows (held at the largest number there is).
template <class T, class Exchange>
int GiveNextNumber(CKelView& view, bool range, std::vector<T*>& picked, Exchange exchange) {
    CKelControl* model = view.Model();
    // A double click opens a rectangle: its closing click gives no number.
    if (range || picked.empty() || !model) {
        view.ClearSelection(picked);
        return -1;
    }
    exchange(*model, *picked.front(), view.m_nNextNumber);
    if (view.m_nNextNumber < INT_MAX) ++view.m_nNextNumber;
    view.StructureChanged();
    return 0;
}

}  // namespace

int CKelView::ManualNumberJoint(ModeTargets& targets) {
    return GiveNextNumber(*this, targets.range, targets.joints, kel::ExchangeJointNumber);
}

int CKelView::ManualNumberMember(ModeTargets& targets) {
    return GiveNextNumber(*this, targets.range, targets.members, kel::ExchangeMemberNumber);
}
