// Check sections of the report: section checks, deflections, stress increase ratios and
// buckling lengths.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "report/Report.h"
#include "report/ReportFormat.h"

using kel::report::AddLine;
using kel::report::Fmt;
using kel::report::Repeat;
using kel::report::ReportMember;

namespace {

// The check values of one record as the report prints them.
struct CheckValues {
    // Arrays of three are indexed 0 for the i end, 1 for the j end and 2 for the centre. Shear,
    // axial and the combined stress ratio exist at the two ends only, so those arrays stop at 1.
    double fb[3];
    double bend[3];
    double shear[2];
    double axial[2];
    double comb[3];
    double equiv[2];
    double maxRatio[3];
    double c[3];
};

// Whether the strength check rated this record in full. The check skips a member whose
// sections are not all registered and stops it at a record that fails its zero tests; such a
// record has no ratios to trust, whatever values it still holds.
// sectionsRegistered: whether all three sections of the member are in the model's list.
bool IsRated(bool sectionsRegistered, const CKelElement& e, const CElementStress& r) {
    // An unregistered section settles the answer before the values of the record are looked at.
    if (!sectionsRegistered) return false;
    for (int p = 0; p < 3; ++p) {
        // One bad position out of three is enough to reject the whole record, because the printed
        // verdict covers all three together. The isfinite test catches both infinity and NaN in
        // the largest ratio.
        if (IsZero(r.m_dFb[p]) || IsZero(e.m_dAn[p]) || !std::isfinite(r.m_dMaxRatio[p]))
            return false;
        // The compression allowable is divided into the axial stress for columns (kind 1) only, so
        // a beam whose fc is zero can still count as rated.
        if (e.m_nKind == 1 && IsZero(e.m_dFc[p])) return false;
    }
    return true;
}

// Copies the printable ratios out of a record. An unrated record yields zeros for all of them, so
// its rows keep their usual layout and print 0.0000 instead of stale numbers.
CheckValues GetCheckValues(const CElementStress& r, bool rated) {
    CheckValues v{};
    // C is copied ahead of the rated test because its row is printed for unrated records too.
    for (int p = 0; p < 3; ++p) v.c[p] = r.m_dC[p];
    if (!rated) {
        // As a cleared record holds them: no ratios, C back to 1.0 unless given directly.
        if (!r.m_bDirectC) v.c[0] = v.c[1] = 1.0;
        // The ratios are still zero here from the value initialisation of v. The centre value c[2]
        // keeps what the record holds, since the reset above covers the two ends.
        return v;
    }
    for (int p = 0; p < 3; ++p) {
        v.fb[p] = r.m_dFb[p];
        v.bend[p] = r.m_dBendRatio[p];
        v.comb[p] = r.m_dCombRatio[p];
        v.maxRatio[p] = r.m_dMaxRatio[p];
    }
    for (int p = 0; p < 2; ++p) {
        v.shear[p] = r.m_dShearRatio[p];
        v.axial[p] = r.m_dAxialRatio[p];
        v.equiv[p] = r.m_dEquivRatio[p];
    }
    return v;
}

// The result refers either to the name inside the registered material or to the argument itself.
// The caller keeps its address, so the argument must outlive that use: pass a member's own string,
// not a temporary.
const std::string& MaterialName(const CKelControl& model, const std::string& name) {
    // The check needs registered materials; an unregistered name is shown as the member has it.
    const CSteelRaw* m = model.FindMaterial(name);
    return m ? m->m_strName : name;
}

}  // namespace

