/*
 * Fills a new model with its defaults, empties it, searches it and keeps its cross-references in
 * step. Members name their joints by number, and LinkElementsToJoints turns the numbers into plain
 * pointers, so it has to run again whenever joints are added, removed or renumbered. Results name
 * their load case or combination by its text, and PurgeOrphanResults drops the records whose text
 * matches nothing any more. The searches walk the lists from the front, so their cost grows with
 * the model.
 */
#include "model/KelControl.h"

#include <unordered_map>

#include "model/Globals.h"
#include "platform/core/Cp932.h"

KEL_IMPLEMENT_SERIAL(CKelControl)

namespace {

// Registered so that their names are known; nothing in the model is made from them.
const CRuntimeClass kBoltClass = {"CABolt", 0, nullptr};
const CRuntimeClass kConcreteRawClass = {"CConcreteRaw", 0, nullptr};
const CRuntimeClass kBarRawClass = {"CBarRaw", 0, nullptr};
const CRuntimeClass kBarClass = {"CBar", 0, nullptr};

}  // namespace

// Built on the first call and shared from then on; the initialisation of a local static runs once
// even when several threads call at the same time.
const CClassRegistry& ModelClassRegistry() {
    static const CClassRegistry registry = [] {
        CClassRegistry r;
        const CRuntimeClass* classes[] = {
            &CStressName::kClass,  &CStringTable::kClass, &CSubLine::kClass,
            &CKelJoint::kClass,    &CJointLoad::kClass,   &CJointDisp::kClass,
            &CKelElement::kClass,  &CElementLoad::kClass, &CElementStress::kClass,
            &CSteel::kClass,       &CSteelRaw::kClass,    &kBoltClass,
            &kConcreteRawClass,    &kBarRawClass,         &kBarClass};
        for (const CRuntimeClass* c : classes) r.Add(c);
        // The model body is never an object of an archive.
        static const CRuntimeClass kControlName = {"CKelControl", 0, nullptr};
        // kControlName is static so that the address handed over here stays valid after the lambda
        // returns.
        r.Add(&kControlName);
        return r;
    }();
    return registry;
}

CKelControl::CKelControl() {
    std::time_t now = std::time(nullptr);
    // Start and end get the same moment, so a model that was never calculated shows no elapsed
    // time.
    m_timeCalcStart = now;
    m_timeCalcEnd = now;
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M", &local);
    m_strDate = buf;
    // The position in this array counts: SerializeFields saves the nine names in index order
    // without a key, so reordering them would give each index another file when a document is
    // read. Entries 0 and 1 start with the same file.
    m_strTableFile[0] = CP932("Ｈ形鋼SN.tbl");
    m_strTableFile[1] = CP932("Ｈ形鋼SN.tbl");
    m_strTableFile[2] = CP932("角鋼管JIS.tbl");
    m_strTableFile[3] = CP932("角鋼管BCR.tbl");
    m_strTableFile[4] = CP932("角鋼管BCP.tbl");
    m_strTableFile[5] = CP932("円鋼管.tbl");
    m_strTableFile[6] = CP932("矩形断面.tbl");
    m_strTableFile[7] = CP932("円形断面.tbl");
    m_strTableFile[8] = CP932("直接入力.tbl");
}

CKelControl::~CKelControl() {
    DeleteAll();
    m_pCaseUsed.clear();
    FreeWork();
}

// m_pCaseUsed is not among the tables released. The counters m_nLastEq, m_nMatrixSize,
// m_nMaxJointNo and m_nJointCount keep their values as well, so after this call they no longer
// describe existing tables.
void CKelControl::FreeWork() {
    // Swapped with empty ones: assigning {} would keep every table's storage.
    std::vector<int>().swap(m_pJointIndex);
    std::vector<int>().swap(m_pDofCode);
    std::vector<std::int64_t>().swap(m_pDiag);
    std::vector<double>().swap(m_pVector);
    std::vector<double>().swap(m_pMatrix);
    std::vector<int>().swap(m_arrLooseEquations);
    m_caseDisps.Release();
    m_caseStresses.Release();
}

void CKelControl::DeleteLoadCases() { m_listCases.Clear(); }
void CKelControl::DeleteCombinations() {
    m_listLongComb.Clear();
    m_listShortComb.Clear();
}
void CKelControl::DeleteJoints() { m_listJoints.Clear(); }
void CKelControl::DeleteElements() { m_listElements.Clear(); }
void CKelControl::DeleteSubLines() { m_listSubLines.Clear(); }
void CKelControl::DeleteMaterials() { m_listMaterials.Clear(); }
void CKelControl::DeleteSections() { m_listSections.Clear(); }

void CKelControl::DeleteAll() {
    DeleteSubLines();
    DeleteLoadCases();
    DeleteCombinations();
    // Joints go before the members that point to them. That works because the destructor of a
    // member clears its own lists and never follows m_pJoint. Code that calls DeleteJoints alone
    // must run LinkElementsToJoints before it uses those pointers; with no joints left it sets
    // them all to null.
    DeleteJoints();
    DeleteElements();
    DeleteMaterials();
    DeleteSections();
    m_arrMessages.clear();
}

