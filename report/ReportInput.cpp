// Input-data sections of the report: joints, joint loads, sections and members, member loads.
#include <cmath>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "report/Report.h"
#include "report/ReportFormat.h"

using kel::report::AddLine;
using kel::report::Fmt;
using kel::report::Repeat;

namespace {

// The printed load type: shapes 0 to 6, direct input as 7.
int PrintedLoadType(int shape) { return shape == kShapeDirect ? 7 : shape; }

const char* DirectionText(int direction) {
    static const char* const kTexts[] = {"LY", "LX", "GY", "GX"};
    return direction >= 0 && direction <= 3 ? kTexts[direction] : "??";
}

// Loads by case, then by number of their joint or member, then in list order; a case
// heading goes before the first row of its case only.
template <class Object, class Emit>
void WalkLoadsByCase(const CKelControl& model, int count, const Object* (*at)(int), Emit emit) {
    // Each case scans all the objects again, which gives the order by case first. Cases are not
    // filtered by use here, unlike in ForEachResultSet.
    for (int c = 0; c < model.m_nCaseCount; ++c) {
        std::string name;
        // The call also fills name, and loads are matched by that name below, so it has to come
        // before the inner loops even when the heading is not printed in the end.
        const std::string heading = model.GetResultSetHeading(0, c, &name);
        bool first = true;
        for (int i = 0; i < count; ++i) {
            const Object* object = at(i);
            for (const auto* load : object->m_listLoads) {
                // Loads refer to their case by name and not by index. A load whose name equals no
                // case in the model is therefore not listed.
                if (load->m_strCase != name) continue;
                // Writing the heading here, and not at the top of the loop, keeps cases without
                // loads out of the table.
                if (first) AddReportLine(heading);
                first = false;
                emit(object, load);
            }
        }
    }
}

}  // namespace

// Prints the joints with their general supports, then a second table for supports that differ by
// load case. Both tables share one row writer, so their columns stay the same.
void CKelControl::ReportJoints() const {
    const int print = m_nPrintUnit;
    // Springs are shown in g_strUnitForce, while the load tables use g_strUnitOutForce with a
    // scale from GetForceFormat. The rows below accordingly apply no such scale.
    const char* unit = g_strUnitForce.c_str();
    AddReportLine(CP932("□ 節点座標、支持条件"));
    AddReportLine("");
    AddReportLine(CP932("           No    : 節点番号"));
    AddReportLine(CP932("           X,Y   : Ｘ座標、Ｙ座標　(mm)"));
    AddReportLine(CP932("           x,y,m : 節点状態"));
    AddReportLine(CP932("                 : 0/1/2/-n : 自由/固定/半固定/従属"));
    AddLine(CP932("           Kx    : 水平バネ常数　　(%s/m)"), unit);
    AddLine(CP932("           Ky    : 鉛直バネ常数　　(%s/m)"), unit);
    AddLine(CP932("           Km    : 回転バネ常数　　(%sm/rad)"), unit);
    AddReportLine("");
    AddReportLine("  No       X          Y        x   y   m       Kx         Ky         Km");
    AddReportLine("");

    // A null record asks the joint for its general supports and springs; a record makes the same
    // getters answer for the load case it belongs to.
    auto row = [&](const CKelJoint* j, const CJointDisp* record) {
        // Coordinates and support codes are printed as held; the three spring constants go through
        // the unit conversion.
        AddReportLine(KEL_FORMAT("%4d %11.2f%11.2f %4d%4d%4d %11.1f%11.1f%11.1f"), j->m_nNo,
                                  j->GetCoord(0), j->GetCoord(1), j->GetSupport(0, record),
                                  j->GetSupport(1, record), j->GetSupport(2, record),
                                  kel::report::ConvertForPrint(j->GetSpring(0, record), 1.0, print),
                                  kel::report::ConvertForPrint(j->GetSpring(1, record), 1.0, print),
                                  kel::report::ConvertForPrint(j->GetSpring(2, record), 1.0, print));
    };
    // Set during the first table so that the second one, title included, can be left out when no
    // joint has supports by case.
    bool anyCaseSupport = false;
    for (int i = 0; i < g_nReportJointCount; ++i) {
        row(kel::report::ReportJoint(i), nullptr);
        if (kel::report::ReportJoint(i)->m_bCaseSupport) anyCaseSupport = true;
    }

    if (anyCaseSupport) {
        AddReportLine("");
        AddReportLine(CP932("  荷重別支持条件"));
        AddReportLine("");
        for (int c = 0; c < m_nCaseCount; ++c) {
            std::string name;
            // Fills name as well, which the FindDisp lookup below needs.
            std::string heading = GetResultSetHeading(0, c, &name);
            bool first = true;
            for (int i = 0; i < g_nReportJointCount; ++i) {
                const CKelJoint* j = kel::report::ReportJoint(i);
                // The flag spares the record lookup for joints that keep the same supports in all
                // cases.
                if (!j->m_bCaseSupport) continue;
                const CJointDisp* record = j->FindDisp(name, 0);
                // A missing record and one with all three directions free (0, 0, 0) are both left
                // out. A single non-zero code, such as 0, 1, 0, is enough for a row.
                if (!record || (record->m_nSupport[0] == 0 && record->m_nSupport[1] == 0 &&
                                record->m_nSupport[2] == 0))
                    continue;
                // The case heading waits for the first joint that passes the tests above, as in
                // WalkLoadsByCase.
                if (first) AddReportLine(heading);
                first = false;
                row(j, record);
            }
        }
    }
    AddReportLine("");
}