// Writes the whole check part in a fixed order, each legend ahead of the rows it explains. It
// needs a finished check (m_bChecked) as well as the print option; without either one nothing is
// written, not even the title.
void CKelControl::ReportChecks(const CReportOptions& options) const {
    if (!m_bChecked || !options.m_bPrintCheck) return;
    // Held as C strings because AddLine accepts numbers and C strings but no std::string. They
    // point into the global unit strings, which must not change while this method runs.
    const char* force = g_strUnitOutForce.c_str();
    const char* stress = g_strUnitStress.c_str();

    AddReportLine(CP932("□ 断面検討"));
    AddReportLine("");
    AddReportLine(CP932("                 BNo     : 部材番号"));
    AddReportLine(CP932("                 i - j   : 部材端節点番号"));
    // The moment unit is put together from the force unit and the length unit, so kN and m would
    // print as kNm.
    AddLine(CP932("                 M       : 曲げモーメント        (%s%s) i/j/c=i端/j端/中央"),
            force, g_strUnitMomentLength.c_str());
    AddLine(CP932("                 Q       : せん断力              (%s)"), force);
    AddLine(CP932("                 N       : 軸力                  (%s)"), force);
    AddReportLine(CP932("                 Z       : 断面係数              (cm3)"));
    AddReportLine(CP932("                 Aw      : せん断断面積          (cm2)"));
    AddReportLine(CP932("                 An      : 軸断面積              (cm2)"));
    AddLine(CP932("                 fb      : 許容曲げ応力度        (%s)  σb=M/Z"), stress);
    AddLine(CP932("                 fs      : 許容せん断応力度      (%s)  τ =Q/Aw"), stress);
    AddLine(CP932("                 fc      : 許容圧縮応力度        (%s)  σc=N/An"), stress);
    AddLine(CP932("                 ft      : 許容引張応力度        (%s)  σt=N/An"), stress);
    // These lines carry no unit, so they can be converted once and kept. Lines that name a unit go
    // through AddLine instead, since the unit may differ between reports.
    static const kel::report::FixedLines ratioLegend = {
        "                 柱材 ① = σb/fb+σc/fc                   圧縮時",
        "                         = max{(σb+σt)/ft,(σb-σt)/fb}  引張時",
        "                      ② = √{(σb+σc)^2+3τ^2}/ft        圧縮時",
        "                         = √{(σb+σt)^2+3τ^2}/ft        引張時",
        "                 梁材 ① = σb/fb                                ",
        "                      ② = √{σb^2+3τ^2}/ft                    ",
        "                 C       : 曲げモーメント修正係数  ＊印付は直接入力",
        "",
        " BNo  i - j      ｉ端部材名称 幅厚比      ｊ端部材名称 幅厚比      中央部材名称 幅厚比",
        "      種別       M-i        M-j        M-c        Q-i         Q-j       N-i        N-j",
        "      材質-i     Z          Z          Z          Aw          Aw        An         An",
        "      材質-j     fb         fb         fb         fs          fs        fc     or  ft",
        "      材質-c     σb/fb     σb/fb     σb/fb     τ/fs       τ/fs     σc/fc or  σt/ft",
        "                 ①         ①         ①         ②          ②        変形角     判定",
        "                 C-i        C-j        C-c",
        "",
    };
    ratioLegend.Add();

    // Section checks are listed for long-term (1) and short-term (2) sets. Single load cases (0)
    // get no section check table, though their deflections are listed below.
    ReportSectionCheck(1);
    ReportSectionCheck(2);

    AddReportLine("");
    AddReportLine(CP932("                  L      : 部材長さ                (mm)"));
    AddLine(CP932("                  d0     : 部材端部間の相対変位    (%s)"), g_strUnitDisp.c_str());
    AddLine(CP932("                  d1     : 中間荷重による中央変位  (%s)"), g_strUnitDisp.c_str());
    static const kel::report::FixedLines deflectionLegend = {
        "                  α     : 変形増大係数(d1に考慮)",
        "                  変形角 : min(L/d0, L/d1)  ＊印付はd1により決定",
        "",
        " BNo  i - j       L         d0         d1       α       変形角",
        "",
    };
    deflectionLegend.Add();

    ReportDeflections(0);
    ReportDeflections(1);
    ReportDeflections(2);
    ReportStressIncrease();
    ReportBucklingLengths();
    AddReportLine("");
}

