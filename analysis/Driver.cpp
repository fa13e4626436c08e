// The calculation driver: validation, the solve of every used load case (once for all, per case
// when supports differ per case, repeatedly per case in the tension-only run), then the member
// deflections, the combinations and the checks.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/FiniteValues.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"

namespace {

void AddMessage(CKelControl& m, const std::string& text) { m.m_arrMessages.push_back(text); }

}  // namespace

int CKelControl::UpdateLoadCaseUse() {
    m_nLoadFlags = 0;
    m_nCaseCount = static_cast<int>(m_listCases.size());
    if (m_nCaseCount == 0) return -1;
    m_pCaseUsed.assign(static_cast<std::size_t>(m_nCaseCount), 0);
    auto mark = [&](const std::string& symbol, int bit) {
        const int i = GetCaseIndex(symbol);
        if (i < 0) return;
        m_pCaseUsed[static_cast<std::size_t>(i)] = 1;
        m_nLoadFlags |= bit;
    };
    for (CKelJoint* j : m_listJoints)
        for (CJointLoad* l : j->m_listLoads) mark(l->m_strCase, 1);
    for (CKelElement* e : m_listElements)
        for (CElementLoad* l : e->m_listLoads) mark(l->m_strCase, 2);
    m_dMaxDisp = m_dMaxMoment = 0.0;
    return m_nLoadFlags == 0 ? -1 : 0;
}

int CKelControl::EnsureCaseRecords(int& perCaseSupports) {
    perCaseSupports = 0;
    for (CKelJoint* j : m_listJoints)
        if (j->m_bCaseSupport) perCaseSupports = 1;
    int result = 0;
    for (CStressName* c : m_listCases) {
        bool supported = false;
        for (CKelJoint* j : m_listJoints) {
            CJointDisp* r = j->FindDisp(c->m_strSymbol, 0);
            if (!r) {
                r = j->m_listCaseDisp.Emplace();
                r->SetName(c->m_strSymbol);
                for (int k = 0; k < 3; ++k) {
                    r->m_nSupport[k] = j->m_nSupport[k];
                    r->m_dSpring[k] = j->m_dSpring[k];
                }
            }
            for (int k = 0; k < 3 && !supported; ++k) supported = j->GetSupport(k, r) > 0;
        }
        if (!supported) result = -1;
    }
    return result;
}

void CKelControl::PurgeSections() {
    // Byte 7 is the transient mark; the first section of a name is the one members use.
    std::unordered_map<std::string, CSteel*> byName;
    for (CSteel* s : m_listSections) {
        s->m_byInfo[7] = 1;
        byName.emplace(s->m_strName, s);
    }
    for (CKelElement* e : m_listElements)
        for (const std::string& name : e->m_strSection) {
            auto it = byName.find(name);
            if (it != byName.end()) it->second->m_byInfo[7] = 0;
        }
    m_listSections.RemoveIf([](CSteel* s) { return s->m_byInfo[7] != 0; });
}

void CKelControl::ClearAllResults() {
    for (CKelJoint* j : m_listJoints) j->ClearCaseDisps();
    for (CKelElement* e : m_listElements) {
        e->ClearCaseStresses();
        // A new run: no exclusion of an earlier tension-only run stays on a case it does not solve.
        for (CElementStress* r : e->m_listCaseStress) r->m_bExcluded = 0;
    }
}

void CKelControl::ClearCaseResults(const std::string& caseName) {
    int position = 0;
    for (CKelJoint* j : m_listJoints)
        if (CJointDisp* d = CaseDisp(*j, position++, caseName)) d->Clear();
    position = 0;
    for (CKelElement* e : m_listElements)
        if (CElementStress* s = CaseStress(*e, position++, caseName)) s->Clear();
}

void CKelControl::ClearExclusions() {
    for (CKelElement* e : m_listElements) e->m_bExcluded = 0;
}