// Lists the loads applied at joints. Bit 1 of m_nLoadFlags switches this table and bit 2 the
// member loads: a value of 3 prints both, 2 prints the member loads alone.
void CKelControl::ReportJointLoads() const {
    if (!(m_nLoadFlags & 1) || m_nCaseCount == 0) return;
    const int print = m_nPrintUnit;
    double sF = 1.0, sM = 1.0;
    // Supplies the format and both scales for the output force unit named in the legend below, so
    // the numbers and the printed unit agree.
    const std::string fmtF = GetForceFormat(&sF, &sM, 0);
    // The comment stands last because its length is free; placed earlier it would shift the number
    // columns.
    const kel::LineFormat rowFormat("%4d " + Repeat(fmtF, 3) + " %s");

    AddReportLine(CP932("□ 節点荷重"));
    AddReportLine("");
    AddReportLine(CP932("           No : 節点番号"));
    AddLine(CP932("           Wx : 水平力　　　　　(%s)"), g_strUnitOutForce.c_str());
    AddLine(CP932("           Wy : 鉛直力　　　　　(%s)"), g_strUnitOutForce.c_str());
    AddLine(CP932("           Wm : 回転モーメント　(%s%s)"), g_strUnitOutForce.c_str(),
            g_strUnitMomentLength.c_str());
    AddReportLine("");
    AddReportLine("  No       Wx         Wy         Wm");
    AddReportLine("");

    // The object type is deduced from the accessor, so ReportJoint makes this a walk over joints.
    // The count must be that of the same sorted table.
    WalkLoadsByCase(*this, g_nReportJointCount, &kel::report::ReportJoint,
                    [&](const CKelJoint* j, const CJointLoad* load) {
                        // The first two values are forces and take sF; the third is a moment and
                        // takes sM. Swapping the scales would go unnoticed whenever both are 1.
                        AddLine(rowFormat, j->m_nNo,
                                kel::report::ConvertForPrint(load->GetValue(0), 1.0, print) * sF,
                                kel::report::ConvertForPrint(load->GetValue(1), 1.0, print) * sF,
                                kel::report::ConvertForPrint(load->GetValue(2), 1.0, print) * sM,
                                load->m_strComment.c_str());
                    });
    AddReportLine("");
}