// Prints seven lines per checked member and result set: names, design forces, section properties,
// allowables, single ratios, combined ratios with the verdict, and C. The order must match the
// column headings written by ReportChecks.
void CKelControl::ReportSectionCheck(int kind) const {
    const int n = GetResultSetCount(kind);
    if (n == 0) return;
    double sF = 1.0, sM = 1.0;
    // GetForceFormat gives the number format along with the scales for forces (sF) and moments
    // (sM). Format and scales belong together and must come from the same call.
    const std::string fmtF = GetForceFormat(&sF, &sM, 0);
    // Seven values follow the label: three moments, two shears, two axial forces. The format
    // depends on the unit settings of this run, so it is parsed here and not through KEL_FORMAT,
    // whose static would keep the first one.
    const kel::LineFormat forceFormat("%11s " + Repeat(fmtF, 7));
    const int print = m_nPrintUnit;
    // Allowables are held in kN/cm2 in SI input; the report shows N/mm2.
    const double u = g_nUnitSystem == 1 ? 10.0 : 1.0;
    // Short-term allowables are 1.5 times the long-term ones: a long-term fs of 90 prints as 135.
    // The factor goes on fs, fc and ft below, but not on fb, which is read from the record of the
    // set itself.
    const double k = kind == 1 ? 1.0 : 1.5;
    auto force = [&](double v, double scale) {
        return kel::report::ConvertForPrint(v, 1.0, print) * scale;
    };
    auto allowable = [&](double v) { return kel::report::ConvertForPrint(u * v, 10.0, print); };

    // What the rows print of each member whatever the set: looked up once, not once per set.
    struct MemberTexts {
        // When checked is false the remaining fields keep their defaults and the material pointers
        // stay null, so test checked before using them.
        bool checked = false, registered = false;
        std::string section[3], rank[3];
        const std::string* material[3] = {};
    };
    // Entry i belongs to member i of the sorted report table, and the row loop below relies on the
    // same index.
    std::vector<MemberTexts> members(static_cast<std::size_t>(g_nReportMemberCount));
    for (int i = 0; i < g_nReportMemberCount; ++i) {
        const CKelElement* e = ReportMember(i);
        MemberTexts& t = members[static_cast<std::size_t>(i)];
        // Leaves out members of kind 0 and section types 6 and 7, which the member legend lists as
        // rectangular and circular sections. ReportDeflections does list those two types for
        // columns and beams.
        t.checked = !(e->m_nKind == 0 || e->m_nSectionType == 6 || e->m_nSectionType == 7);
        if (!t.checked) continue;
        t.registered = true;
        for (int p = 0; p < 3; ++p) {
            // All three sections must be found. Once one is missing, the && skips the lookups for
            // the remaining positions.
            t.registered = t.registered && FindSection(e->m_strSection[p], nullptr);
            // Section type 1, the weak-axis H shape of the member legend, is marked by "(I)" in
            // front of the section name.
            t.section[p] = (e->m_nSectionType == 1 ? "(I)" : "") + e->m_strSection[p];
            FormatWidthThickRank(e->m_nWidthThickRank[p], &t.rank[p]);
            t.material[p] = &MaterialName(*this, e->m_strMaterial[p]);
        }
    }

    // The heading of a set is written before this callback runs, so a set without any member
    // record still shows its heading.
    kel::report::ForEachResultSet(*this, kind, [&](const std::string&, int s) {
        for (int i = 0; i < g_nReportMemberCount; ++i) {
            const CKelElement* e = ReportMember(i);
            const MemberTexts& t = members[static_cast<std::size_t>(i)];
            if (!t.checked) continue;
            const CElementStress* r = kel::report::ReportMemberRecord(kind, i, s);
            if (!r) continue;
            // Registration is the same for every set, but the record is not, so a member can be
            // rated in one set and not in another.
            const bool rated = IsRated(t.registered, *e, *r);
            const CheckValues v = GetCheckValues(*r, rated);

            // Widths count CP932 bytes, so a double-byte character takes two of the 22 columns
            // reserved for a name.
            AddReportLine(KEL_FORMAT("%3d %3d %3d %22s%3s%22s%3s%22s%3s"), e->m_nNo,
                                      e->GetJointNumber(0), e->GetJointNumber(1),
                                      t.section[0].c_str(), t.rank[0].c_str(), t.section[1].c_str(),
                                      t.rank[1].c_str(), t.section[2].c_str(), t.rank[2].c_str());

            // Layout of the design forces: 0 to 2 are the moments at i, j and centre, 3 and 4 the
            // shears at i and j, 5 and 6 the axial forces at i and j.
            const double* d = r->m_dDesign;
            AddLine(forceFormat, GetMemberKindName(e->m_nKind).c_str(), force(d[0], sM),
                    force(d[1], sM), force(d[2], sM), force(d[3], sF), force(d[4], sF),
                    force(d[5], sF), force(d[6], sF));

            AddReportLine(KEL_FORMAT("%11s %11.2f%11.2f%11.2f%11.2f%11.2f%11.2f%11.2f"),
                                      t.material[0]->c_str(), e->m_dZ[0],
                                      e->m_dZ[1], e->m_dZ[2], e->m_dAs[0], e->m_dAs[1],
                                      e->m_dAn[0], e->m_dAn[1]);

            // Tension is N-i < 0 at i and N-j > 0 at j; zero counts as compression.
            const double axialI = d[5] < 0.0 ? e->m_dFt[0] : e->m_dFc[0];
            // The same tension has opposite signs at the two ends: -50 at i selects ft[0] and +50
            // at j selects ft[1]. The test at j must therefore be the reverse of the one at i.
            const double axialJ = d[6] > 0.0 ? e->m_dFt[1] : e->m_dFc[1];
            AddReportLine(KEL_FORMAT("%11s %11.2f%11.2f%11.2f%11.2f%11.2f%11.2f%11.2f"),
                                      t.material[1]->c_str(),
                                      allowable(v.fb[0]), allowable(v.fb[1]), allowable(v.fb[2]),
                                      allowable(e->m_dFs[0]) * k, allowable(e->m_dFs[1]) * k,
                                      allowable(axialI) * k, allowable(axialJ) * k);

            AddReportLine(KEL_FORMAT("%11s %11.4f%11.4f%11.4f%11.4f%11.4f%11.4f%11.4f"),
                                      t.material[2]->c_str(), v.bend[0],
                                      v.bend[1], v.bend[2], v.shear[0], v.shear[1], v.axial[0],
                                      v.axial[1]);

            // The length is in metres and the deflections in centimetres, hence the factor 100: a
            // 6 m member with 1.2 cm gives 600 / 1.2 = 500. Signs are dropped because the ratio
            // compares sizes.
            const std::string ratio =
                FormatDeflectionRatio(e->GetLength() * 100.0, std::fabs(r->m_dDefl),
                                      std::fabs(r->m_dMidDefl));
            const double largest = std::max({v.maxRatio[0], v.maxRatio[1], v.maxRatio[2]});
            // No ratio that is not a number may pass.
            const bool passes =
                v.maxRatio[0] <= 1.0 && v.maxRatio[1] <= 1.0 && v.maxRatio[2] <= 1.0;
            // The rated test must come first. An unrated record has three zero ratios, which would
            // satisfy passes and print OK.
            const char* verdict = !rated ? "--" : passes ? "OK" : "NG";
            AddReportLine(KEL_FORMAT("%11s %11.4f%11.4f%11.4f%11.4f%11.4f%11s%11.4f %s"), "",
                                      v.comb[0], v.comb[1], v.comb[2], v.equiv[0], v.equiv[1],
                                      ratio.c_str(), largest, verdict);

            // One flag covers all three C values. The mark takes a column of its own, so the
            // values after the first use width 10 to keep the 11-column grid.
            const char mark = r->m_bDirectC ? '*' : ' ';
            AddReportLine(KEL_FORMAT("%11s %11.3f%c%10.3f%c%10.3f%c"), "", v.c[0], mark, v.c[1],
                                      mark, v.c[2], mark);
        }
    });
}

