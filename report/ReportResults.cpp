// Result sections of the report: displacements, reactions and member forces per result set.
#include <cmath>

#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "report/Report.h"
#include "report/ReportFormat.h"

using kel::report::AddLine;
using kel::report::Fmt;
using kel::report::Repeat;

namespace {

// A fixed or spring degree of freedom in the supports that apply to this record.
bool IsSupported(const CKelJoint* j, const CJointDisp* record) {
    // One restrained degree of freedom is enough: codes 0, 0, 1 return true at k = 2, while a zero
    // or negative code counts as free.
    for (int k = 0; k < 3; ++k)
        if (j->GetSupport(k, record) > 0) return true;
    return false;
}

}  // namespace

// Each block prints its legend and column heading once, then one pass per kind: 0 for the load
// cases, 1 and 2 for the combinations. The heading appears even when a kind has no result sets,
// because only the row methods check for that.
void CKelControl::ReportJointResults(const CReportOptions& options) const {
    if (options.m_bPrintDisp) {
        AddReportLine(CP932("□ 節点変位"));
        AddReportLine("");
        AddReportLine(CP932("            No  : 節点番号"));
        AddLine(CP932("            D-X : 水平変位　(%s)"), g_strUnitDisp.c_str());
        AddLine(CP932("            D-Y : 鉛直変位　(%s)"), g_strUnitDisp.c_str());
        AddReportLine(CP932("            D-M : 回転角　　(rad)"));
        AddReportLine("");
        AddReportLine("  No        D-X        D-Y        D-M");
        AddReportLine("");
        ReportDisplacements(0);
        if (options.m_bPrintComb) {
            ReportDisplacements(1);
            ReportDisplacements(2);
        }
    }
    if (options.m_bPrintReact) {
        // The pointer belongs to the global string, which must not be changed until the last line
        // using it is written.
        const char* force = g_strUnitOutForce.c_str();
        AddReportLine(CP932("□ 支点反力"));
        AddReportLine(CP932("            No  : 節点番号"));
        AddLine(CP932("            R-X : 水平反力　(%s)"), force);
        AddLine(CP932("            R-Y : 鉛直反力　(%s)"), force);
        AddLine(CP932("            R-M : 回転反力　(%s%s)"), force, g_strUnitMomentLength.c_str());
        AddReportLine("");
        AddReportLine("  No        R-X        R-Y        R-M");
        AddReportLine("");
        ReportReactions(0);
        if (options.m_bPrintComb) {
            ReportReactions(1);
            ReportReactions(2);
        }
        // ReportReactions writes no blank line of its own after its rows, unlike
        // ReportDisplacements, so the section is closed here.
        AddReportLine("");
    }
}

// Writes one row per joint for every result set of the kind, then the largest horizontal and
// vertical displacement of that set with their joint numbers.
void CKelControl::ReportDisplacements(int kind) const {
    const int n = GetResultSetCount(kind);
    if (n == 0) return;
    double sD = 1.0;
    const std::string fmtD = GetDispFormat(&sD, 0);
    const kel::LineFormat rowFormat("%4d%2c " + Repeat(fmtD, 3));
    // The doubled percent sign survives this first formatting as a plain %d for the joint number.
    // With a fmtD of "%10.3f" the result would be "   MaxD-X=%10.3f (No %d)", filled in once per
    // result set.
    const kel::LineFormat maxX(kel::report::Fmt("   MaxD-X=%s (No %%d)", fmtD.c_str()));
    const kel::LineFormat maxY(kel::report::Fmt("   MaxD-Y=%s (No %%d)", fmtD.c_str()));

    kel::report::ForEachResultSet(*this, kind, [&](const std::string&, int s) {
        // Declared inside the callback so that each result set starts afresh. If no displacement
        // differs from zero, the closing lines show 0 with joint number 0.
        double dx = 0.0, dy = 0.0;
        int noX = 0, noY = 0;
        for (int i = 0; i < g_nReportJointCount; ++i) {
            const CKelJoint* j = kel::report::ReportJoint(i);
            const CJointDisp* r = kel::report::ReportJointRecord(kind, i, s);
            // A joint without a record in this set gets no row and takes no part in the maxima.
            if (!r) continue;
            const char mark = IsSupported(j, r) ? 'S' : ' ';
            // The rotation is left unscaled, since sD applies to lengths and the legend gives
            // radians.
            AddLine(rowFormat, j->m_nNo, mark, r->m_dDisp[0] * sD, r->m_dDisp[1] * sD, r->m_dDisp[2]);
            // Only a strictly larger value replaces the kept one: ties name the lower number.
            if (std::fabs(r->m_dDisp[0]) > std::fabs(dx)) {
                // Magnitudes are compared but the signed, unscaled value is kept: -5 after 3 wins
                // and prints as negative. Scaling waits until the maximum line, so it is applied
                // once.
                dx = r->m_dDisp[0];
                noX = j->m_nNo;
            }
            if (std::fabs(r->m_dDisp[1]) > std::fabs(dy)) {
                dy = r->m_dDisp[1];
                noY = j->m_nNo;
            }
        }
        AddReportLine("");
        AddLine(maxX, dx * sD, noX);
        AddLine(maxY, dy * sD, noY);
        AddReportLine("");
    });
}

