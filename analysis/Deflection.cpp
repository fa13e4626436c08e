// Member deflections per load case and the deflection limits of columns and beams.
#include <cmath>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"
#include "platform/core/LineFormat.h"

// Finish calls this after the last case is solved and before the combinations, which add up the
// deflections stored here.
void CKelControl::CalcMemberDeflections() {
    g_bCheckMessages = 1;
    for (CKelElement* e : m_listElements) {
        CSteel* sections[3];
        bool all = true;
        for (int p = 0; p < 3; ++p) {
            sections[p] = FindSection(e->m_strSection[p], nullptr);
            all = all && sections[p];
        }
        if (!all) continue;
        // The stiffness is the same for each case, so stopping at the first failure avoids
        // repeating the message for one member.
        for (CElementStress* r : e->m_listCaseStress)
            if (CalcMemberDeflection(*e, sections, *r, 0) != 0) break;
    }
}

// On entry m_dMidDefl holds the load term of the span and on exit the deflection itself, so a
// second call on the same record would take a result for a load term.
int CKelControl::CalcMemberDeflection(CKelElement& e, CSteel* const sections[3], CElementStress& r,
                                      int listKind) {
    if (e.m_nKind != 1 && e.m_nKind != 2) {
        r.m_dDefl = r.m_dMidDefl = 0.0;
        return 0;
    }
    const CKelJoint* ji = e.GetJoint(0);
    const CKelJoint* jj = e.GetJoint(1);
    // Per-case records come through the run's tables where they hold them.
    auto find = [&](const CKelJoint* j) -> const CJointDisp* {
        if (!j) return nullptr;
        if (listKind != 0) return j->FindDisp(r.m_strName, listKind);
        const int position = JointIndexOf(j->m_nNo);
        // The position is passed on only if the list really holds this joint there; -1 makes
        // CaseDisp search by name.
        return CaseDisp(*j, m_listJoints.GetAt(position) == j ? position : -1, r.m_strName);
    };
    const CJointDisp* di = find(ji);
    const CJointDisp* dj = find(jj);
    if (!di || !dj) return 0;

    auto disp = [](const CKelJoint* j, const CJointDisp* d, int dof) {
        // Support code 1 is a fixed direction and counts as no movement, while a spring (2) keeps
        // its displacement.
        return j->GetSupport(dof, d) == 1 ? 0.0 : d->m_dDisp[dof];
    };
    const double dx = (disp(jj, dj, 0) - disp(ji, di, 0)) * 100.0;
    const double dy = (disp(jj, dj, 1) - disp(ji, di, 1)) * 100.0;
    // Keeps the sign of the larger component; a tie goes to dy.
    r.m_dDefl = std::fabs(dy) >= std::fabs(dx) ? dy : dx;

    const double factor =
        e.m_nSectionType == 6 || e.m_nSectionType == 7 ? m_dDeflFactorRC : m_dDeflFactorSteel;
    const double D = r.m_dMidDefl;
    if (IsZero(D)) return 0;
    const double L = e.GetLength() * 100.0;
    const double E = g_nUnitSystem == 1 ? e.GetYoungModulus() / 10.0 : e.GetYoungModulus() / 1000.0;
    const CSteel& centre = *sections[2];
    // Type 1 lies on its weak axis, as in CalcAllowables, hence Iy.
    const double I = (e.m_nSectionType == 1 ? centre.m_dIy : centre.m_dIx) * e.GetPhiIx();
    const double ei = E * I;
    if (IsZero(ei)) {
        if (g_bCheckMessages)
            m_arrMessages.push_back(kel::Format(CP932("E 部材No%d EまたはIxが0です").c_str(), e.m_nNo));
        return -1;
    }
    // The end moments act as M[0] and -M[1] on one moment line, which is why they are subtracted.
    // With L 600, moments -50 and 50 and ei 4.1e8, their part is -3.6e9 / 6.56e9 = -0.55 cm.
    const double delta = -D * 1e6 / ei + L * L * 100.0 * (r.m_dM[0] - r.m_dM[1]) / (16.0 * ei);
    r.m_dMidDefl = factor * delta;
    return 0;
}

void CKelControl::CheckDeflection(const CKelElement& e, const CElementStress& r) {
    CheckDeflection(e, r, m_arrMessages);
}

void CKelControl::CheckDeflection(const CKelElement& e, const CElementStress& r,
                                  std::vector<std::string>& messages) const {
    const double L = e.GetLength() * 100.0;
    if (!g_bCheckMessages || IsZero(L)) return;
    // The relative end movement and the midspan deflection are not added; the larger one is
    // checked. A 400 cm column may reach 2.0 cm and a beam 1.6 cm before a warning.
    const double d = std::fabs(r.m_dDefl) > std::fabs(r.m_dMidDefl) ? std::fabs(r.m_dDefl)
                                                                     : std::fabs(r.m_dMidDefl);
    static const kel::LineFormat column(CP932("W 部材No%d 柱の変形が1/200を越えた(%s)"));
    static const kel::LineFormat beam(CP932("W 部材No%d 梁の変形が1/250を越えた(%s)"));
    if (e.m_nKind == 1 && d / L > 0.005)
        messages.push_back(column(e.m_nNo, r.m_strName.c_str()));
    else if (e.m_nKind == 2 && d / L > 0.004)
        messages.push_back(beam(e.m_nNo, r.m_strName.c_str()));
}