// Nothing checks what the lists already hold, so a second call on the same lists adds every entry
// again. Each call adds five cases, one long-term and five short-term combinations. A nonzero
// heavySnow puts 0.7*S into the long-term one and 0.35*S into the four with W or K; G+P+S is the
// same in both sets.
void CKelControl::SetDefaultLoadCases(kel::OwnedList<CStressName>* cases,
                                      kel::OwnedList<CStringTable>* longComb,
                                      kel::OwnedList<CStringTable>* shortComb, int heavySnow) {
    if (!cases) cases = &m_listCases;
    if (!longComb) longComb = &m_listLongComb;
    if (!shortComb) shortComb = &m_listShortComb;
    static const char* const kCases[][2] = {
        {"G", "固定"}, {"P", "積載"}, {"S", "積雪"}, {"W", "風圧"}, {"K", "地震"}};
    // The symbols are plain ASCII and need no conversion; the Japanese names do. The combination
    // texts below are written with these same symbols and have to change along with them.
    for (const auto& c : kCases)
        cases->Emplace(c[0], kel::LiteralToCp932(c[1]), 1.0, 1.0, 1.0);
    static const char* const kGeneralShort[] = {"G+P+S", "G+P+W", "G+P-W", "G+P+K", "G+P-K"};
    static const char* const kSnowShort[] = {"G+P+S", "G+P+0.35*S+W", "G+P+0.35*S-W",
                                             "G+P+0.35*S+K", "G+P+0.35*S-K"};
    longComb->Emplace(heavySnow ? "G+P+0.7*S" : "G+P", 0, 0.0);
    for (const char* t : heavySnow ? kSnowShort : kGeneralShort) shortComb->Emplace(t, 0, 0.0);
}

CKelJoint* CKelControl::FindJoint(int number) const {
    for (CKelJoint* j : m_listJoints)
        if (j->m_nNo == number) return j;
    return nullptr;
}

CKelElement* CKelControl::FindElement(int number) const {
    for (CKelElement* e : m_listElements)
        if (e->m_nNo == number) return e;
    return nullptr;
}

// position may be null. Without a match it receives the length of the list, not -1: with three
// sections and an unknown name it becomes 3, which is no valid index, so test the returned pointer
// first.
CSteel* CKelControl::FindSection(const std::string& name, int* position) const {
    int i = 0;
    for (CSteel* s : m_listSections) {
        if (s->m_strName == name) {
            if (position) *position = i;
            return s;
        }
        ++i;
    }
    if (position) *position = i;
    return nullptr;
}

CSteelRaw* CKelControl::FindMaterial(const std::string& name) const {
    for (CSteelRaw* m : m_listMaterials)
        if (m->m_strName == name) return m;
    return nullptr;
}

int CKelControl::GetCaseIndex(const std::string& symbol) const {
    int i = 0;
    for (CStressName* c : m_listCases) {
        if (c->m_strSymbol == symbol) return i;
        ++i;
    }
    return -1;
}

std::string CKelControl::GetCaseSymbol(int index) const {
    CStressName* c = m_listCases.GetAt(index);
    return c ? c->m_strSymbol : std::string();
}

// For kind 0 this gives the symbol, not the descriptive name: the first default case comes back as
// "G". That is the text by which results are filed, so the answer can be passed on to
// IsCaseOrCombination with the same kind.
std::string CKelControl::GetCaseName(int index, int kind) const {
    if (kind == 0) return GetCaseSymbol(index);
    const kel::OwnedList<CStringTable>& list = kind == 1 ? m_listLongComb : m_listShortComb;
    CStringTable* t = list.GetAt(index);
    return t ? t->m_strText : std::string();
}

// Combinations are compared as whole texts, not by meaning: "P+G" does not match a stored "G+P".
int CKelControl::IsCaseOrCombination(int kind, const std::string& name) const {
    if (kind == 0) return GetCaseIndex(name) >= 0 ? 1 : 0;
    const kel::OwnedList<CStringTable>& list = kind == 1 ? m_listLongComb : m_listShortComb;
    for (CStringTable* t : list)
        if (t->m_strText == name) return 1;
    return 0;
}

void CKelControl::LinkElementsToJoints() {
    // One pass over the joints instead of a search per member end; the first joint of a
    // number wins, as in FindJoint.
    std::unordered_map<int, CKelJoint*> byNumber;
    byNumber.reserve(m_listJoints.size());
    // emplace leaves an existing key alone, which is what keeps the first of two joints with the
    // same number; assigning through operator[] would keep the last.
    for (CKelJoint* j : m_listJoints) byNumber.emplace(j->m_nNo, j);
    for (CKelElement* e : m_listElements)
        for (int end = 0; end < 2; ++end) {
            auto it = byNumber.find(e->m_nJointNo[end]);
            // An unknown number gives null instead of leaving an old pointer behind; CalcLength
            // tests for that and returns -1.
            e->m_pJoint[end] = it == byNumber.end() ? nullptr : it->second;
        }
}

void CKelControl::PurgeOrphanResults() {
    for (CKelJoint* j : m_listJoints) {
        j->m_listCaseDisp.RemoveIf(
            [&](CJointDisp* d) { return !IsCaseOrCombination(0, d->m_strName); });
        // Index k of the result lists is kind k + 1 of the lookup: 0 holds long-term and 1
        // short-term results. If "G+P" is removed from the long-term list, its long-term records
        // go even when a short-term combination has the same text.
        for (int k = 0; k < 2; ++k)
            j->m_listCombDisp[k].RemoveIf(
                [&](CJointDisp* d) { return !IsCaseOrCombination(k + 1, d->m_strName); });
    }
    for (CKelElement* e : m_listElements) {
        e->m_listCaseStress.RemoveIf(
            [&](CElementStress* s) { return !IsCaseOrCombination(0, s->m_strName); });
        for (int k = 0; k < 2; ++k)
            e->m_listCombStress[k].RemoveIf(
                [&](CElementStress* s) { return !IsCaseOrCombination(k + 1, s->m_strName); });
    }
}