int CKelControl::Validate(int& perCaseSupports) {
    m_arrMessages.clear();
    perCaseSupports = 0;
    if (m_listElements.empty()) {
        AddMessage(*this, CP932("E 部材がありません"));
        return -1;
    }
    if (m_listJoints.empty()) {
        AddMessage(*this, CP932("E 節点がありません"));
        return -1;
    }
    if (UpdateLoadCaseUse() != 0) {
        AddMessage(*this, CP932("E 荷重が登録されていません"));
        return -1;
    }
    if (EnsureCaseRecords(perCaseSupports) != 0) {
        AddMessage(*this, CP932("E 支持条件が設定されていません"));
        return -1;
    }
    PurgeSections();
    if (kel::CheckInputValues(*this) != 0) return -1;
    if (NumberJoints() != 0) {
        FreeWork();
        return -1;
    }
    return 0;
}

namespace {

// One numbering, assembly and factorisation for the case (empty: every joint's own supports
// and the load terms of every case); -1 with the work tables released.
int Prepare(CKelControl& m, const std::string& caseName) {
    m.ResetDofCodes();
    if (m.NumberAndProfile(caseName) != 0 || m.AllocMatrix() != 0) {
        m.FreeWork();
        return -1;
    }
    if (!caseName.empty()) m.ClearCaseResults(caseName);
    if (m.AssembleAll(caseName) != 0) {
        AddMessage(m, CP932("E 部材剛性が異常です"));
        m.FreeWork();
        return -1;
    }
    m.AddJointSprings(caseName);
    m.FactorizeAndCheck();
    return 0;
}

// The supports and springs of the case at every joint whose supports differ per case: two
// cases with the same ones have the same numbering and the same matrix.
std::vector<double> CaseSupports(const CKelControl& m, const std::string& caseName) {
    std::vector<double> supports;
    int position = 0;
    for (const CKelJoint* j : m.m_listJoints) {
        const int at = position++;
        if (!j->m_bCaseSupport) continue;
        const CJointDisp* r = m.CaseDisp(*j, at, caseName);
        supports.push_back(r ? 1.0 : 0.0);
        for (int k = 0; k < 3; ++k) {
            supports.push_back(j->GetSupport(k, r));
            supports.push_back(j->GetSpring(k, r));
        }
    }
    return supports;
}

// The member-load terms of the case on the matrix already factorised for its supports; -1
// with the work tables released.
int SumLoadTermsOnly(CKelControl& m, const std::string& caseName) {
    m.ClearCaseResults(caseName);
    int result = 0, position = 0;
    for (CKelElement* e : m.m_listElements) {
        const int at = position++;
        if (!m.TakesPart(*e)) continue;
        double K[36];
        if (e->CalcStiffness(m, caseName, K, at) != 0) result = -1;
    }
    if (result == 0) return 0;
    AddMessage(m, CP932("E 部材剛性が異常です"));
    m.FreeWork();
    return -1;
}

// Stores the solution in the work vector as the results of the case; a solution that is not
// finite is not stored: -1 with the work tables released.
int Store(CKelControl& m, const std::string& caseName) {
    if (kel::CheckSolution(m, caseName) != 0) {
        m.FreeWork();
        return -1;
    }
    m.StoreMemberResults(caseName);
    m.StoreJointResults(caseName);
    return 0;
}

// Solves one case on the factorised matrix and stores its results.
int Solve(CKelControl& m, const std::string& caseName) {
    m.ClearVector();
    m.AddMemberLoads(caseName);
    m.AddJointLoads(caseName);
    m.CheckLoadedLooseEquations();
    m.ForwardAndScale();
    m.BackSubstitute();
    return Store(m, caseName);
}

// Every used case on the one factorised matrix, in groups of up to eight: their load vectors
// are built in case order, solved in one pass over the matrix and stored in case order, each
// coming out as its own solve would give it.
int SolveUsedCases(CKelControl& m) {
    std::vector<std::string> symbols;
    for (int i = 0; i < m.m_nCaseCount; ++i)
        if (m.IsCaseUsed(i)) symbols.push_back(m.GetCaseSymbol(i));
    const std::size_t n = static_cast<std::size_t>(m.m_nLastEq + 1);
    for (std::size_t first = 0; first < symbols.size(); first += 8) {
        const int count = static_cast<int>(std::min<std::size_t>(8, symbols.size() - first));
        // The solved rows are as wide as the solution passes take them in place (the vectors
        // beyond count are zeros and stay so); the loads kept for the check stay narrow, as
        // both live beside the matrix at the calculation's peak.
        const int width = count == 1 ? 1 : count <= 4 ? 4 : 8;
        std::vector<double> loads(n * count);
        for (int c = 0; c < count; ++c) {
            const std::string& symbol = symbols[first + c];
            m.ClearVector();
            m.AddMemberLoads(symbol);
            m.AddJointLoads(symbol);
            for (std::size_t e = 0; e < n; ++e) loads[e * count + c] = m.m_pVector[e];
        }
        std::vector<double> solved(n * width);
        for (std::size_t e = 0; e < n; ++e)
            std::copy_n(&loads[e * count], count, &solved[e * width]);
        m.ForwardAndScaleMany(solved.data(), width);
        m.BackSubstituteMany(solved.data(), width);
        for (int c = 0; c < count; ++c) {
            const std::string& symbol = symbols[first + c];
            for (std::size_t e = 0; e < n; ++e) m.m_pVector[e] = loads[e * count + c];
            m.CheckLoadedLooseEquations();
            for (std::size_t e = 0; e < n; ++e) m.m_pVector[e] = solved[e * width + c];
            if (Store(m, symbol) != 0) return -1;
        }
    }
    return 0;
}

// What follows the last solved case. Results that overflowed end the run as a failed solve.
int Finish(CKelControl& m) {
    m.CalcMemberDeflections();
    m.FreeWork();
    if (kel::CheckCaseResults(m) != 0) return -1;
    m.m_nCalcStatus = 1;
    if (m.CalcCombinations(1) != 0) AddMessage(m, CP932("E 組み合わせ応力の設定が異常です"));
    if (kel::CheckCombinationResults(m) != 0) {
        m.m_nCalcStatus = -1;
        return -1;
    }
    return 0;
}

// The start of both runs: -1 when the model is refused.
int Begin(CKelControl& m, int tensionOnly, int& perCaseSupports) {
    m.m_nCalcStatus = -1;
    m.m_bTensionOnly = tensionOnly;
    if (m.Validate(perCaseSupports) != 0) return -1;
    m.AllocDofTables();
    m.AllocVector();
    m.ClearAllResults();
    m.BuildCaseRecordSlots();
    return 0;
}

}  // namespace

