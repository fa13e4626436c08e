// Allowable-stress check of steel columns, beams and tension members on the combinations.
#include <algorithm>
#include <cmath>

#include "analysis/Allowables.h"
#include "analysis/FiniteValues.h"
#include "analysis/ObjectRanges.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"
#include "platform/core/LineFormat.h"

namespace {

// Stands for a missing compressive allowable: above any acceptable ratio.
constexpr double kNoAllowable = 9.999;

void AddMemberMessage(std::vector<std::string>& messages, const std::string& format, int no) {
    if (g_bCheckMessages) messages.push_back(kel::Format(format.c_str(), no));
}

// Looks up the three sections; false when one is not registered.
bool FindSections(const CKelControl& m, const CKelElement& e, CSteel* sections[3]) {
    for (int p = 0; p < 3; ++p) {
        sections[p] = m.FindSection(e.m_strSection[p], nullptr);
        if (!sections[p]) return false;
    }
    return true;
}

bool AnyZero(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (IsZero(v[i])) return true;
    return false;
}

// A member the check cannot rate keeps no values from an earlier check.
void ClearMemberCheck(CKelElement& e) {
    for (int p = 0; p < 3; ++p) {
        e.m_nWidthThickRank[p] = 0;
        e.m_dZ[p] = e.m_dAs[p] = e.m_dAn[p] = 0.0;
        e.m_dFt[p] = e.m_dFc[p] = e.m_dFs[p] = 0.0;
    }
    for (int k = 0; k < 2; ++k)
        for (CElementStress* r : e.m_listCombStress[k]) r->ClearCheck();
}

}  // namespace

int CKelControl::CheckRecord(CKelElement& e, CSteel* const sections[3], CElementStress& r,
                             int term) {
    const CSteelRaw* materials[3];
    for (int p = 0; p < 3; ++p) materials[p] = FindMaterial(e.m_strMaterial[p]);
    return CheckRecord(e, sections, materials, r, term, m_arrMessages);
}

int CKelControl::CheckRecord(CKelElement& e, CSteel* const sections[3],
                             const CSteelRaw* const materials[3], CElementStress& r, int term,
                             std::vector<std::string>& messages) const {
    const double k = term == 1 ? 1.0 : 1.5;
    r.ClearCheck();

    double ft[3], fs[3], fc[3], fb[3];
    for (int p = 0; p < 3; ++p) {
        const CSteel& s = *sections[p];
        ft[p] = k * e.m_dFt[p];
        fs[p] = k * e.m_dFs[p];
        fc[p] = k * e.m_dFc[p];
        const CSteelRaw* m = materials[p];
        const double F = m ? m->GetF(s.m_dTf) : 0.0;
        const int rule = s.m_byInfo[1];
        if (e.m_nSectionType == 0 || (e.m_nSectionType == 8 && rule == 1)) {
            fb[p] = k * CalcFbLateral(p, e, s, r, F);
        } else if (e.m_nSectionType == 8 && rule == 2) {
            const double L = e.GetLength() * 100.0;
            double lb;
            if (p < 2) {
                lb = IsZero(e.m_dLb[p]) ? L : e.m_dLb[p] / 10.0;
            } else {
                const double lb1 = IsZero(e.m_dLb1) ? L / 2.0 : e.m_dLb1 / 10.0;
                const double lb2 = IsZero(e.m_dLb2) ? L / 2.0 : e.m_dLb2 / 10.0;
                lb = e.m_bCentreBrace ? std::max(lb1, lb2) : lb1 + lb2;
            }
            fb[p] = k * CalcFb2(s.m_dH, s.m_dB, s.m_dTf, lb, F);
        } else {
            fb[p] = ft[p];
        }
        r.m_dFb[p] = fb[p];
    }

    // A zero property would divide by zero or rate a stress of zero: the member is not rated.
    bool failed = false;
    auto test = [&](bool zero, const std::string& format) {
        if (!zero) return;
        AddMemberMessage(messages, format, e.m_nNo);
        failed = true;
    };
    test(AnyZero(fb, 3), CP932("E 部材No%d fbが0です"));
    test(e.m_nKind == 1 && AnyZero(fc, 3), CP932("E 部材No%d fcが0です"));
    test(AnyZero(e.m_dAn, 3), CP932("E 部材No%d Anが0です"));
    test(AnyZero(e.m_dZ, 3), CP932("E 部材No%d Zが0です"));
    test(AnyZero(e.m_dAs, 2), CP932("E 部材No%d Asが0です"));
    test(AnyZero(fs, 2), CP932("E 部材No%d fsが0です"));
    if (failed) {
        // No fb marks the record as not rated.
        r.ClearCheck();
        return -1;
    }

    const double* d = r.m_dDesign;
    double sb[3], tau[2], sigma[3] = {0.0, 0.0, 0.0};
    for (int p = 0; p < 3; ++p) {
        sb[p] = std::fabs(100.0 * d[p]) / e.m_dZ[p];
        r.m_dBendRatio[p] = sb[p] / fb[p];
    }
    for (int p = 0; p < 2; ++p) {
        tau[p] = std::fabs(d[3 + p]) / e.m_dAs[p];
        r.m_dShearRatio[p] = tau[p] / fs[p];
    }
    if (e.m_nKind == 1 || e.m_nKind == 3) {
        // Positive is compression at either end.
        const double n[2] = {d[5], -d[6]};
        for (int p = 0; p < 2; ++p) {
            sigma[p] = n[p] / e.m_dAn[p];
            if (n[p] > 0.0)
                r.m_dAxialRatio[p] = IsZero(fc[p]) ? kNoAllowable : sigma[p] / fc[p];
            else
                r.m_dAxialRatio[p] = std::fabs(sigma[p]) / ft[p];
        }
        sigma[2] = (n[0] + n[1]) / (2.0 * e.m_dAn[2]);
    }
    for (int p = 0; p < 3; ++p) {
        if (sigma[p] > 0.0)
            r.m_dCombRatio[p] = IsZero(fc[p]) ? kNoAllowable : sb[p] / fb[p] + sigma[p] / fc[p];
        else
            r.m_dCombRatio[p] = std::max((std::fabs(sigma[p]) + sb[p]) / ft[p],
                                         (sb[p] - std::fabs(sigma[p])) / fb[p]);
    }
    for (int p = 0; p < 2; ++p) {
        const double s = std::fabs(sigma[p]) + sb[p];
        r.m_dEquivRatio[p] = IsZero(fc[p]) ? 0.0 : std::sqrt(s * s + 3.0 * tau[p] * tau[p]) / ft[p];
    }
    for (int p = 0; p < 2; ++p)
        r.m_dMaxRatio[p] = std::max({r.m_dBendRatio[p], r.m_dShearRatio[p], r.m_dAxialRatio[p],
                                     r.m_dCombRatio[p], r.m_dEquivRatio[p]});
    r.m_dMaxRatio[2] = std::max(r.m_dBendRatio[2], r.m_dCombRatio[2]);

    if (!kel::RecordCheckValuesFinite(r)) {
        if (g_bCheckMessages)
            messages.push_back(kel::Format(CP932("E 部材No%d 断面検討の数値が異常です(%s)").c_str(),
                                                e.m_nNo, r.m_strName.c_str()));
        r.ClearCheck();
        // A C worked out from such values is no more use than the ratios.
        if (!r.m_bDirectC)
            for (double& c : r.m_dC)
                if (!std::isfinite(c)) c = 1.0;
        return -1;
    }
    // Written so that no value that is not a number could pass.
    const bool passes = r.m_dMaxRatio[0] <= 1.0 && r.m_dMaxRatio[1] <= 1.0 && r.m_dMaxRatio[2] <= 1.0;
    // A large frame may have tens of thousands of these: the format is parsed once.
    static const kel::LineFormat notPassed(CP932("W 部材No%d 断面検討がNGです(%s)"));
    if (g_bCheckMessages && !passes) messages.push_back(notPassed(e.m_nNo, r.m_strName.c_str()));
    return 0;
}

