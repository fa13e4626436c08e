// The input properties written beside every member, and the support codes and coordinates
// beside every joint.
#include <cmath>
#include <string>
#include <utility>

#include "editor/draw/DrawGroups.h"
#include "editor/draw/LabelText.h"
#include "editor/geometry/ViewTransform.h"
#include "model/KelControl.h"
#include "platform/core/Format.h"
#include "report/Report.h"

namespace kel {
namespace {

bool IsOne(double v) { return std::fabs(v - 1.0) < 1e-10; }

// A member label's texts along the member (at most three), in colour 12 unless given.
struct AlongTexts {
    struct Item {
        std::string text;
        int position = 0;
        int colour = 12;
    };
    Item items[3];
    int count = 0;
    void Add(std::string text, int position, int colour = 12) {
        items[count++] = {std::move(text), position, colour};
    }
};

// Three entries of the start, end and centre positions: the start one at place 0, and the
// other two at places 1 and 2 only when one of them is another entry.
template <class T>
void AddThreeEntries(AlongTexts& texts, const T* const found[3], const std::string& prefix) {
    texts.Add(prefix + found[0]->m_strName, 0);
    if (found[1] != found[0] || found[2] != found[0]) {
        texts.Add(prefix + found[1]->m_strName, 1);
        texts.Add(prefix + found[2]->m_strName, 2);
    }
}

// The texts of a member label; false when the label is not written for this member.
using LabelTexts = bool (*)(const CKelViewCore& view, const CKelElement& e, AlongTexts& texts);

bool SectionTexts(const CKelViewCore& view, const CKelElement& e, AlongTexts& texts) {
    const CSteel* found[3];
    for (int i = 0; i < 3; ++i)
        if (!(found[i] = view.Model()->FindSection(e.m_strSection[i], nullptr))) return false;
    AddThreeEntries(texts, found, e.m_nSectionType == 1 ? "(I)" : "");
    return true;
}

bool MaterialConstTexts(const CKelViewCore&, const CKelElement& e, AlongTexts& texts) {
    texts.Add(NumberText("%.0f", ConvertForceUnit(e.m_dE, 0.01)), 0);
    texts.Add(NumberText("%.0f", ConvertForceUnit(e.m_dG, 0.01)), 1);
    return true;
}

bool StiffnessFactorTexts(const CKelViewCore&, const CKelElement& e, AlongTexts& texts) {
    if (IsOne(e.m_dPhiI) && IsOne(e.m_dPhiA) && IsOne(e.m_dPhiAs)) return false;
    texts.Add(NumberText("%6.3f", e.m_dPhiI), 0, 9);
    texts.Add(NumberText("%6.3f", e.m_dPhiA), 1, 11);
    texts.Add(NumberText("%6.3f", e.m_dPhiAs), 2, 10);
    return true;
}

bool RigidZoneTexts(const CKelViewCore&, const CKelElement& e, AlongTexts& texts) {
    if (IsZero(e.m_dRigidZone[0] + e.m_dRigidZone[1])) return false;
    texts.Add(NumberText("%.0f", e.m_dRigidZone[0]), 3);
    texts.Add(NumberText("%.0f", e.m_dRigidZone[1]), 4);
    return true;
}

bool EndConditionTexts(const CKelViewCore&, const CKelElement& e, AlongTexts& texts) {
    if (e.m_nEndCond[0] == 0 && e.m_nEndCond[1] == 0) return false;
    for (int end = 0; end < 2; ++end) {
        std::string text = Format("%d", e.m_nEndCond[end]);
        if (e.m_nEndCond[end] == 2) {
            const std::string spring = NumberText("(%.0f)", e.m_dEndSpring[end]);
            text = spring.empty() ? std::string() : text + spring;
        }
        texts.Add(text, 3 + end);
    }
    return true;
}

bool KindTexts(const CKelViewCore&, const CKelElement& e, AlongTexts& texts) {
    if (e.m_nKind == 0) return false;
    texts.Add(GetMemberKindName(e.m_nKind), 0);
    return true;
}

bool LbTexts(const CKelViewCore&, const CKelElement& e, AlongTexts& texts) {
    if (IsZero(e.m_dLb[0] + e.m_dLb[1] + e.m_dLb1 + e.m_dLb2) && !e.m_bCentreBrace) return false;
    texts.Add(NumberText("%.1f", e.m_dLb[0]), 0);
    texts.Add(NumberText("%.1f", e.m_dLb[1]), 1);
    if (std::isfinite(e.m_dLb1) && std::isfinite(e.m_dLb2))
        texts.Add(Format("%.1f %.1f", e.m_dLb1, e.m_dLb2) + (e.m_bCentreBrace ? "*" : ""), 2);
    return true;
}

bool LkTexts(const CKelViewCore&, const CKelElement& e, AlongTexts& texts) {
    if (IsOne(e.m_dLkFactor[0]) && IsOne(e.m_dLkFactor[1])) return false;
    texts.Add(NumberText("%.3f", e.m_dLkFactor[0]), 0);
    texts.Add(NumberText("%.3f", e.m_dLkFactor[1]), 1);
    return true;
}

bool CFactorTexts(const CKelViewCore& view, const CKelElement& e, AlongTexts& texts) {
    if (view.m_nCategory != 1 && view.m_nCategory != 2) return false;
    const CElementStress* r = e.FindStress(DisplayedSetName(view), view.m_nCategory);
    if (!r || !r->m_bDirectC) return false;
    for (int i = 0; i < 3; ++i) texts.Add(NumberText("%.3f", r->m_dC[i]), i);
    return true;
}

bool MaterialTexts(const CKelViewCore& view, const CKelElement& e, AlongTexts& texts) {
    const CSteelRaw* found[3];
    for (int i = 0; i < 3; ++i)
        if (!(found[i] = view.Model()->FindMaterial(e.m_strMaterial[i]))) return false;
    AddThreeEntries(texts, found, "");
    return true;
}

bool IncreaseTexts(const CKelViewCore& view, const CKelElement& e, AlongTexts& texts) {
    if (view.m_nCategory != 0) return false;
    const CElementStress* r = e.FindStress(DisplayedSetName(view), 0);
    if (!r) return false;
    const double* v = r->m_dIncrease;
    if (IsOne(v[0]) && IsOne(v[1]) && IsOne(v[2])) return false;
    texts.Add(NumberText("%.3f", v[0]), 0);
    if (v[1] != v[0] || v[2] != v[0]) {
        texts.Add(NumberText("%.3f", v[1]), 1);
        texts.Add(NumberText("%.3f", v[2]), 2);
    }
    return true;
}

bool SectionLossTexts(const CKelViewCore&, const CKelElement& e, AlongTexts& texts) {
    bool any = false;
    for (int i = 0; i < 3; ++i) any = any || !IsZero(e.m_dScallop[i]) || e.m_bWeb[i] == 0;
    if (!any) return false;
    for (int i = 0; i < 3; ++i) {
        if (std::isfinite(e.m_dScallop[i]))
            texts.Add(Format("%3.0f Web=%s", e.m_dScallop[i], e.m_bWeb[i] ? "Yes" : "No "), i);
    }
    return true;
}

void DrawLabel(LabelTexts make, const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
               const CKelElement& member) {
    if (!view.Model() || !MemberTextsVisible(dc, member)) return;
    MemberTextScope scope(dc, member, doc.stressFont, 1);
    if (!scope.Ready()) return;
    AlongTexts texts;
    if (!make(view, member, texts)) return;
    for (int i = 0; i < texts.count; ++i)
        scope.Along(texts.items[i].text, texts.items[i].position, doc.colours[texts.items[i].colour]);
}

// The label kinds in their drawing order, with their switches.
struct LabelKind {
    DisplaySwitch sw;
    LabelTexts make;
    int texts;  // at most, per member
};
constexpr LabelKind kLabels[] = {
    {kSwShowSection, SectionTexts, 3},     {kSwShowMatConst, MaterialConstTexts, 2},
    {kSwShowStiffRatio, StiffnessFactorTexts, 3}, {kSwShowRigid, RigidZoneTexts, 2},
    {kSwShowEndCond, EndConditionTexts, 2},  {kSwShowKind, KindTexts, 1},
    {kSwShowLb, LbTexts, 3},                 {kSwShowLk, LkTexts, 2},
    {kSwShowC, CFactorTexts, 3},             {kSwShowMaterial, MaterialTexts, 3},
    {kSwShowIncrease, IncreaseTexts, 3},     {kSwShowLoss, SectionLossTexts, 3},
};

// Lines of "%d" codes beside the joint, with "(%.0f)" of the spring after a 2.
void WriteSupportLines(const DocDrawSettings& doc, Canvas& dc, const CKelJoint& joint,
                       const CJointDisp* record) {
    int state[3];
    for (int k = 0; k < 3; ++k) state[k] = joint.GetSupport(k, record);
    if (state[0] == 0 && state[1] == 0 && state[2] == 0) return;
    JointTextColumn column(dc, joint);
    static constexpr int kColour[3] = {11, 10, 9};
    for (int k = 0; k < 3; ++k) {
        std::string text = Format("%d", state[k]);
        if (state[k] == 2) {
            const std::string spring = NumberText("(%.0f)", joint.GetSpring(k, record));
            text = spring.empty() ? std::string() : text + spring;
        }
        column.Line(text, doc.colours[kColour[k]]);
    }
}

}  // namespace

#define KEL_MEMBER_LABEL(name, make)                                                          \
    void name(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,              \
              const CKelElement& member) {                                                   \
        DrawLabel(make, doc, dc, view, member);                                              \
    }
KEL_MEMBER_LABEL(DrawSectionLabel, SectionTexts)
KEL_MEMBER_LABEL(DrawMaterialConstLabel, MaterialConstTexts)
KEL_MEMBER_LABEL(DrawStiffnessFactorLabel, StiffnessFactorTexts)
KEL_MEMBER_LABEL(DrawRigidZoneLabel, RigidZoneTexts)
KEL_MEMBER_LABEL(DrawEndConditionLabel, EndConditionTexts)
KEL_MEMBER_LABEL(DrawKindLabel, KindTexts)
KEL_MEMBER_LABEL(DrawLbLabel, LbTexts)
KEL_MEMBER_LABEL(DrawLkLabel, LkTexts)
KEL_MEMBER_LABEL(DrawCFactorLabel, CFactorTexts)
KEL_MEMBER_LABEL(DrawMaterialLabel, MaterialTexts)
KEL_MEMBER_LABEL(DrawIncreaseLabel, IncreaseTexts)
KEL_MEMBER_LABEL(DrawSectionLossLabel, SectionLossTexts)
#undef KEL_MEMBER_LABEL

void DrawSupportValues(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                       const CKelJoint& joint) {
    const CKelControl* model = view.Model();
    if (!model || !JointTextsVisible(dc, joint)) return;
    // The supports of the load case remembered for the basic cases, as the symbols show them.
    const CJointDisp* record = joint.FindDisp(model->GetCaseName(view.m_nRemembered[0], 0), 0);
    WriteSupportLines(doc, dc, joint, record);
}

void DrawCoordinates(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore&,
                     const CKelJoint& joint) {
    if (!JointTextsVisible(dc, joint)) return;
    JointTextColumn column(dc, joint);
    column.Line(NumberText("%.0f", joint.m_dCoord[0]), doc.colours[11]);
    column.Line(NumberText("%.0f", joint.m_dCoord[1]), doc.colours[10]);
}

// --- Groups ----------------------------------------------------------------------------------

void DrawMemberLabelGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc) {
    if (!view.Model()) return;
    const CKelControl& model = *view.Model();
    for (const LabelKind& kind : kLabels) {
        if (!view.m_bySwitch[kind.sw]) continue;
        if (TextsCrowded(dc, model, double(model.m_listElements.size()) * kind.texts)) continue;
        for (const CKelElement* e : model.m_listElements) DrawLabel(kind.make, doc, dc, view, *e);
    }
}

void DrawJointLabelGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc) {
    if (!view.Model()) return;
    const CKelControl& model = *view.Model();
    if (view.m_bySwitch[kSwShowSupport]) {
        // Only supported joints write their codes.
        double supported = 0;
        for (const CKelJoint* j : model.m_listJoints)
            supported += j->m_nSupport[0] || j->m_nSupport[1] || j->m_nSupport[2] || j->m_bCaseSupport;
        if (!TextsCrowded(dc, model, 3 * supported))
            for (const CKelJoint* j : model.m_listJoints) DrawSupportValues(doc, dc, view, *j);
    }
    if (view.m_bySwitch[kSwShowCoord] && !TextsCrowded(dc, model, 2.0 * model.m_listJoints.size()))
        for (const CKelJoint* j : model.m_listJoints) DrawCoordinates(doc, dc, view, *j);
}

}  // namespace kel
