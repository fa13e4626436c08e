// Where a click in an editing mode reaches what the mode does: the objects under the click or
// in the rectangle it closed are collected here and handed to the mode's operation.
#include "editor/KelView.h"

namespace {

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
    // The dialogs, renumbering, deleting and turning of members come with the editing
    // operations; until then what was picked is only let go again.
    ClearSelection(targets.joints);
    ClearSelection(targets.members);
    ClearSelection(targets.subLines);
    return -1;
}
