// A model that uses every record class and every saved field, each with a value that differs
// from its initial one, so that a field lost or swapped on the way through a file shows.
#pragma once

#include <string>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"

namespace kel::test {

// Sets the program-wide values saved with a model to non-initial values.
inline void SetSavedGlobals() {
    // These values live outside the model, so they stay changed after the model is gone; a test
    // that fills a model leaves them set for whatever runs next in the process until they are
    // reset.
    g_nUnitSystem = 0;
    g_nDefaultSectionType = 5;
    g_strDefaultSection = CP932("○-216.3x8.2");
    g_strDefaultMaterial = "STK400";
}

inline CStressName* AddCase(CKelControl& m, const char* symbol, const char* name, double f) {
    return m.m_listCases.Emplace(symbol, kel::LiteralToCp932(name), f, f + 0.25, f + 0.5);
}

// Sets the number and coordinates only; supports, springs, loads and displacements are left to the
// caller.
inline CKelJoint* AddFullJoint(CKelControl& m, int no, double x, double y) {
    CKelJoint* j = m.m_listJoints.Emplace();
    j->SetNumber(no);
    j->SetCoord(0, x);
    j->SetCoord(1, y);
    return j;
}

// Fills the model (expected empty, as constructed) with every kind of record and setting.
inline void FillEveryField(CKelControl& m) {
    SetSavedGlobals();
    m.m_strBuildingName = CP932("テスト事務所棟");
    m.m_strFrameName = CP932("Ｙ１通り");
    m.m_strDate = "2024/05/06 07:08";
    // Holds a CR LF inside two-byte text, so a reader or writer that stops at the line end, or
    // changes it, loses part of the comment.
    m.m_strComment = CP932("一行目\r\n二行目");
    m.m_sizeOrigin = {1500, 2500};
    m.m_sizeArea = {42000, 29700};
    m.m_nScale = 50;
    m.m_dGridPitch = 500.0;
    m.m_dMomentSize = 1200.5;
    m.m_dDispSize = 800.25;
    // The counters are typed in, not derived from the records below; 65535 is the largest value an
    // unsigned 16-bit number holds.
    m.m_nNextJointNo = 4;
    m.m_nNextElementNo = 65535;
    m.m_timeCalcStart = 1700000000;
    m.m_timeCalcEnd = 1700000042;
    m.m_nCaseCount = 3;
    m.m_nLoadFlags = 3;
    m.m_nRigidZoneMode = 0;
    m.m_bIgnoreShear = 1;
    m.m_bTensionOnly = 1;
    m.m_nCalcStatus = -1;
    m.m_dMaxDisp = 0.0123;
    m.m_dMaxMoment = 456.75;
    m.m_dAbnormalDisp = 250.0;
    m.m_dDeflFactorSteel = 1.5;
    m.m_dDeflFactorRC = 16.0;
    m.m_nPrintUnit = 0;
    m.m_nDispFormat = 1;
    m.m_nDispDecimals = 8;
    m.m_nDispUnit = 2;
    m.m_nStressFormat = 0;
    m.m_nStressDecimals = 0;
    m.m_nForceUnit = 1;
    m.m_nMomentUnit = 1;
    // The index makes each of the nine slots different, from 断面0.tbl to 断面8.tbl, so that a shifted
    // slot shows.
    for (int i = 0; i < 9; ++i) m.m_strTableFile[i] = CP932("断面") + std::to_string(i) + ".tbl";

    AddCase(m, "G", "固定", 1.0);
    AddCase(m, "W", "風圧", 0.5);
    AddCase(m, "K1", "地震（Ｘ方向）", 2.0);
    m.m_listLongComb.Emplace("G", 0, 0.0);
    m.m_listShortComb.Emplace("G+W", 7, 0.5);  // reserved values survive as stored
    m.m_listShortComb.Emplace("G+0.5*K1-W", 0, 0.0);
    // Kinds 0 to 3 lie at 0.5, -999.5, -1999.5 and -2999.5: both signs and a fraction have to
    // survive.
    for (int kind = 0; kind < 4; ++kind) m.m_listSubLines.Emplace(-1000.0 * kind + 0.5, kind);

    CKelJoint* j1 = AddFullJoint(m, 1, 0.0, 0.0);
    // Three different codes on one joint, one of them negative, so that neither the order nor the
    // sign can be lost unnoticed.
    j1->m_nSupport[0] = 1;
    j1->m_nSupport[1] = 2;
    j1->m_nSupport[2] = -3;  // rotation follows joint 3
    j1->m_bCaseSupport = 1;
    j1->m_dSpring[1] = 12345.5;
    CKelJoint* j2 = AddFullJoint(m, 2, 6000.0, 0.0);
    j2->m_nSupport[0] = j2->m_nSupport[1] = j2->m_nSupport[2] = 1;
    j2->m_dSpring[0] = 1.0;
    j2->m_dSpring[2] = 3.0;
    CKelJoint* j3 = AddFullJoint(m, 65535, 0.0, 3500.0);
    for (int k = 0; k < 2; ++k) {  // two loads of one case stay two
        CJointLoad* l = j3->m_listLoads.Emplace();
        l->m_strCase = "W";
        l->m_strComment = CP932("風荷重") + std::to_string(k);
        l->m_dLoad[0] = 10.5 + k;
        l->m_dLoad[1] = -2.25;
        l->m_dLoad[2] = 0.125;
    }
    // One record per joint and load case, named by the case symbols added above. The displacement
    // grows with the joint number, so records of two joints cannot be exchanged: the first
    // component is 0.0001 at joint 1 and 6.5535 at joint 65535.
    for (CKelJoint* j : m.m_listJoints) {
        for (const char* sym : {"G", "W", "K1"}) {
            CJointDisp* d = j->m_listCaseDisp.Emplace();
            d->m_strName = sym;
            for (int i = 0; i < 3; ++i) {
                d->m_dDisp[i] = 1e-4 * (i + 1) * j->m_nNo;
                d->m_dReact[i] = -3.5 * (i + 1);
                d->m_nSupport[i] = i == 2 ? -2 : i;
                d->m_dSpring[i] = 100.0 * (i + 1);
            }
        }
    }

    // The first member runs from joint 1 to joint 2, the second from joint 65535 to joint 2; both
    // ends must name joints made above.
    for (int no = 1; no <= 2; ++no) {
        CKelElement* e = m.m_listElements.Emplace();
        e->SetNumber(no == 1 ? 10 : 65535);
        e->m_strSection[0] = CP932("Ｈ-400x200x8x13");
        e->m_strSection[1] = "H-350x175x7x11";
        e->m_strSection[2] = "H-300x150x6.5x9";
        e->SetJointNumber(0, no == 1 ? 1 : 65535);
        e->SetJointNumber(1, 2);
        e->SetEndCondition(0, 1);
        e->SetEndCondition(1, 2);
        e->SetRigidZone(0, 150.0);
        e->SetRigidZone(1, 175.5);
        e->SetEndSpring(0, 0.0);
        e->SetEndSpring(1, 25000.0);
        e->m_dPhiI = 2.0;
        e->m_dPhiA = 1.25;
        e->m_dPhiAs = 0.75;
        e->m_dLength = 6.0;
        e->m_dE = 2050000.0;
        e->m_dG = 790000.0;
        // Direction and length are typed values, not worked out from the joints: the second member
        // really has a cosine near 0.86. They serve to compare what was saved, not to check
        // geometry.
        e->m_dCos = no == 1 ? 1.0 : 0.8;
        e->m_dSin = no == 1 ? 0.0 : -0.6;
        e->m_nKind = no == 1 ? 2 : 3;
        e->m_nSectionType = no == 1 ? 8 : 1;
        e->m_bCentreBrace = 1;
        e->m_strMaterial[0] = "SN490B";
        e->m_strMaterial[1] = "SS400";
        e->m_strMaterial[2] = CP932("特注材");
        e->m_dLb[0] = 3000.0;
        e->m_dLb[1] = 2500.0;
        e->m_dLb1 = 1200.0;
        e->m_dLb2 = 1300.0;
        e->m_dLkFactor[0] = 0.7;
        e->m_dLkFactor[1] = 2.0;
        e->m_dScallop[0] = 35.0;
        e->m_dScallop[1] = 25.0;
        e->m_dScallop[2] = 0.5;
        e->m_bWeb[0] = 0;
        e->m_bWeb[2] = 0;

        CElementLoad* load = e->m_listLoads.Emplace();
        load->m_strCase = "G";
        load->m_strComment = CP932("仕上げ");
        load->m_nShape = 3;
        load->m_nDirection = 2;
        for (int i = 0; i < 6; ++i) load->m_dP[i] = 1.5 * (i + 1);
        load->m_dCi = 11.0;
        load->m_dCj = -12.0;
        load->m_dM0 = 13.0;
        load->m_dQi = 14.0;
        load->m_dQj = 15.0;
        load->m_dNi = -16.0;
        load->m_dNj = 17.0;
        load->m_dDefl = 0.0625;
        // Starts as a copy of the first load, so the six values and the end forces agree and only
        // the case, shape and direction tell the two apart.
        CElementLoad* direct = e->m_listLoads.Emplace(*load);
        direct->m_strCase = "K9";  // names no case
        direct->m_nShape = 255;
        direct->m_nDirection = 1;

        for (const char* sym : {"G", "W", "K1"}) {
            CElementStress* s = e->m_listCaseStress.Emplace();
            s->m_strName = sym;
            // The member number is added in: 11, 21, 31 for the first member and 12, 22, 32 for
            // the second.
            for (int i = 0; i < 3; ++i) s->m_dM[i] = 10.0 * (i + 1) + no;
            for (int i = 0; i < 2; ++i) {
                s->m_dQ[i] = -5.0 * (i + 1);
                s->m_dN[i] = i == 0 ? 20.0 : -20.0;
            }
            s->m_dDefl = 0.31;
            s->m_dMidDefl = 0.42;
            s->m_bExcluded = no == 2;
            s->m_dIncrease[0] = 1.5;
            s->m_dIncrease[2] = 1.25;
        }
        // Round 0 takes the one long-term combination and round 1 the two short-term ones; each
        // record is named by the combination's text, so the combinations must be in the model by
        // now.
        for (int k = 0; k < 2; ++k) {
            const kel::OwnedList<CStringTable>& combs = k == 0 ? m.m_listLongComb : m.m_listShortComb;
            for (CStringTable* t : combs) {
                CElementStress* s = e->m_listCombStress[k].Emplace();
                s->m_strName = t->m_strText;
                s->m_bDirectC = k;
                s->m_dC[0] = 0.8;
                s->m_dC[1] = 0.9;
                s->m_dC[2] = 0.7;
            }
        }
    }

    CSteelRaw* mat = m.m_listMaterials.Emplace();
    mat->m_strName = "SN490B";
    mat->m_nKind = 1;
    mat->m_dF1 = 325.0;
    mat->m_dF2 = 295.0;
    CSteelRaw* other = m.m_listMaterials.Emplace(*mat);
    other->m_strName = CP932("特注材");
    other->m_nKind = 3;

    CSteel* h = m.m_listSections.Emplace();
    h->m_strName = CP932("Ｈ-400x200x8x13");
    h->m_byInfo[7] = 1;
    // Pointers to the 18 numbers of a section, filled with 1.0, 1.5 and so on up to 9.5. The loop
    // bound is typed in, so a number added here needs the bound raised with it.
    double* values[] = {&h->m_dH,  &h->m_dB,  &h->m_dTw, &h->m_dTf, &h->m_dR,  &h->m_dReserved,
                        &h->m_dAn, &h->m_dAwx, &h->m_dAwy, &h->m_dIx, &h->m_dIy, &h->m_dix,
                        &h->m_diy, &h->m_dib, &h->m_dZx, &h->m_dZy, &h->m_dZpx, &h->m_dZpy};
    for (int i = 0; i < 18; ++i) *values[i] = 1.0 + i * 0.5;
    CSteel* direct = m.m_listSections.Emplace(*h);
    direct->m_strName = "DIRECT-1";
    direct->m_byInfo[0] = 255;
    direct->m_byInfo[1] = 2;

    // The empty last message must come back as an entry of its own, not be dropped.
    m.m_arrMessages = {CP932("E 部材No10 荷重形状が異常です(G)"), CP932("W 部材No65535 水平変位が異常です(K1)"),
                       ""};
    // Comes last because the members hold joint numbers only so far, and the joints they name have
    // to be in the list.
    m.LinkElementsToJoints();
}

}  // namespace kel::test