// Lists the two deflections and the resulting ratio for one kind of result set, load cases
// included.
void CKelControl::ReportDeflections(int kind) const {
    const int n = GetResultSetCount(kind);
    if (n == 0) return;
    double sD = 1.0;
    // sD applies to metres, so the held centimetres are divided by 100 first: 1.2 cm becomes
    // 0.012, which a scale of 1000 would print as 12.
    const std::string fmtD = GetDispFormat(&sD, 0);
    const kel::LineFormat rowFormat("%3d %3d %3d %11.1f" + Repeat(fmtD, 2) + "%7.3f%11s");

    kel::report::ForEachResultSet(*this, kind, [&](const std::string&, int s) {
        for (int i = 0; i < g_nReportMemberCount; ++i) {
            const CKelElement* e = ReportMember(i);
            // Columns (1) and beams (2) only; members of kind 3 appear in the section check but
            // not here.
            if (e->m_nKind != 1 && e->m_nKind != 2) continue;
            const CElementStress* r = kel::report::ReportMemberRecord(kind, i, s);
            if (!r) continue;
            // Section types 6 and 7 take the RC factor, all others the steel one. The factor is
            // printed for information and not multiplied in here, as the legend states that d1
            // already includes it.
            const double alpha = e->m_nSectionType == 6 || e->m_nSectionType == 7
                                     ? m_dDeflFactorRC
                                     : m_dDeflFactorSteel;
            const std::string ratio =
                FormatDeflectionRatio(e->GetLength() * 100.0, std::fabs(r->m_dDefl),
                                      std::fabs(r->m_dMidDefl));
            // Deflections are held in cm.
            AddLine(rowFormat, e->m_nNo, e->GetJointNumber(0), e->GetJointNumber(1),
                    e->GetLength() * 1000.0, r->m_dDefl / 100.0 * sD, r->m_dMidDefl / 100.0 * sD,
                    alpha, ratio.c_str());
        }
    });
}

