// The input properties written beside every member, and the support codes and coordinates
// beside every joint.
#include <cmath>
#include <string>
#include <utility>

#include "editor/draw/Drawing.h"
#include "editor/draw/LabelText.h"
#include "editor/geometry/ViewTransform.h"
#include "model/KelControl.h"
#include "platform/core/Format.h"
#include "report/Report.h"

namespace kel {
namespace {

// The tolerance is absolute, so a factor within 1e-10 of 1 counts as neutral. A NaN fails the
// comparison and therefore counts as not one, which keeps its label from being suppressed here.
bool IsOne(double v) { return std::fabs(v - 1.0) < 1e-10; }

// A member label's texts along the member (at most three), in the colour of other texts
// unless given.
struct AlongTexts {
    // The colour is a slot number, not a COLORREF; DrawLabel resolves it through pass.Colour when
    // it writes the text. The position goes unchanged to MemberTextScope::Along.
    struct Item {
        std::string text;
        int position = 0;
        int colour = kColOtherText;
    };
    // Add does no bounds check, so a label routine must add at most three texts per member. A
    // fourth needs a larger array here first.
    Item items[3];
    int count = 0;
    void Add(std::string text, int position, int colour = kColOtherText) {
        items[count++] = {std::move(text), position, colour};
    }
};

// Three entries of the start, end and centre positions: the start one at place 0, and the
// other two at places 1 and 2 only when one of them is another entry.
template <class T>
void AddThreeEntries(AlongTexts& texts, const T* const found[3], const std::string& prefix) {
    texts.Add(prefix + found[0]->m_strName, 0);
    // Entries are compared by pointer, not by name. For A, A, B all three places are written, so
    // the repeated A still shows at place 1; for A, A, A only place 0 is. The caller must have
    // found all three entries, since they are dereferenced without a test.
    if (found[1] != found[0] || found[2] != found[0]) {
        texts.Add(prefix + found[1]->m_strName, 1);
        texts.Add(prefix + found[2]->m_strName, 2);
    }
}

// The texts of a member label; false when the label is not written for this member.
using LabelTexts = bool (*)(const DrawPass& pass, const CKelElement& e, AlongTexts& texts);

bool SectionTexts(const DrawPass& pass, const CKelElement& e, AlongTexts& texts) {
    const CSteel* found[3];
    // One failed lookup drops the whole label, before anything is added. AddThreeEntries relies on
    // this for its non-null pointers.
    for (int i = 0; i < 3; ++i)
        if (!(found[i] = pass.model.FindSection(e.m_strSection[i], nullptr))) return false;
    AddThreeEntries(texts, found, e.m_nSectionType == 1 ? "(I)" : "");
    return true;
}

bool MaterialConstTexts(const DrawPass&, const CKelElement& e, AlongTexts& texts) {
    texts.Add(NumberText("%.0f", ConvertForceUnit(e.m_dE, 0.01)), 0);
    texts.Add(NumberText("%.0f", ConvertForceUnit(e.m_dG, 0.01)), 1);
    return true;
}

bool StiffnessFactorTexts(const DrawPass&, const CKelElement& e, AlongTexts& texts) {
    // One factor off 1 is enough to write all three, so the reader also sees which ones are
    // neutral. Each takes the colour of the force it belongs to.
    if (IsOne(e.m_dPhiI) && IsOne(e.m_dPhiA) && IsOne(e.m_dPhiAs)) return false;
    texts.Add(NumberText("%6.3f", e.m_dPhiI), 0, kColMomentText);
    texts.Add(NumberText("%6.3f", e.m_dPhiA), 1, kColAxialText);
    texts.Add(NumberText("%6.3f", e.m_dPhiAs), 2, kColShearText);
    return true;
}

bool RigidZoneTexts(const DrawPass&, const CKelElement& e, AlongTexts& texts) {
    if (IsZero(e.m_dRigidZone[0] + e.m_dRigidZone[1])) return false;
    // Places 3 and 4 stand for the start and end of the member here, as they do for the end
    // conditions; places 0 to 2 are used by the labels with start, end and centre values.
    texts.Add(NumberText("%.0f", e.m_dRigidZone[0]), 3);
    texts.Add(NumberText("%.0f", e.m_dRigidZone[1]), 4);
    return true;
}

bool EndConditionTexts(const DrawPass&, const CKelElement& e, AlongTexts& texts) {
    if (e.m_nEndCond[0] == 0 && e.m_nEndCond[1] == 0) return false;
    for (int end = 0; end < 2; ++end) {
        std::string text = Format("%d", e.m_nEndCond[end]);
        if (e.m_nEndCond[end] == 2) {
            const std::string spring = NumberText("(%.0f)", e.m_dEndSpring[end]);
            // A condition of 2 is written together with its spring or not at all: 2 with a spring
            // of 1500 gives "2(1500)", while an empty spring text blanks the code too.
            text = spring.empty() ? std::string() : text + spring;
        }
        texts.Add(text, 3 + end);
    }
    return true;
}

bool KindTexts(const DrawPass&, const CKelElement& e, AlongTexts& texts) {
    if (e.m_nKind == 0) return false;
    texts.Add(GetMemberKindName(e.m_nKind), 0);
    return true;
}

bool LbTexts(const DrawPass&, const CKelElement& e, AlongTexts& texts) {
    // The centre-brace flag alone is enough to write the label, because its asterisk has to show
    // even when the lengths are zero.
    if (IsZero(e.m_dLb[0] + e.m_dLb[1] + e.m_dLb1 + e.m_dLb2) && !e.m_bCentreBrace) return false;
    texts.Add(NumberText("%.1f", e.m_dLb[0]), 0);
    texts.Add(NumberText("%.1f", e.m_dLb[1]), 1);
    // Two values share this text, so it goes through Format directly and needs its own finiteness
    // test. If either value fails it, only this third text is left out. With 1200, 800 and the
    // brace flag it reads "1200.0 800.0*".
    if (std::isfinite(e.m_dLb1) && std::isfinite(e.m_dLb2))
        texts.Add(Format("%.1f %.1f", e.m_dLb1, e.m_dLb2) + (e.m_bCentreBrace ? "*" : ""), 2);
    return true;
}

bool LkTexts(const DrawPass&, const CKelElement& e, AlongTexts& texts) {
    if (IsOne(e.m_dLkFactor[0]) && IsOne(e.m_dLkFactor[1])) return false;
    texts.Add(NumberText("%.3f", e.m_dLkFactor[0]), 0);
    texts.Add(NumberText("%.3f", e.m_dLkFactor[1]), 1);
    return true;
}

bool CFactorTexts(const DrawPass& pass, const CKelElement& e, AlongTexts& texts) {
    const int category = pass.view.m_nCategory;
    // Only categories 1 and 2 go on to look up a result, and it must also carry m_bDirectC for the
    // factors to be written.
    if (category != 1 && category != 2) return false;
    const CElementStress* r = e.FindStress(pass.shownSet, category);
    if (!r || !r->m_bDirectC) return false;
    for (int i = 0; i < 3; ++i) texts.Add(NumberText("%.3f", r->m_dC[i]), i);
    return true;
}

bool MaterialTexts(const DrawPass& pass, const CKelElement& e, AlongTexts& texts) {
    const CSteelRaw* found[3];
    // As for sections, all three materials must be found or the label is left out.
    for (int i = 0; i < 3; ++i)
        if (!(found[i] = pass.model.FindMaterial(e.m_strMaterial[i]))) return false;
    AddThreeEntries(texts, found, "");
    return true;
}

bool IncreaseTexts(const DrawPass& pass, const CKelElement& e, AlongTexts& texts) {
    if (pass.view.m_nCategory != 0) return false;
    const CElementStress* r = e.FindStress(pass.shownSet, 0);
    if (!r) return false;
    const double* v = r->m_dIncrease;
    if (IsOne(v[0]) && IsOne(v[1]) && IsOne(v[2])) return false;
    texts.Add(NumberText("%.3f", v[0]), 0);
    // This comparison is exact, unlike the IsOne test above. Factors 1.5, 1.5, 1.5 give a single
    // "1.500"; 1, 1, 1.5 give "1.000", "1.000" and "1.500".
    if (v[1] != v[0] || v[2] != v[0]) {
        texts.Add(NumberText("%.3f", v[1]), 1);
        texts.Add(NumberText("%.3f", v[2]), 2);
    }
    return true;
}

bool SectionLossTexts(const DrawPass&, const CKelElement& e, AlongTexts& texts) {
    bool any = false;
    // A loss or a missing web at any one position makes the label appear, and then all three
    // positions are written, including those without a loss.
    for (int i = 0; i < 3; ++i) any = any || !IsZero(e.m_dScallop[i]) || e.m_bWeb[i] == 0;
    if (!any) return false;
    for (int i = 0; i < 3; ++i) {
        // A position with a non-finite value is skipped; the others keep their own places because
        // i is also the position.
        if (std::isfinite(e.m_dScallop[i]))
            texts.Add(Format("%3.0f Web=%s", e.m_dScallop[i], e.m_bWeb[i] ? "Yes" : "No "), i);
    }
    return true;
}

// The label of a display switch for one member, written when its test passes.
void DrawLabel(DrawPass& pass, int sw, LabelTexts make, int texts, const CKelElement& member) {
    // The estimate is an upper bound, members times the most texts each can write: 500 members
    // with 3 texts count as 1500. The tests run from the whole group down to the single member, so
    // the texts are built only once the scope is ready.
    if (GroupCrowded(pass, sw, [&] { return double(pass.model.m_listElements.size()) * texts; }))
        return;
    if (!MemberTextsVisible(pass.dc, member)) return;
    MemberTextScope scope(pass.dc, member, pass.doc.stressFont, 1);
    if (!scope.Ready()) return;
    AlongTexts written;
    // The label routines return false before adding anything, so a refused label leaves nothing
    // half written.
    if (!make(pass, member, written)) return;
    for (int i = 0; i < written.count; ++i)
        scope.Along(written.items[i].text, written.items[i].position,
                    pass.Colour(written.items[i].colour));
}

// Lines of "%d" codes beside the joint, with "(%.0f)" of the spring after a 2.
void WriteSupportLines(DrawPass& pass, const CKelJoint& joint, const CJointDisp* record) {
    int state[3];
    for (int k = 0; k < 3; ++k) state[k] = joint.GetSupport(k, record);
    // Only a joint free in all three directions is skipped. Dependent directions have negative
    // codes, which SupportCode treats as unrestrained but which are written here: 0, 0, -1 gives
    // three lines.
    if (state[0] == 0 && state[1] == 0 && state[2] == 0) return;
    JointTextColumn column(pass.dc, joint);
    for (int k = 0; k < 3; ++k) {
        std::string text = Format("%d", state[k]);
        if (state[k] == 2) {
            const std::string spring = NumberText("(%.0f)", joint.GetSpring(k, record));
            text = spring.empty() ? std::string() : text + spring;
        }
        column.Line(text, pass.Colour(kJointLineColour[k]));
    }
}

}  // namespace

// Each label with its switch and the most texts it writes per member.
#define KEL_MEMBER_LABEL(name, sw, make, texts)            \
    void name(DrawPass& pass, const CKelElement& member) { \
        DrawLabel(pass, sw, make, texts, member);          \
    }
// The last argument only feeds the crowding estimate and does not limit the output. Keep it equal
// to the most texts the routine can add, and within the size of AlongTexts::items.
KEL_MEMBER_LABEL(DrawSectionLabel, kSwShowSection, SectionTexts, 3)
KEL_MEMBER_LABEL(DrawMaterialConstLabel, kSwShowMatConst, MaterialConstTexts, 2)
KEL_MEMBER_LABEL(DrawStiffnessFactorLabel, kSwShowStiffRatio, StiffnessFactorTexts, 3)
KEL_MEMBER_LABEL(DrawRigidZoneLabel, kSwShowRigid, RigidZoneTexts, 2)
KEL_MEMBER_LABEL(DrawEndConditionLabel, kSwShowEndCond, EndConditionTexts, 2)
KEL_MEMBER_LABEL(DrawKindLabel, kSwShowKind, KindTexts, 1)
KEL_MEMBER_LABEL(DrawLbLabel, kSwShowLb, LbTexts, 3)
KEL_MEMBER_LABEL(DrawLkLabel, kSwShowLk, LkTexts, 2)
KEL_MEMBER_LABEL(DrawCFactorLabel, kSwShowC, CFactorTexts, 3)
KEL_MEMBER_LABEL(DrawMaterialLabel, kSwShowMaterial, MaterialTexts, 3)
KEL_MEMBER_LABEL(DrawIncreaseLabel, kSwShowIncrease, IncreaseTexts, 3)
KEL_MEMBER_LABEL(DrawSectionLossLabel, kSwShowLoss, SectionLossTexts, 3)
#undef KEL_MEMBER_LABEL

void DrawSupportValues(DrawPass& pass, const CKelJoint& joint) {
    // Only supported joints write their codes.
    if (GroupCrowded(pass, kSwShowSupport, [&] {
            // Each supported joint adds 1, as the || chain yields a bool, and stands for three
            // lines: 40 supported joints count as 120 however many free joints the model has.
            double supported = 0;
            for (const CKelJoint* j : pass.model.m_listJoints)
                supported +=
                    j->m_nSupport[0] || j->m_nSupport[1] || j->m_nSupport[2] || j->m_bCaseSupport;
            return 3 * supported;
        }))
        return;
    if (!JointTextsVisible(pass.dc, joint)) return;
    // The supports of the load case remembered for the basic cases, as the symbols show them.
    WriteSupportLines(pass, joint, joint.FindDisp(pass.supportCase, 0));
}

void DrawCoordinates(DrawPass& pass, const CKelJoint& joint) {
    // Every joint writes its coordinates, so all of them count here, with two lines each.
    if (GroupCrowded(pass, kSwShowCoord, [&] { return 2.0 * pass.model.m_listJoints.size(); }))
        return;
    if (!JointTextsVisible(pass.dc, joint)) return;
    JointTextColumn column(pass.dc, joint);
    column.Line(NumberText("%.0f", joint.m_dCoord[0]), pass.Colour(kColAxialText));
    column.Line(NumberText("%.0f", joint.m_dCoord[1]), pass.Colour(kColShearText));
}

}  // namespace kel