bool CKelControl::CheckMember(CKelElement& e, std::vector<std::string>& messages) const {
    if (e.m_nKind == 0 || e.m_nSectionType == 6 || e.m_nSectionType == 7) return false;
    CSteel* sections[3];
    if (!FindSections(*this, e, sections)) {
        ClearMemberCheck(e);
        return false;
    }
    // Looked up once for the member, not once per record.
    const CSteelRaw* materials[3];
    bool registered = true;
    for (int p = 0; p < 3; ++p) {
        materials[p] = FindMaterial(e.m_strMaterial[p]);
        registered = registered && materials[p];
    }
    if (!registered) {
        AddMemberMessage(messages, CP932("E 部材No%d 材質が登録されていません"), e.m_nNo);
        ClearMemberCheck(e);
        return false;
    }
    CalcAllowables(e, sections);
    if (!kel::MemberCheckValuesFinite(*this, e, sections)) {
        AddMemberMessage(messages, CP932("E 部材No%d 断面検討の数値が異常です"), e.m_nNo);
        ClearMemberCheck(e);
        return false;
    }
    bool rated = true;
    for (int k = 0; k < 2; ++k) {
        for (CElementStress* r : e.m_listCombStress[k]) {
            if (rated)
                rated = CheckRecord(e, sections, materials, *r, k + 1, messages) == 0;
            else
                r->ClearCheck();  // after a stop nothing of an earlier check stays
        }
    }
    return rated;
}

void CKelControl::CheckMemberDeflections(const CKelElement& e, std::vector<std::string>& messages) const {
    if (e.m_nKind == 0 || e.m_nKind == 3) return;
    for (const CElementStress* r : e.m_listCaseStress) CheckDeflection(e, *r, messages);
    for (int k = 0; k < 2; ++k)
        for (const CElementStress* r : e.m_listCombStress[k]) CheckDeflection(e, *r, messages);
}

void CKelControl::CheckMembers(int messages) {
    g_bCheckMessages = messages;
    m_bChecked = 0;
    // Every range gathers the lines of its members, those of the checks and those of the
    // deflections apart: all check lines come first, in member order, then the others. The
    // first range writes its check lines straight into the log, a single range all its lines:
    // tens of thousands of lines are not held twice.
    const std::size_t count = m_listElements.size();
    const int parts = kel::ObjectRanges(count);
    std::vector<std::vector<std::string>> checks(static_cast<std::size_t>(parts)),
        deflections(static_cast<std::size_t>(parts));
    std::vector<char> checked(static_cast<std::size_t>(parts), 0);
    kel::ForObjectRanges(count, parts, [&](int part, std::size_t first, std::size_t end) {
        const std::size_t p = static_cast<std::size_t>(part);
        std::vector<std::string>& checkLines = part == 0 ? m_arrMessages : checks[p];
        std::vector<std::string>& deflectionLines = parts == 1 ? m_arrMessages : deflections[p];
        for (std::size_t i = first; i < end; ++i)
            if (CheckMember(*m_listElements[i], checkLines)) checked[p] = 1;
        for (std::size_t i = first; i < end; ++i) CheckMemberDeflections(*m_listElements[i], deflectionLines);
    });
    for (char c : checked)
        if (c) m_bChecked = 1;
    kel::AppendLines(m_arrMessages, checks);
    kel::AppendLines(m_arrMessages, deflections);
}
