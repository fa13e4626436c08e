/*
 * Builds a structural model in memory and checks its starting values, lookups, result records and
 * clean-up. Members refer to joints by number, and LinkElementsToJoints has to turn those numbers
 * into pointers before a length can be computed. Load cases and combinations are matched by their
 * text, so a changed symbol cuts result records off until PurgeOrphanResults drops them. Unit
 * system and default names live in globals that outlast a test, so the fixture resets them around
 * its tests. Static assertions settle at compile time which record types may be copied.
 */
#include "model/KelControl.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "model/Globals.h"
#include "platform/core/Cp932.h"

namespace {

// GoogleTest constructs a new fixture for each test, so lists filled by one test are gone in the
// next.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    // The next fixture's m is constructed before its SetUp runs, so globals changed by a test have
    // to be put back here, not just there.
    void TearDown() override { ResetGlobals(); }

    // The model's list owns the joint and the returned pointer is borrowed. Numbers are not
    // checked for duplicates, which the first-match test relies on.
    CKelJoint* AddJoint(int no, double x, double y) {
        CKelJoint* j = m.m_listJoints.Emplace();
        j->SetNumber(no);
        j->SetCoord(0, x);
        j->SetCoord(1, y);
        return j;
    }
    // Stores joint numbers only. The joints need not exist yet, or at all: the member has no joint
    // pointers until LinkElementsToJoints is called.
    CKelElement* AddMember(int no, int i, int j) {
        CKelElement* e = m.m_listElements.Emplace();
        e->SetNumber(no);
        e->SetJointNumber(0, i);
        e->SetJointNumber(1, j);
        return e;
    }

    CKelControl m;
};

TEST_F(ModelTest, InitialValues) {
    EXPECT_EQ(m.m_sizeOrigin, (CSize{2000, 2000}));
    EXPECT_EQ(m.m_sizeArea, (CSize{29700, 21000}));
    EXPECT_EQ(m.m_nScale, 100);
    EXPECT_EQ(m.m_nRigidZoneMode, 1);
    EXPECT_EQ(m.m_nPrintUnit, 1);
    EXPECT_EQ(m.m_nDispDecimals, 4);
    EXPECT_EQ(m.m_nStressFormat, 1);
    EXPECT_EQ(m.m_dDeflFactorRC, 8.0);
    EXPECT_EQ(m.m_timeCalcStart, m.m_timeCalcEnd);
    // ASSERT stops the test on a wrong length, so the index 4 below cannot run past the string.
    ASSERT_EQ(m.m_strDate.size(), 16u);  // "YYYY/MM/DD hh:mm"
    EXPECT_EQ(m.m_strDate[4], '/');
    // Table types 0 and 1 start with the same catalogue file.
    EXPECT_EQ(m.m_strTableFile[0], m.m_strTableFile[1]);
    EXPECT_EQ(m.m_strTableFile[0], CP932("Ｈ形鋼SN.tbl"));
    EXPECT_EQ(m.m_strTableFile[8], CP932("直接入力.tbl"));
}

TEST_F(ModelTest, StandardLoadCasesAreAppendedNotReplaced) {
    // Null list pointers make the call fill the model's own lists. Set 0 adds five cases, one
    // long-term and five short-term combinations.
    m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    ASSERT_EQ(m.m_listCases.size(), 5u);
    EXPECT_EQ(m.GetCaseSymbol(3), "W");
    EXPECT_EQ(m.m_listCases[3]->m_strName, CP932("風圧"));
    // The second argument picks the list: 0 for cases, 1 for long-term and 2 for short-term
    // combinations. The index counts from zero, so 4 is the last of the five short-term entries.
    EXPECT_EQ(m.GetCaseName(0, 1), "G+P");
    EXPECT_EQ(m.GetCaseName(4, 2), "G+P-K");
    m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(m.m_listCases.size(), 10u);
    EXPECT_EQ(m.m_listShortComb.size(), 10u);

    kel::OwnedList<CStressName> cases;
    kel::OwnedList<CStringTable> lc, sc;
    // Lists passed in receive the entries instead of the model's. Set 1 uses other combination
    // texts, with a 0.7 or 0.35 share of S.
    m.SetDefaultLoadCases(&cases, &lc, &sc, 1);
    EXPECT_EQ(cases.size(), 5u);
    EXPECT_EQ(lc[0]->m_strText, "G+P+0.7*S");
    EXPECT_EQ(sc[1]->m_strText, "G+P+0.35*S+W");
    EXPECT_EQ(m.m_listLongComb.size(), 2u);  // the model's lists untouched
}

