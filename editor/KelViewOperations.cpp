// Where a click in an editing mode reaches what the mode does: the objects under the click or
// in the rectangle it closed are collected here and handed to the mode's operation. Deleting
// and turning members and deleting auxiliary lines are here too.
#include "app/KelDoc.h"
#include "editor/KelView.h"
#include "editor/edit/MemberEdit.h"
#include "model/KelControl.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

namespace {

const char kDeleteQuestion[] = "削除しますか？";
// Told before the deletion is confirmed; %1 the joint numbers.
const char kDependentsFreed[] =
    "節点 %1 は削除される節点に従属しています。\n削除するとその支持条件は自由になります";

// Yes/No with a warning icon.
bool Ask(QWidget* parent, const char* question) {
    return kel::ShowMessage(QString::fromUtf8(question), kel::MsgButtons::yesNo, kel::MsgIcon::warning,
                            parent) == kel::MsgAnswer::yes;
}

bool IsJointMode(int mode) { return mode >= 0 && mode <= 3; }
bool IsMemberMode(int mode) { return mode >= 4 && mode <= 19; }
// Renumbering gives one number per click; a closed rectangle renumbers nothing.
bool IsSingleOnly(int mode) { return mode == 3 || mode == 11; }

}  // namespace

void CKelView::RunModeClick(kel::CDrawPoint& p) {
    switch (m_nMode) {
    case 20:
    case 21: SubLineClick(p); return;
    case 23: DrawMemberClick(p); return;
    case kel::kIdleMode: return;
    default: break;
    }
    ModeTargets targets;
    targets.mode = m_nMode;
    targets.range = !(m_ptBandStart.GetLogical() == m_ptBandCurrent.GetLogical());
    if (!(targets.range && IsSingleOnly(m_nMode))) {
        if (IsJointMode(m_nMode)) {
            if (!targets.range) {
                if (CKelJoint* j = PickJoint(p, 0)) targets.joints.push_back(j);
            } else {
                JointsInBand(targets.joints);
            }
        } else if (IsMemberMode(m_nMode)) {
            if (!targets.range) {
                if (CKelElement* e = PickMember(p.GetLogical())) targets.members.push_back(e);
            } else {
                MembersInBand(targets.members);
            }
        } else if (m_nMode == 22) {
            if (!targets.range) {
                if (CSubLine* s = PickSubLine(p.GetLogical())) targets.subLines.push_back(s);
            } else {
                SubLinesInBand(targets.subLines);
            }
        }
    }
    targets.point = p;
    const int result = ApplyModeToTargets(targets);
    // The load and factor dialogs may have chosen another case or combination.
    const int mode = targets.mode;
    if (result == 0 && (mode == 1 || mode == 6 || mode == 16 || mode == 18))
        RefreshCaseBar();
}

CKelView::ModeOperation CKelView::SetModeOperation(ModeOperation op) {
    ModeOperation old = std::move(m_modeOperation);
    m_modeOperation = std::move(op);
    return old;
}

int CKelView::ApplyModeToTargets(ModeTargets& targets) {
    if (m_modeOperation) return m_modeOperation(targets);
    using Operation = int (CKelView::*)(ModeTargets&);
    static const Operation kOperations[kel::kIdleMode] = {
        /* 0 */ &CKelView::EditSupports,
        /* 1 */ &CKelView::EditJointLoads,
        /* 2 */ &CKelView::EditJointCoords,
        /* 3 */ &CKelView::ManualNumberJoint,
        /* 4 */ &CKelView::EditEndConditions,
        /* 5 */ &CKelView::EditRigidZones,
        /* 6 */ &CKelView::EditMemberLoads,
        /* 7 */ &CKelView::EditStiffnessFactors,
        /* 8 */ &CKelView::DeleteMembers,
        /* 9 */ &CKelView::EditSections,
        /* 10 */ &CKelView::EditMaterialConstants,
        /* 11 */ &CKelView::ManualNumberMember,
        /* 12 */ &CKelView::SwapMemberEnds,
        /* 13 */ &CKelView::EditMemberTypes,
        /* 14 */ &CKelView::EditBucklingLengths,
        /* 15 */ &CKelView::EditBucklingFactors,
        /* 16 */ &CKelView::EditMomentFactors,
        /* 17 */ &CKelView::EditSteelMaterials,
        /* 18 */ &CKelView::EditStressIncreases,
        /* 19 */ &CKelView::EditSectionLoss,
        /* 20 */ nullptr,
        /* 21 */ nullptr,
        /* 22 */ &CKelView::DeleteSubLines,
        /* 23 */ nullptr,
    };
    const int mode = targets.mode;
    if (Model() && mode >= 0 && mode < kel::kIdleMode && kOperations[mode])
        return (this->*kOperations[mode])(targets);
    // No operation: what was picked is only let go again.
    ClearSelection(targets.joints);
    ClearSelection(targets.members);
    ClearSelection(targets.subLines);
    return -1;
}

void CKelView::StructureChanged() {
    Model()->SetCalcStatus(0);
    if (CKelDoc* doc = GetDocument()) doc->SetModifiedFlag(true);
    InvalidateFrame();
}

void CKelView::UpdateMemberGeometry(CKelElement& member) {
    kel::UpdateMemberGeometry(member);
    InvalidateFrame();
}

void CKelView::DeleteMember(CKelElement* member) {
    kel::DeleteMember(*Model(), member);
    InvalidateFrame();
}

int CKelView::SwapMemberEnds(ModeTargets& t) {
    if (t.members.empty()) return -1;
    if (Ask(this, "始端と終端を入れ替えます")) {
        for (CKelElement* e : t.members) kel::SwapMemberEnds(*e);
        StructureChanged();
    }
    ClearSelection(t.members);
    return 0;
}

int CKelView::DeleteMembers(ModeTargets& t) {
    if (t.members.empty()) return -1;
    // Joints that depend on a joint going with the members would point at nothing: the user
    // hears which ones become free before he decides.
    const kel::MemberDeletion plan = kel::PlanMemberDeletion(*Model(), t.members);
    if (!plan.dependents.empty()) {
        const std::string numbers = kel::JointNumberList(plan.dependents);
        kel::ShowMessage(QString::fromUtf8(kDependentsFreed).arg(kel::FromCp932(numbers)),
                         kel::MsgButtons::ok, kel::MsgIcon::warning, this);
    }
    if (!Ask(this, kDeleteQuestion)) {
        ClearSelection(t.members);
        return 0;
    }
    for (CKelElement* e : t.members) DeleteMember(e);
    t.members.clear();
    StructureChanged();
    return 0;
}

int CKelView::DeleteSubLines(ModeTargets& t) {
    if (t.subLines.empty()) return -1;
    if (Ask(this, kDeleteQuestion)) {
        for (CSubLine* s : t.subLines) Model()->m_listSubLines.Remove(s);
        t.subLines.clear();
        // Auxiliary lines are no part of the structure: the results stay.
        if (CKelDoc* doc = GetDocument()) doc->SetModifiedFlag(true);
        InvalidateFrame();
    } else {
        for (CSubLine* s : Model()->m_listSubLines) s->SetSelected(0);
        InvalidateFrame();
    }
    return 0;
}