// Prints the section list, then the members that use it. Sections keep the order of the model's
// list, since the SNo column of the member table refers to places in it, while members follow the
// sorted report table.
void CKelControl::ReportSectionsAndMembers() const {
    const int print = m_nPrintUnit;
    AddReportLine(CP932("□ 部材断面性能"));
    AddReportLine("");
    static const kel::report::FixedLines sectionLegend = {
        "                  SNo    : 断面番号",
        "                  t1     : 断面種別(0-Ｈ形鋼  ,1-角形鋼管,2-円形鋼管)",
        "                                   (3-矩形断面,4-円形断面,5-直接入力)",
        "                  t2     : t1が直接入力の場合のfb算定方法",
        "                                   (0-fb=ft,1-fb=max(fb1,fb2),2-fb=fb2=89000/(lb*H/Af))",
        "                  Ix,y   : 断面二次モーメント  (cm4)",
        "                  An     : 軸    変形用断面積  (cm2)",
        "                  Asx,y  : せん断変形用断面積  (cm2)",
        "                  Awx,y  : せん断検討用断面積  (cm2)",
        "                  Zx,y   : 断面係数            (cm3)",
        "                  ix,y,b : 断面二次半径        (cm)",
        "                  H      : 部材成              (cm)",
        "                  Af     : フランジ断面積      (cm2)",
    };
    sectionLegend.Add();
    AddReportLine("");
    AddReportLine(CP932(" SNo t1 t2 部材名称"));
    AddReportLine("                  Ix         Iy         An         Asx        Asy        Awx        Awy");
    AddReportLine("                  Zx         Zy         ix         iy         ib         H          Af");
    AddReportLine("");

    // Counts from 1 to give the printed SNo. The member table gets its number from FindSection
    // plus one, so both have to follow the order of m_listSections.
    int s = 0;
    for (const CSteel* section : m_listSections) {
        ++s;
        // The first info byte selects the shape and the second the rule for fb. The shape is also
        // passed along with the rule, because the legend defines t2 for direct input.
        const std::uint8_t shape = section->m_byInfo[0];
        // A radius is shown for H and box shapes; for the others the text is empty and the line
        // ends after the name.
        const std::string radius = shape == kShapeH || shape == kShapeBox
                                       ? KEL_FORMAT("R=%.1f")(section->m_dR)
                                       : std::string();
        AddReportLine(KEL_FORMAT("%3d  %2s %2s %s %s"), s, FormatSectionShapeCode(shape).c_str(),
                                  FormatFbRuleCode(shape, section->m_byInfo[1]).c_str(),
                                  section->m_strName.c_str(), radius.c_str());
        // Deformation shear areas come from GetShearArea, whereas those for the strength check are
        // read straight from the fields; the legend keeps the two kinds apart as well.
        AddReportLine(KEL_FORMAT("%11s%11.1f%11.1f%11.3f%11.3f%11.3f%11.3f%11.3f"), "",
                                  section->m_dIx, section->m_dIy, section->m_dAn,
                                  section->GetShearArea(0), section->GetShearArea(1),
                                  section->m_dAwx, section->m_dAwy);
        // Flange width times thickness is in mm2 and the column in cm2, hence the 100: 200 x 12
        // gives 2400 / 100 = 24. Shapes without this flange area print 0.
        const double af = shape == kShapeH || shape == kShapeDirect
                              ? section->m_dB * section->m_dTf / 100.0
                              : 0.0;
        // The depth is held in mm and shown in cm, so 400 prints as 40.00.
        AddReportLine(KEL_FORMAT("%11s%11.2f%11.2f%11.3f%11.3f%11.3f%11.2f%11.3f"), "",
                                  section->m_dZx, section->m_dZy, section->m_dix, section->m_diy,
                                  section->m_dib, section->m_dH / 10.0, af);
    }

    AddReportLine("");
    static const kel::report::FixedLines memberLegend = {
        "             BNo   : 部材番号",
        "             i - j : 部材端節点番号",
        "             Mi/Mj : 端部接合条件(0-剛接,1-ピン,2-バネ)",
        "             SNo   : 応力解析用断面番号",
        "             t1    : 部材タイプ(0-その他,1-柱材,2-梁材,3-引張材)",
        "             t2    : 断面タイプ(0-強軸Ｈ形鋼 ,1-弱軸Ｈ形鋼)",
        "                               (2-角形鋼管JIS,3-角形鋼管BCR,4-角形鋼管BCP,5-円形鋼管)",
        "                               (6-矩形断面   ,7-円形断面   ,8-直接入力)",
    };
    memberLegend.Add();
    // Unit system 1 labels the moduli N/mm2, and any other value labels them kg/cm2.
    const char* modulus = g_nReportUnitSystem == 1 ? "N/mm2" : "kg/cm2";
    AddLine(CP932("             E     : ヤング係数　　　　　(%s)"), modulus);
    AddLine(CP932("             G     : せん断弾性係数　　　(%s)"), modulus);
    AddReportLine(CP932("             Si,j  : 剛域長　　　　　　　(mm)"));
    AddLine(CP932("             kmi,j : 部材端回転バネ常数　(%sm/rad)"), g_strUnitForce.c_str());
    AddReportLine(CP932("             φIx  : 断面二次モーメント割増し率"));
    AddReportLine(CP932("             φAn  : 軸　　変形用断面積割増し率"));
    AddReportLine(CP932("             φAs  : せん断変形用断面積割増し率"));
    AddReportLine("");
    AddReportLine(CP932(
        " BNo  i - j  Mi/Mj SNo t1 t2     E       G     Si   Sj     Kmi        Kmj      φIx   φAn   φAs"));
    AddReportLine("");

    for (int i = 0; i < g_nReportMemberCount; ++i) {
        const CKelElement* e = kel::report::ReportMember(i);
        int position = 0;
        // SNo stands for the centre section, index 2, even if the ends use other sections. The
        // position counts from 0, so the third section of the list gives 2 and prints as 3.
        FindSection(e->m_strSection[2], &position);
        AddReportLine(KEL_FORMAT(
            "%3d %3d %3d%4d/%1d%4d  %2d %2d %8.0f%8.0f%5.0f%5.0f%11.1f%11.1f%7.3f%7.3f%7.3f"),
            e->m_nNo, e->GetJointNumber(0), e->GetJointNumber(1), e->GetEndCondition(0),
            e->GetEndCondition(1), position + 1, e->m_nKind, e->m_nSectionType,
            kel::report::ConvertForPrint(e->GetYoungModulus(), 0.01, print),
            kel::report::ConvertForPrint(e->GetShearModulus(), 0.01, print), e->GetRigidZone(0),
            e->GetRigidZone(1), kel::report::ConvertForPrint(e->GetEndSpring(0), 1.0, print),
            kel::report::ConvertForPrint(e->GetEndSpring(1), 1.0, print), e->GetPhiIx(),
            e->GetPhiAn(), e->GetPhiAs());
    }
    AddReportLine("");
}