TEST_F(ModelTest, CaseLookupsOutsideTheList) {
    m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(m.GetCaseSymbol(-1), "");
    EXPECT_EQ(m.GetCaseSymbol(5), "");
    EXPECT_EQ(m.GetCaseName(1, 2), m.GetCaseName(1, 7));  // any other kind is short-term
    EXPECT_EQ(m.GetCaseName(5, 2), "");
    // Set 0 holds a single long-term combination, so index 1 is already past the end and yields an
    // empty string.
    EXPECT_EQ(m.GetCaseName(1, 1), "");
    EXPECT_EQ(m.GetCaseIndex("K"), 4);
    EXPECT_EQ(m.GetCaseIndex("k"), -1);  // case-sensitive
    EXPECT_EQ(m.IsCaseOrCombination(0, "S"), 1);
    EXPECT_EQ(m.IsCaseOrCombination(1, "G+P"), 1);
    // Each kind searches its own list: "G+P" is long-term, so the short-term search does not find
    // it. Kind 9 below is treated as short-term.
    EXPECT_EQ(m.IsCaseOrCombination(2, "G+P"), 0);
    EXPECT_EQ(m.IsCaseOrCombination(9, "G+P+W"), 1);
}

TEST_F(ModelTest, LookupsTakeTheFirstMatch) {
    CKelJoint* first = AddJoint(7, 0, 0);
    AddJoint(7, 100, 0);
    AddJoint(8, 0, 100);
    CKelElement* e = AddMember(1, 7, 8);
    AddMember(1, 8, 7);
    AddMember(2, 8, 99);
    EXPECT_EQ(m.FindJoint(7), first);
    EXPECT_EQ(m.FindJoint(99), nullptr);
    EXPECT_EQ(m.FindElement(1), e);
    // Linking follows the same first-match rule as FindJoint: number 7 resolves to the joint added
    // first. Number 99 has no joint, so that end stays null.
    m.LinkElementsToJoints();
    EXPECT_EQ(e->GetJoint(0), first);
    EXPECT_EQ(m.FindElement(2)->GetJoint(1), nullptr);

    m.m_listSections.Emplace()->m_strName = "A";
    m.m_listSections.Emplace()->m_strName = "B";
    m.m_listSections.Emplace()->m_strName = "B";
    // Starts at a value no search returns, so a position that was not written would show.
    int pos = -5;
    EXPECT_EQ(m.FindSection("B", &pos), m.m_listSections[1]);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(m.FindSection("C", &pos), nullptr);
    // A miss sets the position to the list size, here 3, which is one past the last valid index.
    // Callers have to test the returned pointer before using the position.
    EXPECT_EQ(pos, 3);
    m.m_listMaterials.Emplace()->m_strName = "SN400";
    EXPECT_EQ(m.FindMaterial("SN400"), m.m_listMaterials[0]);
    // Names are compared whole, so a leading part of "SN400" does not match.
    EXPECT_EQ(m.FindMaterial("SN40"), nullptr);
}

TEST_F(ModelTest, ResultRecordLookupByKind) {
    CKelJoint* j = AddJoint(1, 0, 0);
    // Both ends name the same joint, which is enough here because no length is computed.
    CKelElement* e = AddMember(1, 1, 1);
    const char* names[3] = {"G", "G+P", "G+P+S"};
    for (int k = 0; k < 3; ++k) {
        // Kind 0 is the list of single cases. Kinds 1 and 2 are the combination lists 0 and 1,
        // hence k - 1.
        auto& jl = k == 0 ? j->GetCaseDispList() : j->GetCombDispList(k - 1);
        jl.Emplace()->SetName(names[k]);
        auto& el = k == 0 ? e->GetCaseStressList() : e->GetCombStressList(k - 1);
        el.Emplace()->SetName(names[k]);
    }
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(j->FindDisp(names[k], k), nullptr);
        ASSERT_NE(e->FindStress(names[k], k), nullptr);
        // Asks for the name under the following kind, with 2 wrapping round to 0. Each name was
        // stored under one kind only, so the search must fail.
        EXPECT_EQ(j->FindDisp(names[k], (k + 1) % 3), nullptr);
        EXPECT_EQ(e->FindStress(names[k], (k + 1) % 3), nullptr);
    }
    // Kinds above 2 fall to the short-term list, as they do in GetCaseName.
    EXPECT_EQ(j->FindDisp("G+P+S", 5), j->GetCombDispList(1)[0]);
    EXPECT_EQ(e->FindStress("G+P+S", 9), e->GetCombStressList(1)[0]);
}

