// The modes that edit through a dialog: the dialog on the picked joint or member, or on a blank
// template for a range, whose edited fields are then copied to every object found.
#include <memory>
#include <vector>

#include "app/KelDoc.h"
#include "dialogs/BucklingDlgs.h"
#include "dialogs/ElementLoadDlg.h"
#include "dialogs/ElementMaterialDlg.h"
#include "dialogs/ElementSectionDlg.h"
#include "dialogs/ElementTypeDlg.h"
#include "dialogs/EndConditionDlg.h"
#include "dialogs/JointCoordDlg.h"
#include "dialogs/JointLoadDlg.h"
#include "dialogs/MaterialConstDlg.h"
#include "dialogs/MomentFactorDlg.h"
#include "dialogs/RigidZoneDlg.h"
#include "dialogs/SectionLossDlg.h"
#include "dialogs/StiffnessIncreaseDlg.h"
#include "dialogs/StressIncreaseDlg.h"
#include "dialogs/SupportDlg.h"
#include "editor/KelView.h"
#include "editor/edit/MemberEdit.h"
#include "model/KelControl.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"

using ModeTargets = CKelView::ModeTargets;

namespace {

// The common course on the objects found. open(target) runs the dialog on the picked object,
// or on a blank template for a range, and gives IDOK or IDCANCEL. On OK a range copies the
// template to each object in order, then the follow-up runs and the structure counts as
// changed. The selection is let go in every case.
template <class T, class Open, class Copy, class After>
int RunCourse(CKelView& view, bool range, std::vector<T*>& found, Open open, Copy copy, After after) {
    if (found.empty()) return -1;
    std::unique_ptr<T> blank;
    if (range) blank = std::make_unique<T>();
    T& target = range ? *blank : *found.front();
    if (open(target) == kel::IDOK) {
        if (range)
            for (T* o : found) copy(*blank, *o);
        after();
        view.StructureChanged();
    }
    view.ClearSelection(found);
    return 0;
}

// A dialog that edits fields of m_pElement and knows its own range rule.
template <class Dlg>
int EditMemberFields(CKelView& view, ModeTargets& t) {
    Dlg dlg(&view);
    return RunCourse(
        view, t.range, t.members,
        [&](CKelElement& e) {
            dlg.m_pElement = &e;
            return kel::RunDialog(dlg);
        },
        &Dlg::CopyFromTemplate, [] {});
}

void CopySupports(const CKelJoint& tmpl, CKelJoint& j) {
    j.m_bCaseSupport = tmpl.m_bCaseSupport;
    for (int dof = 0; dof < 3; ++dof) {
        j.m_nSupport[dof] = tmpl.m_nSupport[dof];
        j.m_dSpring[dof] = tmpl.m_dSpring[dof];
    }
    CSupportDlg::MergeCaseSupports(tmpl, j);
}

// The range's loads after each object's own, or in their place.
template <class T>
void CopyLoads(const T& tmpl, T& o, bool add) {
    if (!add) o.DeleteLoads();
    for (const auto* load : tmpl.m_listLoads) o.m_listLoads.Emplace(*load);
}

}  // namespace

int CKelView::EditSupports(ModeTargets& t) {
    CSupportDlg dlg(this);
    dlg.m_pCases = &Model()->m_listCases;
    return RunCourse(
        *this, t.range, t.joints,
        [&](CKelJoint& j) {
            dlg.m_pJoint = &j;
            return kel::RunDialog(dlg);
        },
        CopySupports, [] {});
}

int CKelView::EditJointLoads(ModeTargets& t) {
    CJointLoadDlg dlg(this);
    dlg.m_pCases = &Model()->m_listCases;
    dlg.m_bAdd = t.range ? 1 : 0;
    return RunCourse(
        *this, t.range, t.joints,
        [&](CKelJoint& j) {
            dlg.m_pLoads = &j.m_listLoads;
            return kel::RunDialog(dlg);
        },
        [&](const CKelJoint& tmpl, CKelJoint& j) { CopyLoads(tmpl, j, dlg.m_bAdd != 0); },
        [&] {
            // A load whose case is gone names no case: the bar keeps the one it shows.
            if (dlg.m_nCaseIndex >= 0) m_nRemembered[0] = dlg.m_nCaseIndex;
        });
}

int CKelView::EditJointCoords(ModeTargets& t) {
    CJointCoordDlg dlg(this);
    dlg.m_bMultiple = t.range ? 1 : 0;
    dlg.m_pAllJoints = &Model()->m_listJoints;
    if (t.range) dlg.m_selection = t.joints;
    return RunCourse(
        *this, t.range, t.joints,
        [&](CKelJoint& j) {
            dlg.m_pJoint = &j;
            return kel::RunDialog(dlg);
        },
        [&](const CKelJoint&, CKelJoint& j) { dlg.ApplyTo(j); },
        [&] {
            // Every member, also those not on a moved joint: a cheap walk that never misses one.
            for (CKelElement* e : Model()->m_listElements) UpdateMemberGeometry(*e);
        });
}

