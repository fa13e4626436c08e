// Small portal frames for the report tests, with result records filled by hand.
#pragma once

#include <cmath>
#include <string>

#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "report/ReportOptions.h"

namespace kel::test {

// Each level builds on the one before: results adds records to the input data, checks adds display
// settings and member check values.
enum class ReportLevel { uncalculated, results, checks };

// Dimensions are in mm, the derived properties in cm units. For H-300x150x6.5x9 the area is (2 *
// 150 * 9 + 282 * 6.5) / 100 = 45.33; the radius r takes no part. Height, width and area must not
// be zero, because the lines below divide by them.
inline CSteel* AddSection(CKelControl& m, const std::string& name, std::uint8_t shape, double h,
                          double b, double tw, double tf, double r) {
    CSteel* s = m.m_listSections.Emplace();
    s->m_strName = name;
    s->m_byInfo[0] = shape;
    s->m_dH = h;
    s->m_dB = b;
    s->m_dTw = tw;
    s->m_dTf = tf;
    s->m_dR = r;
    // Plausible properties; the report only prints them.
    s->m_dAn = (2.0 * b * tf + (h - 2.0 * tf) * tw) / 100.0;
    s->m_dIx = h * h * h * b / 1.2e5 / 12.0;
    s->m_dIy = b * b * b * tf / 6.0e4 / 12.0;
    // The radii need the area and both inertias, so they must follow them.
    s->m_dix = std::sqrt(s->m_dIx / s->m_dAn);
    s->m_diy = std::sqrt(s->m_dIy / s->m_dAn);
    s->m_dib = s->m_diy * 1.2;
    // h / 20 is half the height in cm: 300 mm gives a divisor of 15.
    s->m_dZx = s->m_dIx / (h / 20.0);
    s->m_dZy = s->m_dIy / (b / 20.0);
    s->m_dAwx = h * tw / 100.0;
    s->m_dAwy = 2.0 * b * tf / 100.0;
    return s;
}

inline CKelJoint* AddJoint(CKelControl& m, int no, double x, double y, int sx, int sy, int sm) {
    CKelJoint* j = m.m_listJoints.Emplace();
    j->SetNumber(no);
    j->SetCoord(0, x);
    j->SetCoord(1, y);
    j->m_nSupport[0] = sx;
    j->m_nSupport[1] = sy;
    j->m_nSupport[2] = sm;
    return j;
}

// i and j are joint numbers, not list positions, so they hold whatever order the joints were added
// in.
inline CKelElement* AddMember(CKelControl& m, int no, int i, int j, int kind, int type,
                              const std::string& section) {
    CKelElement* e = m.m_listElements.Emplace();
    e->SetNumber(no);
    e->SetJointNumber(0, i);
    e->SetJointNumber(1, j);
    e->m_nKind = kind;
    e->m_nSectionType = type;
    // The member gets one name throughout; a caller that wants a different section at one position
    // overwrites that entry afterwards, as the model below does for member 3.
    for (std::string& s : e->m_strSection) s = section;
    return e;
}

// Gives the joint supports of its own for one load case, with a spring in slot 1 only. The record
// is an ordinary displacement record, so FillResults finds it by name and fills it instead of
// adding a second one.
inline CJointDisp* AddCaseSupport(CKelJoint* j, const std::string& symbol, int sx, int sy, int sm,
                                  double ky) {
    CJointDisp* d = j->m_listCaseDisp.Emplace();
    d->SetName(symbol);
    d->m_nSupport[0] = sx;
    d->m_nSupport[1] = sy;
    d->m_nSupport[2] = sm;
    d->m_dSpring[1] = ky;
    return d;
}

// The values of p fill the parameters from index 0. A shorter list leaves the remaining ones as
// the new record has them.
inline CElementLoad* AddMemberLoad(CKelElement* e, const std::string& symbol, int shape, int dir,
                                   std::initializer_list<double> p, const std::string& comment) {
    CElementLoad* l = e->m_listLoads.Emplace();
    l->SetCaseName(symbol);
    l->SetType(shape);
    l->SetDirection(dir);
    int i = 0;
    for (double v : p) l->SetParam(i++, v);
    l->m_strComment = comment;
    // Terms as the load formulas would give them, roughly; the report only prints them.
    double w = l->m_dP[0] + l->m_dP[1] * 0.5;
    // For {4, 6, 1000, 2000}, w is 4 + 6 * 0.5 = 7, which gives -21 and 21 here and 31.5 for
    // m_dM0. In direction 1 the axial terms become 7 and -7; in other directions they are zero.
    l->m_dCi = -w * 3.0;
    l->m_dCj = w * 3.0;
    l->m_dM0 = w * 4.5;
    l->m_dQi = w * 3.0;
    l->m_dQj = w * 3.0;
    l->m_dNi = dir == 1 ? w : 0.0;
    l->m_dNj = dir == 1 ? -w : 0.0;
    return l;
}

// The symbol is not compared with the case list here, so a load can name a case that does not
// exist, as the X load of the model below does.
inline CJointLoad* AddJointLoad(CKelJoint* j, const std::string& symbol, double wx, double wy,
                                double wm, const std::string& comment) {
    CJointLoad* l = j->m_listLoads.Emplace();
    l->SetCaseName(symbol);
    l->SetValue(0, wx);
    l->SetValue(1, wy);
    l->SetValue(2, wm);
    l->m_strComment = comment;
    return l;
}

// A deterministic value per object, set and slot, so a misplaced column shows.
inline double Pattern(int no, int set, int slot, double scale) {
    // The remainder lies between 0 and 10 for the numbers used here, so v has either sign but is
    // never zero, and slots less than 11 apart differ. Member 2, set 1, slot 0: 17 % 11 = 6, v =
    // 1.5, and with scale 12.5 the result is 1.5 * 12.5 * 1.21 = 22.6875.
    double v = (no * 7 + set * 3 + slot) % 11 - 4.5;
    return v * scale * (1.0 + 0.1 * no + 0.01 * set);
}

// The names of every result set that gets records: the used cases, then the combinations.
inline void FillResults(CKelControl& m) {
    // kind is 0 for a load case, 1 for a long-term and 2 for a short-term combination; kind - 1 is
    // the index into the combination lists.
    struct Set {
        std::string name;
        int kind;
    };
    std::vector<Set> sets;
    for (int c = 0; c < static_cast<int>(m.m_listCases.size()); ++c)
        if (m.IsCaseUsed(c)) sets.push_back({m.m_listCases[c]->m_strSymbol, 0});
    for (CStringTable* t : m.m_listLongComb) sets.push_back({t->m_strText, 1});
    // The last short-term combination gets no records: its tables keep their heading only.
    for (std::size_t i = 0; i + 1 < m.m_listShortComb.size(); ++i)
        sets.push_back({m.m_listShortComb[i]->m_strText, 2});

    // Counts on across all kinds, so a case and a combination never pass the same set number to
    // Pattern.
    int setNo = 0;
    for (const Set& s : sets) {
        ++setNo;
        for (CKelJoint* j : m.m_listJoints) {
            // Only a load case can have a record already, and reusing it keeps its own supports.
            // Combinations get a new displacement record each time, so a second call on the same
            // model would double them.
            CJointDisp* d = s.kind == 0 ? j->FindDisp(s.name, 0) : nullptr;
            if (!d) {
                auto& list = s.kind == 0 ? j->m_listCaseDisp : j->m_listCombDisp[s.kind - 1];
                d = list.Emplace();
                d->SetName(s.name);
                // A new record starts from the joint's general supports, which the loop further
                // down then reads through GetSupport.
                for (int k = 0; k < 3; ++k) {
                    d->m_nSupport[k] = j->m_nSupport[k];
                    d->m_dSpring[k] = j->m_dSpring[k];
                }
            }
            for (int k = 0; k < 3; ++k) {
                // Support code 1 gives a zero displacement with a reaction, another positive code
                // gives both, and zero or a negative code gives a displacement alone.
                bool held = j->GetSupport(k, d) == 1;
                d->m_dDisp[k] = held ? 0.0 : Pattern(j->m_nNo, setNo, k, k == 2 ? 1e-4 : 1e-3);
                d->m_dReact[k] = j->GetSupport(k, d) > 0 ? Pattern(j->m_nNo, setNo, k + 3, 10.0) : 0.0;
            }
        }
        for (CKelElement* e : m.m_listElements) {
            auto& list = s.kind == 0 ? e->m_listCaseStress : e->m_listCombStress[s.kind - 1];
            CElementStress* r = e->FindStress(s.name, s.kind);
            if (!r) {
                r = list.Emplace();
                r->SetName(s.name);
            }
            for (int p = 0; p < 3; ++p) r->SetMoment(p, Pattern(e->m_nNo, setNo, p, 12.5));
            for (int p = 0; p < 2; ++p) {
                r->SetShear(p, Pattern(e->m_nNo, setNo, p + 3, 4.25));
                // Both ends use slot 5 with opposite signs, so they differ in sign but not in
                // size.
                r->SetAxial(p, (p == 0 ? 1.0 : -1.0) * Pattern(e->m_nNo, setNo, 5, 30.0));
            }
            r->m_dDefl = Pattern(e->m_nNo, setNo, 6, 0.02);
            r->m_dMidDefl = e->m_nNo == 2 ? Pattern(e->m_nNo, setNo, 7, 0.5) : 0.0;
            // Slots 0 to 2 take the moments, 3 and 4 the shears, 5 and 6 the axial forces, each
            // times 1.1. The loop reads what was set above and must stay after it.
            for (int p = 0; p < 7; ++p)
                r->m_dDesign[p] = p < 3 ? r->m_dM[p] * 1.1 : p < 5 ? r->m_dQ[p - 3] * 1.1
                                                                   : r->m_dN[p - 5] * 1.1;
        }
    }
}

// Check values of every combination record, as the member check would leave them.
inline void FillChecks(CKelControl& m) {
    m.m_bChecked = 1;
    for (CKelElement* e : m.m_listElements) {
        for (int p = 0; p < 3; ++p) {
            // Runs through ranks 0 to 4: member 1 gets 1, 2, 3 and member 2 gets 2, 3, 4.
            e->m_nWidthThickRank[p] = (e->m_nNo + p) % 5;
            e->m_dZ[p] = 481.0 + 10.0 * p + e->m_nNo;
            e->m_dAs[p] = 18.2 + p;
            e->m_dAn[p] = 46.78 - p;
            e->m_dFt[p] = 15.6667;
            e->m_dFc[p] = 12.3456 - p;
            e->m_dFs[p] = 9.0453;
        }
        for (int k = 0; k < 2; ++k) {
            int rec = 0;
            for (CElementStress* r : e->m_listCombStress[k]) {
                ++rec;
                // Short-term allowable stresses are 1.5 times the long-term ones: 14.0 becomes
                // 21.0 at the first position.
                double f = k == 0 ? 1.0 : 1.5;
                for (int p = 0; p < 3; ++p) {
                    r->m_dFb[p] = f * (14.0 + 0.5 * p);
                    // The second decimal carries the record number, so records can be told apart:
                    // record 2 at position 1 gives 0.2 + 0.02 = 0.22.
                    r->m_dBendRatio[p] = 0.1 * (p + 1) + 0.01 * rec;
                    r->m_dCombRatio[p] = 0.2 * (p + 1) + 0.01 * rec;
                    r->m_dMaxRatio[p] = r->m_dCombRatio[p];
                    // C values entered directly are kept, so m_bDirectC must be set before this
                    // function runs.
                    if (!r->m_bDirectC) r->m_dC[p] = 1.0 + 0.125 * p;
                }
                for (int p = 0; p < 2; ++p) {
                    r->m_dShearRatio[p] = 0.05 * (p + 1);
                    r->m_dAxialRatio[p] = 0.15 * (p + 1);
                    r->m_dEquivRatio[p] = 0.3 * (p + 1);
                }
            }
        }
    }
    // A member at its limit in the long term and just over it in the first short-term set.
    CKelElement* column = m.FindElement(1);
    // Index 0 needs at least one record in both combination lists of member 1, so FillResults must
    // have run.
    column->m_listCombStress[0][0]->m_dMaxRatio[2] = 1.0;
    // Rounded to four decimals this still reads 1.0000, though it is over the limit.
    column->m_listCombStress[1][0]->m_dMaxRatio[0] = 1.00001;
}

// options receives what the report of that level is made with.
inline void BuildReportModel(CKelControl& m, ReportLevel level, CReportOptions* options) {
    *options = CReportOptions();
    m.m_strBuildingName = CP932("テスト棟　Ａ");
    m.m_strDate = "2024/05/01 10:00";
    m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    m.m_nCaseCount = 5;
    // The value 1 stands for joint loads and 2 for member loads; 3 announces both.
    m.m_nLoadFlags = 3;
    // One flag for each of the five cases. The last one is off, so FillResults makes no records
    // for it.
    m.m_pCaseUsed = {1, 1, 1, 1, 0};
    m.m_arrMessages = {CP932("W 部材No2 梁の変形が1/250を越えた(G+P)"),
                       CP932("W 部材No1 断面検討がNGです(G+P+S)")};

    AddSection(m, "H-300x150x6.5x9", kShapeH, 300, 150, 6.5, 9, 13);
    AddSection(m, "H-400x200x8x13", kShapeH, 400, 200, 8, 13, 16);
    AddSection(m, CP932("□-200x200x9"), kShapeBox, 200, 200, 9, 9, 22.5);
    AddSection(m, "P-165.2x5", kShapePipe, 165.2, 165.2, 5, 5, 0);
    CSteel* direct = AddSection(m, CP932("直接Ａ"), kShapeDirect, 250, 125, 6, 9, 0);
    direct->m_byInfo[1] = 1;

    // List order differs from number order on purpose.
    CKelJoint* j3 = AddJoint(m, 3, 6000, 3500, -2, 0, 0);
    AddJoint(m, 1, 0, 0, 1, 1, 1);
    CKelJoint* j4 = AddJoint(m, 4, 6000, 0, 1, 2, 0);
    CKelJoint* j2 = AddJoint(m, 2, 0, 3500, 0, 0, 0);
    j4->m_dSpring[1] = 50000.0;
    j4->m_bCaseSupport = 1;
    // G repeats the joint's general supports and spring, while W takes all its supports away.
    AddCaseSupport(j4, "G", 1, 2, 0, 50000.0);
    AddCaseSupport(j4, "W", 0, 0, 0, 0.0);
    AddCaseSupport(j4, "K", -1, 1, 0, 0.0);

    AddJointLoad(j2, "W", 25.0, 0.0, 0.0, CP932("風圧力"));
    AddJointLoad(j3, "W", 25.0, 0.0, 0.0, "");
    AddJointLoad(j3, "G", 0.0, -10.0, 1.5, CP932("設備"));
    AddJointLoad(j3, "X", 99.0, 99.0, 99.0, "no such case");

    CKelElement* m3 = AddMember(m, 3, 4, 3, 1, 2, CP932("□-200x200x9"));
    // No section of this name was added above, so the report also meets a name without a section
    // record.
    m3->m_strSection[2] = CP932("□-200x200x12");
    CKelElement* m1 = AddMember(m, 1, 1, 2, 1, 0, "H-300x150x6.5x9");
    CKelElement* m2 = AddMember(m, 2, 2, 3, 2, 0, "H-400x200x8x13");
    CKelElement* m5 = AddMember(m, 5, 1, 4, 2, 1, "H-300x150x6.5x9");
    CKelElement* m4 = AddMember(m, 4, 1, 3, 3, 5, "P-165.2x5");
    // With this member the model holds each member kind from 0 to 3.
    AddMember(m, 6, 2, 4, 0, 8, CP932("直接Ａ"));
    m2->SetEndCondition(0, 1);
    m5->SetEndCondition(1, 2);
    m5->SetEndSpring(1, 12000.0);
    m2->SetRigidZone(0, 150.0);
    m2->SetRigidZone(1, 175.0);
    m1->SetPhiIx(1.3);
    m4->m_strMaterial[1] = CP932("ＳＴＫ４００");
    m.m_listMaterials.Emplace()->m_strName = "SN400";
    m.m_listMaterials.Emplace()->m_strName = CP932("ＳＴＫ４００");

    AddMemberLoad(m2, "G", 0, 2, {12.5}, CP932("床荷重"));
    AddMemberLoad(m2, "P", 1, 0, {10, 1500, 20, 3000, 10, 4500}, "");
    AddMemberLoad(m2, "S", 6, 2, {2, 6.0, 3000, 1.5}, "");
    AddMemberLoad(m1, "W", 255, 0, {5, -5, 2, 3, 3, 0}, "direct");
    AddMemberLoad(m5, "G", 3, 1, {4, 6, 1000, 2000}, "");

    // Linking comes after the last joint and member, and before CalcLength, which depends on the
    // joints' coordinates.
    m.LinkElementsToJoints();
    for (CKelElement* e : m.m_listElements) e->CalcLength();

    m.m_nCalcStatus = 0;
    if (level == ReportLevel::uncalculated) return;

    m.m_nCalcStatus = 1;
    FillResults(m);
    if (level == ReportLevel::results) return;

    // Displacements print in mm with two fixed decimals, forces in N and moments in Ncm, that is,
    // scaled by 1000, 1000 and 1e5.
    m.m_nDispUnit = 2;
    m.m_nDispFormat = 1;
    m.m_nDispDecimals = 2;
    m.m_nForceUnit = 1;
    m.m_nMomentUnit = 1;
    m.m_nStressDecimals = 1;
    options->m_bInputFirst = 1;

    m1->m_dLkFactor[0] = 0.8;
    m1->m_dLkFactor[1] = 1.2;
    m2->m_dLb[0] = 2000.0;
    m2->m_dLb1 = 1500.0;
    m2->m_bCentreBrace = 1;
    m2->m_dScallop[0] = 35.0;
    m2->m_dScallop[1] = 35.0;
    m2->m_bWeb[2] = 0;
    // The records looked up from here on exist only after FillResults. G+P+W below must not be the
    // last short-term combination, since that one has no records.
    CElementStress* w = m1->FindStress("W", 0);
    w->m_dIncrease[0] = 1.5;
    w->m_dIncrease[1] = 1.5;
    CElementStress* direct5 = m5->FindStress("G+P+W", 2);
    // Set before FillChecks, which would otherwise overwrite the three C values.
    direct5->m_bDirectC = 1;
    direct5->m_dC[0] = 1.75;
    direct5->m_dC[1] = 1.0;
    direct5->m_dC[2] = 2.3;
    // One deflection that d1 governs and one with none at all.
    m2->FindStress("G", 0)->m_dMidDefl = -1.2;
    m1->FindStress("P", 0)->m_dDefl = 0.0;
    FillChecks(m);
}

}  // namespace kel::test