// Lists the load case members whose stresses were increased. Legend and headings wait for the
// first row that needs them, so a model with no increase prints nothing. ForEachResultSet would
// write the heading of each case regardless.
void CKelControl::ReportStressIncrease() const {
    const int n = GetResultSetCount(0);
    bool anyListed = false;
    for (int s = 0; s < n; ++s) {
        if (!IsCaseUsed(s)) continue;
        std::string name;
        const std::string heading = GetResultSetHeading(0, s, &name);
        bool firstOfCase = true;
        for (int i = 0; i < g_nReportMemberCount; ++i) {
            const CKelElement* e = ReportMember(i);
            const CElementStress* r = kel::report::ReportMemberRecord(0, i, s);
            if (!r) continue;
            const double* ratio = r->m_dIncrease;
            // A row is dropped only if all three ratios equal 1: 1.0, 1.0, 1.2 is still listed.
            if (IsZero(ratio[0] - 1.0) && IsZero(ratio[1] - 1.0) && IsZero(ratio[2] - 1.0)) continue;
            if (!anyListed) {
                AddReportLine("");
                AddReportLine(CP932("                Ratio : 応力割増率"));
                AddReportLine("");
                AddReportLine(" BNo  i - j     Ratio-i    Ratio-j    Ratio-c");
                AddReportLine("");
                anyListed = true;
            }
            // Comes after the legend block, so the first case heading lands below the column
            // titles.
            if (firstOfCase) AddReportLine(heading);
            firstOfCase = false;
            AddReportLine(KEL_FORMAT("%3d %3d %3d %11.3f%11.3f%11.3f"), e->m_nNo,
                                      e->GetJointNumber(0), e->GetJointNumber(1), ratio[0],
                                      ratio[1], ratio[2]);
        }
    }
}

// Lists the lengths used for buckling, which are member properties. It therefore runs once over
// the members and needs no result set.
void CKelControl::ReportBucklingLengths() const {
    static const kel::report::FixedLines legend = {
        "",
        "                 lb      : 曲げ座屈長さ          (mm)  ＊印付は中央支持有",
        "                 lk      : 圧縮座屈長さ          (mm)",
        "                 Web     : Ｈ形鋼ウェブの考慮 i/j/c 0-無視,1-考慮",
        "                 SC      : Ｈ形鋼スカラップ径    (mm)",
        "",
        " BNo  i - j      長さ       lb-i       lb-j       lb-c        lb-c      lk-x       lk-y",
        "                 Web        SC-i       SC-j       SC-c",
        "",
    };
    legend.Add();

    for (int i = 0; i < g_nReportMemberCount; ++i) {
        const CKelElement* e = ReportMember(i);
        const double l = e->GetLength() * 1000.0;
        // Zero means no length was given, and the full member length in mm stands in.
        const double lbI = IsZero(e->m_dLb[0]) ? l : e->m_dLb[0];
        const double lbJ = IsZero(e->m_dLb[1]) ? l : e->m_dLb[1];
        // The two centre lengths default to half the member each, so a 6 m member without input
        // shows 6000 at the ends and 3000 twice for the centre.
        const double lb1 = IsZero(e->m_dLb1) ? l / 2.0 : e->m_dLb1;
        const double lb2 = IsZero(e->m_dLb2) ? l / 2.0 : e->m_dLb2;
        const char mark = e->m_bCentreBrace ? '*' : ' ';
        // The compression lengths are factors times the member length: 6000 with a factor of 0.8
        // prints 4800. The brace mark follows both centre values.
        AddReportLine(KEL_FORMAT("%3d %3d %3d %11.1f%11.1f%11.1f%11.1f%c%10.1f%c%10.1f%11.1f"),
                                  e->m_nNo, e->GetJointNumber(0), e->GetJointNumber(1), l, lbI,
                                  lbJ, lb1, mark, lb2, mark, l * e->m_dLkFactor[0],
                                  l * e->m_dLkFactor[1]);
        // Web and scallop data concern H shapes, which are section types 0 and 1; other members
        // get a single line.
        if (e->m_nSectionType == 0 || e->m_nSectionType == 1)
            AddReportLine(KEL_FORMAT("%11s       %.0f/%.0f/%.0f%11.1f%11.1f%11.1f"), "",
                                      static_cast<double>(e->m_bWeb[0]),
                                      static_cast<double>(e->m_bWeb[1]),
                                      static_cast<double>(e->m_bWeb[2]), e->m_dScallop[0],
                                      e->m_dScallop[1], e->m_dScallop[2]);
    }
}