// Fills out with the six parameters of a load, converting those that contain a force. Lengths must
// stay as they are, and which slots hold lengths depends on the shape. The load itself is not
// changed.
void CKelControl::ConvertLoadParams(const CElementLoad* load, double out[6]) const {
    // Copying all six first means that slots left out of the conversion still print their held
    // values.
    for (int i = 0; i < 6; ++i) out[i] = load->m_dP[i];
    auto convert = [&](std::initializer_list<int> indexes) {
        for (int i : indexes) out[i] = kel::report::ConvertForPrint(out[i], 1.0, m_nPrintUnit);
    };
    switch (load->m_nShape) {
    case 0:
    case 2: convert({0}); break;
    // Point loads alternate force and distance (P1, L1, P2, L2, P3, L3), so the forces sit at 0, 2
    // and 4.
    case 1: convert({0, 2, 4}); break;
    case 3:
    // The two intensities come first; the distances at 2 and 3 stay in mm.
    case 4: convert({0, 1}); break;
    case 5: convert({0, 1, 2}); break;
    // For the slab load, W1 at 1 and P1 at 3 contain a force; N at 0 and the height H1 at 2 are
    // left alone.
    case 6: convert({1, 3}); break;
    // Direct input holds moments and shears, so all slots are converted. A shape number not listed
    // above ends up here as well.
    default: convert({0, 1, 2, 3, 4, 5}); break;
    }
}