int CKelControl::Calculate() {
    int perCaseSupports = 0;
    if (Begin(*this, 0, perCaseSupports) != 0) return -1;
    if (perCaseSupports) {
        // The matrix stays allocated from case to case: AllocMatrix clears what fits in place.
        // A case with the supports of the case before it takes that case's factorisation.
        std::vector<double> factorised;
        bool any = false;
        unsigned char warned = 0;
        for (int i = 0; i < m_nCaseCount; ++i) {
            if (!IsCaseUsed(i)) continue;
            const std::string symbol = GetCaseSymbol(i);
            std::vector<double> supports = CaseSupports(*this, symbol);
            if (any && supports == factorised) {
                if (SumLoadTermsOnly(*this, symbol) != 0) return -1;
                // As a factorisation of its own would have left it.
                m_bUnstableWarned = warned;
            } else {
                if (Prepare(*this, symbol) != 0) return -1;
                factorised = std::move(supports);
                any = true;
                warned = m_bUnstableWarned;
            }
            if (Solve(*this, symbol) != 0) return -1;
        }
        return Finish(*this);
    }
    if (Prepare(*this, "") != 0 || SolveUsedCases(*this) != 0) return -1;
    return Finish(*this);
}

int CKelControl::CalculateTensionOnly() {
    int perCaseSupports = 0;
    if (Begin(*this, 1, perCaseSupports) != 0) return -1;
    for (int i = 0; i < m_nCaseCount; ++i) {
        if (!IsCaseUsed(i)) continue;
        const std::string symbol = GetCaseSymbol(i);
        ClearExclusions();
        // Every repetition but the last excludes one more tension member, so this ends.
        do {
            m_bNewExclusion = 0;
            if (Prepare(*this, symbol) != 0 || Solve(*this, symbol) != 0) return -1;
        } while (m_bNewExclusion);
    }
    return Finish(*this);
}