TEST_F(ModelTest, SupportFromTheCaseRecordOnlyWhenSetPerCase) {
    CKelJoint* j = AddJoint(1, 0, 0);
    j->m_nSupport[1] = 1;
    j->m_dSpring[1] = 5.0;
    CJointDisp* rec = j->GetCaseDispList().Emplace();
    // The record's values differ from the joint's own 1 and 5.0, so each result below shows which
    // source was read.
    rec->m_nSupport[1] = -12;
    rec->m_dSpring[1] = 9.0;
    EXPECT_EQ(j->GetSupport(1, rec), 1);  // flag clear: the record is ignored
    EXPECT_EQ(j->GetSpring(1, rec), 5.0);
    j->m_bCaseSupport = 1;
    EXPECT_EQ(j->GetSupport(1, rec), -12);
    EXPECT_EQ(j->GetSpring(1, rec), 9.0);
    // Without a record the joint's own values apply, even with the per-case flag set.
    EXPECT_EQ(j->GetSupport(1, nullptr), 1);
    EXPECT_EQ(j->GetSpring(1, nullptr), 5.0);

    rec->m_dDisp[0] = 1.0;
    rec->m_dReact[2] = 2.0;
    // A record holds both results and input. Clearing zeroes displacements and reactions but must
    // keep the support code and spring, or the per-case supports would be lost.
    j->ClearCaseDisps();
    EXPECT_EQ(rec->m_dDisp[0], 0.0);
    EXPECT_EQ(rec->m_dReact[2], 0.0);
    EXPECT_EQ(rec->m_nSupport[1], -12);
    EXPECT_EQ(rec->m_dSpring[1], 9.0);
}

TEST_F(ModelTest, PurgeOrphanResultsAfterASymbolChange) {
    m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    CKelJoint* j = AddJoint(1, 0, 0);
    CKelElement* e = AddMember(1, 1, 1);
    // "W" occurs twice so that the purge has to remove each matching record, not stop at the
    // first.
    for (const char* s : {"G", "W", "K", "W"}) {
        j->GetCaseDispList().Emplace()->SetName(s);
        e->GetCaseStressList().Emplace()->SetName(s);
    }
    j->GetCombDispList(0).Emplace()->SetName("G+P");
    j->GetCombDispList(0).Emplace()->SetName("G+P+S");  // short-term text in the long-term list
    e->GetCombStressList(1).Emplace()->SetName("G+P+W");
    e->GetCombStressList(1).Emplace()->SetName("X");
    CJointLoad* load = j->GetLoadList().Emplace();
    load->SetCaseName("W");

    // Only the case changes its symbol; the records still say "W", which now names no case.
    m.m_listCases[3]->m_strSymbol = "W1";
    m.PurgeOrphanResults();
    // Joins the remaining names in list order, so one comparison covers content, count and
    // sequence.
    auto names = [](auto& list) {
        std::string s;
        for (auto* r : list) s += r->GetCaseName() + ",";
        return s;
    };
    EXPECT_EQ(names(j->GetCaseDispList()), "G,K,");
    EXPECT_EQ(names(e->GetCaseStressList()), "G,K,");
    // A combination record is checked against the list of its own kind. "G+P+S" exists as a
    // short-term text, yet it goes because it lies in the long-term list.
    EXPECT_EQ(names(j->GetCombDispList(0)), "G+P,");
    EXPECT_EQ(names(e->GetCombStressList(1)), "G+P+W,");
    EXPECT_EQ(j->GetLoadList().size(), 1u);  // loads stay and name no case

    // Removes the cases but not the combinations, so case records all become orphans while the
    // "G+P" record survives.
    m.DeleteLoadCases();
    m.PurgeOrphanResults();
    EXPECT_TRUE(j->GetCaseDispList().empty());
    EXPECT_TRUE(e->GetCaseStressList().empty());
    EXPECT_EQ(j->GetCombDispList(0).size(), 1u);
}