// Walks the member loads twice: first for the parameters as entered, then for the end moments,
// shears and axial forces that follow from them. The legend between the two tables covers just the
// load types met in the first walk.
void CKelControl::ReportMemberLoads() const {
    if (!(m_nLoadFlags & 2) || m_nCaseCount == 0) return;
    const int print = m_nPrintUnit;
    double sF = 1.0, sM = 1.0;
    const std::string fmtF = GetForceFormat(&sF, &sM, 0);
    // One flag for each printed type 0 to 7. The first walk sets them and the legend reads them,
    // so the walk has to stay ahead of the legend lines.
    bool typeUsed[8] = {};

    AddReportLine(CP932("□ 部材荷重"));
    AddReportLine("");
    AddReportLine(CP932("             BNo     : 部材番号"));
    AddReportLine(CP932("             i - j   : 部材端節点番号"));
    AddReportLine(CP932("             T       : 荷重タイプ"));
    AddReportLine(CP932("             D       : 荷重方向"));
    AddReportLine(CP932("                       LY=部材座標系鉛直 LX=部材座標系水平"));
    AddReportLine(CP932("                       GY=全体座標系鉛直 GX=全体座標系水平"));
    AddReportLine(CP932("             P1..6   : 荷重パラメータ"));
    AddReportLine("");
    AddReportLine(" BNo  i - j  T D      P1       P2       P3       P4       P5       P6");
    AddReportLine("");

    // Both tables go through this one walk and therefore list the loads in the same order, so row
    // n of one matches row n of the other, comment lines aside.
    auto walk = [&](auto&& emit) {
        WalkLoadsByCase(*this, g_nReportMemberCount, &kel::report::ReportMember, emit);
    };

    walk([&](const CKelElement* e, const CElementLoad* load) {
        const int type = PrintedLoadType(load->m_nShape);
        // A shape outside the known ones (a damaged file) has no legend line to mark.
        if (type >= 0 && type <= 7) typeUsed[type] = true;
        double p[6];
        // Converts into a local copy, so the second walk still starts from the load as held.
        ConvertLoadParams(load, p);
        AddReportLine(KEL_FORMAT("%3d %3d %3d %2d %2s %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f"),
                                  e->m_nNo, e->GetJointNumber(0), e->GetJointNumber(1), type,
                                  DirectionText(load->m_nDirection), p[0], p[1], p[2], p[3],
                                  p[4], p[5]);
        // A comment gets its own line below the load. The 18 blanks equal the width of the columns
        // before P1, so the text starts under the parameters.
        if (!load->m_strComment.empty())
            AddReportLine(KEL_FORMAT("%18s%s"), "", load->m_strComment.c_str());
    });

    const char* unit = g_strUnitForce.c_str();
    // Parameters are explained in the input force unit, matching the first table, which applies no
    // output scale. The text of each line must agree with the slots converted in
    // ConvertLoadParams.
    if (typeUsed[0]) AddLine(CP932("             T = 0 等分布　　　P1..1 = W1 (%s/m)"), unit);
    if (typeUsed[1])
        AddLine(CP932("             T = 1 ３点集中　　P1..6 = P1,L1,P2,L2,P3,L3 (%s,mm)"), unit);
    if (typeUsed[2]) AddLine(CP932("             T = 2 任意３角形　P1..2 = W1,L1 (%s/m,mm)"), unit);
    if (typeUsed[3])
        AddLine(CP932("             T = 3 任意４角形　P1..4 = W1,W2,L1,L2 (%s/m,mm)"), unit);
    if (typeUsed[4])
        AddLine(CP932("             T = 4 ４角形中間　P1..4 = W1,W2,L1,L2 (%s/m,mm)"), unit);
    if (typeUsed[5])
        AddLine(CP932("             T = 5 ５角形中間　P1..6 = W1,W2,W3,L1,L2,L3 (%s/m,mm)"), unit);
    // The unit is passed twice because this line names it twice, once per area and once for the
    // force P1.
    if (typeUsed[6])
        AddLine(CP932("             T = 6 RCスラブ　　P1..4 = N,W1,H1,P1 (%s/m2,mm,%s)"), unit, unit);
    if (typeUsed[7])
        AddLine(CP932("             T = 7 直接入力　　P1..5 = CL,CR,Mo,QL,QR (%sm,%s)"), unit, unit);

    AddReportLine("");
    AddReportLine(CP932("             BNo     : 部材番号"));
    AddReportLine(CP932("             i - j   : 部材端節点番号"));
    AddReportLine(CP932("             T       : 荷重タイプ"));
    AddLine(CP932("             M-i,j   : 端部モーメント(固定支持)  (%s%s)"),
            g_strUnitOutForce.c_str(), g_strUnitMomentLength.c_str());
    AddLine(CP932("             M-c     : 中央モーメント(単純支持)  (%s%s)"),
            g_strUnitOutForce.c_str(), g_strUnitMomentLength.c_str());
    AddLine(CP932("             Q       : せん断力      (単純支持)  (%s)"), g_strUnitOutForce.c_str());
    AddLine(CP932("             N       : 軸力          (単純支持)  (%s)"), g_strUnitOutForce.c_str());
    AddReportLine("");
    AddReportLine(" BNo  i - j  T      M-i        M-j        M-c        Q-i        Q-j        N-i        N-j");
    AddReportLine("");

    // Seven values after the type: three moments, two shears and two axial forces, in the output
    // unit. Built once here and reused for all rows, as the format text is known only at run time.
    const kel::LineFormat termFormat("%3d %3d %3d %2d " + Repeat(fmtF, 7));
    walk([&](const CKelElement* e, const CElementLoad* load) {
        // Unlike the parameters above, these results also take the output scale, sM for moments
        // and sF for shears and axial forces.
        auto f = [&](double v, double scale) {
            return kel::report::ConvertForPrint(v, 1.0, print) * scale;
        };
        AddLine(termFormat, e->m_nNo, e->GetJointNumber(0), e->GetJointNumber(1),
                PrintedLoadType(load->m_nShape), f(load->GetMoment(0), sM),
                f(load->GetMoment(1), sM), f(load->GetMoment(2), sM), f(load->GetShear(0), sF),
                f(load->GetShear(1), sF), f(load->GetAxial(0), sF), f(load->GetAxial(1), sF));
    });
    AddReportLine("");
}