// Lists only supported joints, hence the constant S mark. All three columns share the force
// format, but the moment takes its own scale, sM.
void CKelControl::ReportReactions(int kind) const {
    const int n = GetResultSetCount(kind);
    if (n == 0) return;
    double sF = 1.0, sM = 1.0;
    const std::string fmtF = GetForceFormat(&sF, &sM, 0);
    const kel::LineFormat rowFormat("%4d%2c " + Repeat(fmtF, 3));
    const int print = m_nPrintUnit;

    kel::report::ForEachResultSet(*this, kind, [&](const std::string&, int s) {
        for (int i = 0; i < g_nReportJointCount; ++i) {
            const CKelJoint* j = kel::report::ReportJoint(i);
            const CJointDisp* r = kel::report::ReportJointRecord(kind, i, s);
            // Support is judged against the record as well as the joint, so a joint may be listed
            // in one result set and absent from another.
            if (!r || !IsSupported(j, r)) continue;
            AddLine(rowFormat, j->m_nNo, 'S',
                    kel::report::ConvertForPrint(r->m_dReact[0], 1.0, print) * sF,
                    kel::report::ConvertForPrint(r->m_dReact[1], 1.0, print) * sF,
                    kel::report::ConvertForPrint(r->m_dReact[2], 1.0, print) * sM);
        }
    });
}

void CKelControl::ReportMemberResults(const CReportOptions& options) const {
    if (!options.m_bPrintStress) return;
    const char* force = g_strUnitOutForce.c_str();
    AddReportLine(CP932("□ 部材応力"));
    AddReportLine("");
    AddReportLine(CP932("                 BNo     : 部材番号"));
    AddReportLine(CP932("                 i - j   : 部材端節点番号"));
    AddLine(CP932("                 M       : 曲げモーメント　(%s%s) i/j/c=i端/j端/中央"), force,
            g_strUnitMomentLength.c_str());
    AddLine(CP932("                 Q       : せん断力　　　　(%s)"), force);
    AddLine(CP932("                 N       : 軸力　　　　　　(%s)"), force);
    AddReportLine("");
    AddReportLine(" BNo  i - j      M-i        M-j        M-c        Q-i        Q-j        N-i        N-j");
    AddReportLine("");
    ReportMemberForces(0);
    if (options.m_bPrintComb) {
        ReportMemberForces(1);
        ReportMemberForces(2);
    }
    AddReportLine("");
}

// Writes one row per member and result set, skipping members without a record in that set.
void CKelControl::ReportMemberForces(int kind) const {
    const int n = GetResultSetCount(kind);
    if (n == 0) return;
    double sF = 1.0, sM = 1.0;
    const std::string fmtF = GetForceFormat(&sF, &sM, 0);
    const kel::LineFormat rowFormat("%3d %3d %3d " + Repeat(fmtF, 7));
    const int print = m_nPrintUnit;
    // Converts to the print unit first, then applies the scale that came with the number format;
    // moments pass sM, shears and axial forces sF.
    auto f = [&](double v, double scale) { return kel::report::ConvertForPrint(v, 1.0, print) * scale; };

    kel::report::ForEachResultSet(*this, kind, [&](const std::string&, int s) {
        for (int i = 0; i < g_nReportMemberCount; ++i) {
            const CKelElement* e = kel::report::ReportMember(i);
            const CElementStress* r = kel::report::ReportMemberRecord(kind, i, s);
            if (!r) continue;
            // The argument order must match the heading in ReportMemberResults and the seven
            // repeated formats. Index 0 is end i, 1 is end j and 2 the centre, which is printed
            // for moments only.
            AddLine(rowFormat, e->m_nNo, e->GetJointNumber(0), e->GetJointNumber(1),
                    f(r->GetMoment(0), sM), f(r->GetMoment(1), sM), f(r->GetMoment(2), sM),
                    f(r->GetShear(0), sF), f(r->GetShear(1), sF), f(r->GetAxial(0), sF),
                    f(r->GetAxial(1), sF));
        }
    });
}