TEST_F(ModelTest, DeleteAllEmptiesListsAndKeepsScalars) {
    m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    AddJoint(1, 0, 0);
    AddMember(1, 1, 1);
    m.m_listSubLines.Emplace(0.0, 2);
    m.m_listSections.Emplace();
    m.m_listMaterials.Emplace();
    m.m_arrMessages.push_back("E x");
    m.m_strBuildingName = "b";
    m.m_nCalcStatus = 1;
    m.m_nNextJointNo = 12;
    m.m_dMaxMoment = 3.0;
    // Clears the lists only. The next joint number stays at 12, so numbering does not restart by
    // itself.
    m.DeleteAll();
    EXPECT_TRUE(m.m_listCases.empty() && m.m_listLongComb.empty() && m.m_listShortComb.empty());
    EXPECT_TRUE(m.m_listJoints.empty() && m.m_listElements.empty() && m.m_listSubLines.empty());
    EXPECT_TRUE(m.m_listSections.empty() && m.m_listMaterials.empty() && m.m_arrMessages.empty());
    EXPECT_EQ(m.m_strBuildingName, "b");
    EXPECT_EQ(m.m_nCalcStatus, 1);
    EXPECT_EQ(m.m_nNextJointNo, 12);
    EXPECT_EQ(m.m_dMaxMoment, 3.0);
}

TEST_F(ModelTest, MemberTakesTheProgramWideInitialValues) {
    g_nUnitSystem = 0;
    g_nDefaultSectionType = 5;
    g_strDefaultSection = "P-1";
    g_strDefaultMaterial = "STK400";
    // The constructor reads the globals once. Changing the unit system afterwards affects si but
    // leaves the moduli of grav as they were.
    CKelElement grav;
    g_nUnitSystem = 1;
    CKelElement si;
    EXPECT_EQ(grav.m_dE, 2100000.0);
    EXPECT_EQ(grav.m_dG, 810000.0);
    EXPECT_EQ(si.m_dE, 205000.0);
    EXPECT_EQ(si.m_dG, 79000.0);
    EXPECT_EQ(grav.m_nSectionType, 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grav.m_strSection[i], "P-1");
        EXPECT_EQ(grav.m_strMaterial[i], "STK400");
        EXPECT_EQ(grav.m_bWeb[i], 1);
    }
    EXPECT_EQ(grav.m_dLkFactor[1], 1.0);
}

TEST_F(ModelTest, MemberLengthAndDirection) {
    CKelJoint* a = AddJoint(1, 1000, 2000);
    CKelJoint* b = AddJoint(2, 4000, 6000);
    CKelElement* e = AddMember(1, 1, 2);
    EXPECT_EQ(e->CalcLength(), -1);  // joints not linked yet
    m.LinkElementsToJoints();
    // The joints differ by 3000 and 4000, giving 5000, and GetLength returns a thousandth of that,
    // 5.0. The direction is 3000/5000 = 0.6 and 4000/5000 = 0.8.
    EXPECT_EQ(e->CalcLength(), 0);
    EXPECT_DOUBLE_EQ(e->GetLength(), 5.0);
    EXPECT_DOUBLE_EQ(e->GetCos(), 0.6);
    EXPECT_DOUBLE_EQ(e->GetSin(), 0.8);
    b->SetCoord(0, a->GetCoord(0));
    b->SetCoord(1, a->GetCoord(1));
    // With both ends at one point there is no direction to compute, so the call fails with -1,
    // just as for unlinked joints.
    EXPECT_EQ(e->CalcLength(), -1);
}