int CKelView::EditEndConditions(ModeTargets& t) { return EditMemberFields<CEndConditionDlg>(*this, t); }
int CKelView::EditRigidZones(ModeTargets& t) { return EditMemberFields<CRigidZoneDlg>(*this, t); }
int CKelView::EditStiffnessFactors(ModeTargets& t) { return EditMemberFields<CStiffnessIncreaseDlg>(*this, t); }
int CKelView::EditMaterialConstants(ModeTargets& t) { return EditMemberFields<CMaterialConstDlg>(*this, t); }
int CKelView::EditMemberTypes(ModeTargets& t) { return EditMemberFields<CElementTypeDlg>(*this, t); }
int CKelView::EditBucklingLengths(ModeTargets& t) { return EditMemberFields<CBucklingLengthDlg>(*this, t); }
int CKelView::EditBucklingFactors(ModeTargets& t) { return EditMemberFields<CBucklingFactorDlg>(*this, t); }
int CKelView::EditSectionLoss(ModeTargets& t) { return EditMemberFields<CSectionLossDlg>(*this, t); }

int CKelView::EditMemberLoads(ModeTargets& t) {
    CElementLoadDlg dlg(this);
    dlg.m_pCases = &Model()->m_listCases;
    dlg.m_bMultiple = t.range ? 1 : 0;
    dlg.m_bAdd = dlg.m_bMultiple;
    return RunCourse(
        *this, t.range, t.members,
        [&](CKelElement& e) {
            dlg.m_pElement = &e;
            dlg.m_pLoads = &e.m_listLoads;
            return kel::RunDialog(dlg);
        },
        [&](const CKelElement& tmpl, CKelElement& e) {
            // The template has no length: each copy takes its end terms on its own member.
            CopyLoads(tmpl, e, dlg.m_bAdd != 0);
            kel::UpdateMemberGeometry(e);
        },
        [&] {
            if (!t.range) kel::UpdateMemberGeometry(*t.members.front());
            if (dlg.m_nCaseIndex >= 0) m_nRemembered[0] = dlg.m_nCaseIndex;
        });
}

int CKelView::EditSections(ModeTargets& t) {
    CElementSectionDlg dlg(this);
    const int result = RunCourse(
        *this, t.range, t.members,
        [&](CKelElement& e) {
            dlg.m_pElement = &e;
            return kel::RunDialog(dlg);
        },
        &CElementSectionDlg::CopyFromTemplate,
        [&] {
            if (!t.range) CElementSectionDlg::ApplyMaterialRule(*t.members.front());
        });
    // A catalogue saved from the dialog changed the model's sections, whatever the answer.
    if (dlg.CatalogueApplied()) StructureChanged();
    return result;
}

int CKelView::EditSteelMaterials(ModeTargets& t) {
    if (!t.range && !t.members.empty() && !CElementMaterialDlg::TakesMaterial(*t.members.front())) {
        kel::ShowMessage(QString::fromUtf8(CElementMaterialDlg::kSolidRefused), kel::MsgButtons::ok,
                         kel::MsgIcon::warning, this);
        ClearSelection(t.members);
        return 0;
    }
    CElementMaterialDlg dlg(this);
    const int result = RunCourse(
        *this, t.range, t.members,
        [&](CKelElement& e) {
            dlg.m_pElement = &e;
            return kel::RunDialog(dlg);
        },
        &CElementMaterialDlg::CopyFromTemplate, [] {});
    if (dlg.CatalogueApplied()) StructureChanged();
    return result;
}

int CKelView::EditMomentFactors(ModeTargets& t) {
    CMomentFactorDlg dlg(this);
    dlg.m_nResultCategory = m_nCategory;
    dlg.m_nResultIndex = m_nCaseIndex;
    return RunCourse(
        *this, t.range, t.members,
        [&](CKelElement& e) {
            dlg.m_pCombList[0] = &e.m_listCombStress[0];
            dlg.m_pCombList[1] = &e.m_listCombStress[1];
            return kel::RunDialog(dlg);
        },
        &CMomentFactorDlg::CopyFromTemplate,
        [&] {
            // The view shows the combination the dialog ended on; the caller refreshes the bar.
            if (dlg.m_nResultCategory == 1 || dlg.m_nResultCategory == 2) {
                m_nCategory = dlg.m_nResultCategory;
                m_nRemembered[m_nCategory] = dlg.m_nResultIndex;
            }
        });
}

int CKelView::EditStressIncreases(ModeTargets& t) {
    CStressIncreaseDlg dlg(this);
    // The ratios are per load case: while the view shows a combination, the dialog starts on
    // the load case last shown rather than on the combination's position.
    dlg.m_nCaseIndex = m_nCategory == 0 ? m_nCaseIndex : m_nRemembered[0];
    return RunCourse(
        *this, t.range, t.members,
        [&](CKelElement& e) {
            dlg.m_pList = &e.m_listCaseStress;
            return kel::RunDialog(dlg);
        },
        &CStressIncreaseDlg::CopyFromTemplate,
        [&] {
            m_nCategory = 0;
            if (dlg.m_nCaseIndex >= 0) m_nRemembered[0] = dlg.m_nCaseIndex;
        });
}