TEST(StressRecord, ClearCheckAndCopyRules) {
    CElementStress s;
    s.SetName("G+P");
    s.m_dC[0] = 0.8;
    s.m_dC[1] = 0.9;
    s.m_dC[2] = 0.7;
    s.m_dM[2] = 5.0;
    s.m_dDesign[3] = 4.0;
    s.m_dMaxRatio[1] = 0.9;
    s.m_dIncrease[0] = 1.25;
    s.m_bExcluded = 1;
    s.m_dMidDefl = 0.3;

    // The copy takes over forces, increase factors, the exclusion flag and the deflection, while
    // design values and ratios start at zero because they belong to a check not yet run on it.
    CElementStress copy(s);
    EXPECT_EQ(copy.m_strName, "G+P");
    EXPECT_EQ(copy.m_dM[2], 5.0);
    EXPECT_EQ(copy.m_dIncrease[0], 1.25);
    EXPECT_EQ(copy.m_bExcluded, 1);
    EXPECT_EQ(copy.m_dMidDefl, 0.3);
    for (double v : copy.m_dDesign) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(copy.m_dMaxRatio[1], 0.0);
    // Not given directly: the copy's ClearCheck resets C at both ends.
    EXPECT_EQ(copy.m_dC[0], 1.0);
    EXPECT_EQ(copy.m_dC[1], 1.0);
    EXPECT_EQ(copy.m_dC[2], 0.7);

    s.ClearCheck();
    EXPECT_EQ(s.m_dC[0], 1.0);
    EXPECT_EQ(s.m_dC[2], 0.7);
    EXPECT_EQ(s.m_dMaxRatio[1], 0.0);
    // This flag marks C as given directly: ClearCheck then leaves both ends alone, and so does the
    // copy constructor. Index 2 is kept with or without the flag.
    s.m_bDirectC = 1;
    s.m_dC[0] = 0.6;
    s.ClearCheck();
    EXPECT_EQ(s.m_dC[0], 0.6);
    CElementStress direct(s);
    EXPECT_EQ(direct.m_dC[0], 0.6);

    s.m_dDesign[0] = 2.0;
    s.m_dFb[0] = 3.0;
    // Unlike ClearCheck, Clear also zeroes the forces. It leaves allowable values and increase
    // factors in place.
    s.Clear();
    EXPECT_EQ(s.m_dM[2], 0.0);
    EXPECT_EQ(s.m_dDesign[0], 0.0);
    EXPECT_EQ(s.m_dFb[0], 3.0);  // check values stay
    EXPECT_EQ(s.m_dIncrease[0], 1.25);
}

// Joints, members, joint results and auxiliary lines are never copied.
static_assert(!std::is_copy_constructible_v<CKelJoint>);
static_assert(!std::is_copy_constructible_v<CKelElement>);
static_assert(!std::is_copy_constructible_v<CJointDisp>);
static_assert(!std::is_copy_constructible_v<CSubLine>);
// Load, stress and table records have to stay copyable. A new field that cannot be copied stops
// the build here.
static_assert(std::is_copy_constructible_v<CJointLoad>);
static_assert(std::is_copy_constructible_v<CElementLoad>);
static_assert(std::is_copy_constructible_v<CElementStress>);
static_assert(std::is_copy_constructible_v<CStressName>);
static_assert(std::is_copy_constructible_v<CStringTable>);
static_assert(std::is_copy_constructible_v<CSteel>);
static_assert(std::is_copy_constructible_v<CSteelRaw>);

TEST(Records, CopiesKeepEveryField) {
    CElementLoad l;
    l.SetCaseName("G");
    l.m_strComment = "c";
    l.SetType(3);
    l.SetDirection(2);
    l.SetParam(5, 6.0);
    l.m_dDefl = 7.0;
    // Each field gets a value of its own before copying, so a field left out or swapped in the
    // copy constructor shows up.
    CElementLoad lc(l);
    EXPECT_EQ(lc.GetCaseName(), "G");
    EXPECT_EQ(lc.m_strComment, "c");
    EXPECT_EQ(lc.GetType(), 3);
    EXPECT_EQ(lc.GetDirection(), 2);
    EXPECT_EQ(lc.GetParam(5), 6.0);
    EXPECT_EQ(lc.m_dDefl, 7.0);
    CJointLoad j;
    j.SetCaseName("P");
    // SetValue hands back the index it was given, here 2.
    EXPECT_EQ(j.SetValue(2, 3.0), 2);
    CJointLoad jc(j);
    EXPECT_EQ(jc.GetCaseName(), "P");
    EXPECT_EQ(jc.GetValue(2), 3.0);
}

}  // namespace
