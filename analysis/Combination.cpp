// Long-term and short-term combinations of the per-case results, from their expressions
// ("G+P+0.35*S+W"), and the member checks on them.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "analysis/ObjectRanges.h"
#include "model/KelControl.h"

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// The decimal number at the start of the token; 0 when there is none.
double ToNumber(const std::string& token) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    (void)end;
    return error == std::errc() ? value : 0.0;
}

// Calls term(sign, text) for every term; the OR of the results.
template <class Term>
int ForEachTerm(const std::string& expression, Term term) {
    int result = 0;
    double sign = 1.0;
    std::string text;
    for (char ch : expression) {
        if (IsBlank(ch)) continue;
        if (ch == '+' || ch == '-') {
            if (!text.empty()) {
                result |= term(sign, text);
                text.clear();
            }
            sign = ch == '+' ? 1.0 : -1.0;
        } else {
            text += ch;
        }
    }
    if (!text.empty()) result |= term(sign, text);
    return result;
}

template <class Record>
const Record* FindRecord(const kel::OwnedList<Record>& list, const std::string& name) {
    for (const Record* r : list)
        if (r->m_strName == name) return r;
    return nullptr;
}

// One evaluated term: its sign, factor, symbol and the factors of its case, if there is one;
// slot numbers the symbol among those of all the combinations being built.
struct Term {
    double sign = 1.0, factor = 1.0;
    std::string symbol;
    bool known = false;
    double fM = 1.0, fQ = 1.0, fN = 1.0;
    std::size_t slot = 0;
};

Term MakeTerm(const CKelControl& m, const std::string& symbol, double sign, double factor) {
    Term t;
    t.sign = sign;
    t.factor = factor;
    t.symbol = symbol;
    t.known = m.FindCaseFactors(symbol, t.fM, t.fQ, t.fN) == 0;
    return t;
}

// The terms of an expression, parsed once for every joint and member that it combines.
std::vector<Term> SplitCombination(const CKelControl& m, const std::string& expression) {
    std::vector<Term> terms;
    ForEachTerm(expression, [&](double sign, const std::string& text) {
        std::string symbol;
        const double factor = m.ParseTerm(text, symbol);
        terms.push_back(MakeTerm(m, symbol, sign, factor));
        return 0;
    });
    return terms;
}

// s: the source record of the term's case, null when there is none.
int AddTerm(const Term& t, const CJointDisp* s, CJointDisp& target) {
    if (!t.known) return -1;
    if (!s) return 0;
    const double f = t.sign * t.factor;
    for (int k = 0; k < 3; ++k) {
        target.m_dDisp[k] += f * s->m_dDisp[k];
        target.m_dReact[k] += f * s->m_dReact[k];
        target.m_nSupport[k] |= s->m_nSupport[k] > 0 ? s->m_nSupport[k] : 0;
    }
    return 0;
}

int AddTerm(const Term& t, const CElementStress* s, CElementStress& target) {
    if (!t.known) return -1;
    if (!s) return 0;
    const double f = t.sign * t.factor, fM = t.fM, fQ = t.fQ, fN = t.fN;
    const double* a = s->m_dIncrease;
    for (int p = 0; p < 3; ++p) target.m_dM[p] += f * fM * s->m_dM[p];
    for (int p = 0; p < 2; ++p) {
        target.m_dQ[p] += f * fQ * s->m_dQ[p];
        target.m_dN[p] += f * fN * s->m_dN[p];
    }
    target.m_dDefl += f * s->m_dDefl;
    target.m_dMidDefl += f * s->m_dMidDefl;
    const double design[7] = {fM * s->m_dM[0] * a[0], fM * s->m_dM[1] * a[1], fM * s->m_dM[2] * a[2],
                              fQ * s->m_dQ[0] * a[0], fQ * s->m_dQ[1] * a[1], fN * s->m_dN[0] * a[0],
                              fN * s->m_dN[1] * a[1]};
    for (int p = 0; p < 7; ++p) target.m_dDesign[p] += f * design[p];
    return 0;
}

// The OR of the term results: one unknown symbol fails the combination, the others still add.
template <class Record>
int AddTerms(const std::vector<Term>& terms, const kel::OwnedList<Record>& source, Record& target) {
    int result = 0;
    for (const Term& t : terms) result |= AddTerm(t, t.known ? FindRecord(source, t.symbol) : nullptr, target);
    return result;
}

}  // namespace

double CKelControl::IsSymbolToken(const std::string& token) {
    for (char ch : token) {
        const unsigned char u = static_cast<unsigned char>(ch);
        // Bytes of double-byte symbols count as letters, so that such symbols can be combined.
        if (u >= 0x80 || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return 1.0;
    }
    return 0.0;
}

double CKelControl::ParseTerm(const std::string& term, std::string& symbol) const {
    double factor = 1.0;
    symbol.clear();
    std::string token;
    auto complete = [&] {
        if (IsSymbolToken(token) != 0.0)
            symbol = token;
        else
            factor *= ToNumber(token);
        token.clear();
    };
    for (char ch : term) {
        if (IsBlank(ch)) continue;
        // A '*' before anything of the token is part of it.
        if (ch == '*' && !token.empty())
            complete();
        else
            token += ch;
    }
    if (!token.empty()) complete();
    return factor;
}

int CKelControl::FindCaseFactors(const std::string& symbol, double& fM, double& fQ,
                                 double& fN) const {
    fM = fQ = fN = 1.0;
    if (symbol.empty()) return -1;
    for (const CStressName* c : m_listCases) {
        if (c->m_strSymbol != symbol) continue;
        fM = c->m_dMomentFactor;
        fQ = c->m_dShearFactor;
        fN = c->m_dAxialFactor;
        return 0;
    }
    return -1;
}

int CKelControl::AddJointTerm(const kel::OwnedList<CJointDisp>& source, const std::string& symbol,
                              CJointDisp& target, double sign, double factor) const {
    return AddTerms({MakeTerm(*this, symbol, sign, factor)}, source, target);
}

int CKelControl::AddMemberTerm(const kel::OwnedList<CElementStress>& source,
                               const std::string& symbol, CElementStress& target, double sign,
                               double factor) const {
    return AddTerms({MakeTerm(*this, symbol, sign, factor)}, source, target);
}

int CKelControl::ParseCombination(const kel::OwnedList<CJointDisp>& source,
                                  const std::string& expression, CJointDisp& target) const {
    return AddTerms(SplitCombination(*this, expression), source, target);
}

int CKelControl::ParseCombination(const kel::OwnedList<CElementStress>& source,
                                  const std::string& expression, CElementStress& target) const {
    return AddTerms(SplitCombination(*this, expression), source, target);
}

namespace {

// Every expression of the long-term (0) and the short-term (1) list, split into its terms, and
// the case symbols they name, whose records each joint and member looks up once.
struct SplitLists {
    explicit SplitLists(const CKelControl& m) {
        for (int k = 0; k < 2; ++k)
            for (const CStringTable* t : k == 0 ? m.m_listLongComb : m.m_listShortComb)
                lists[k].push_back({t->m_strText, SplitCombination(m, t->m_strText)});
        for (auto& list : lists)
            for (Entry& e : list)
                for (Term& t : e.terms) {
                    if (!t.known) continue;
                    t.slot = std::find(symbols.begin(), symbols.end(), t.symbol) - symbols.begin();
                    if (t.slot == symbols.size()) symbols.push_back(t.symbol);
                }
    }
    struct Entry {
        std::string text;
        std::vector<Term> terms;
    };
    std::vector<Entry> lists[2];
    std::vector<std::string> symbols;

    // Adds the terms of one expression from the object's records of the symbols.
    template <class Record>
    static int Add(const Entry& c, const std::vector<const Record*>& sources, Record& target) {
        int result = 0;
        for (const Term& t : c.terms) result |= AddTerm(t, t.known ? sources[t.slot] : nullptr, target);
        return result;
    }
    // The texts of list k, in slot order.
    std::vector<std::string> Texts(int k) const {
        std::vector<std::string> texts;
        for (const Entry& e : lists[k]) texts.push_back(e.text);
        return texts;
    }
};

// One combination step over joints or members: for each object, its per-case records of the
// symbols the expressions name and its records of each combination (made when missing), all
// found by slot, one object at a time: its records are read once, just before they are used.
// begin(object) comes before each object's records are combined; raise(max, object, record)
// raises max by each combination record. The objects are split into ranges over threads: each
// range raises a maximum of its own, starting from max, and they are merged in range order.
template <class Object, class Record, class CaseList, class CombList, class Begin, class Clear, class Raise>
int CombineAll(const SplitLists& split, const kel::OwnedList<Object>& objects, CaseList caseList,
               CombList combList, Begin begin, Clear clear, Raise raise, double& max) {
    kel::RecordSlots<Record> cases, combs[2];
    cases.Name(split.symbols);
    for (int k = 0; k < 2; ++k) combs[k].Name(split.Texts(k));
    const int parts = kel::ObjectRanges(objects.size());
    std::vector<int> results(static_cast<std::size_t>(parts), 0);
    std::vector<double> maxima(static_cast<std::size_t>(parts), max);
    kel::ForObjectRanges(objects.size(), parts, [&](int part, std::size_t first, std::size_t end) {
        std::vector<Record*> caseRow(cases.Count()),
            combRow[2] = {std::vector<Record*>(combs[0].Count()), std::vector<Record*>(combs[1].Count())};
        std::vector<const Record*> sources(split.symbols.size());
        int& result = results[static_cast<std::size_t>(part)];
        double& partMax = maxima[static_cast<std::size_t>(part)];
        for (std::size_t i = first; i < end; ++i) {
            Object* o = objects[i];
            begin(*o);
            cases.Find(caseList(*o), caseRow.data());
            for (std::size_t s = 0; s < sources.size(); ++s) sources[s] = caseRow[cases.FirstOf(s)];
            for (int k = 0; k < 2; ++k) {
                combs[k].Find(combList(*o, k), combRow[k].data());
                std::size_t slot = 0;
                for (const SplitLists::Entry& c : split.lists[k]) {
                    Record*& r = combRow[k][combs[k].FirstOf(slot++)];
                    if (r) {
                        clear(*r);
                    } else {
                        r = combList(*o, k).Emplace();
                        r->SetName(c.text);
                    }
                    result |= SplitLists::Add(c, sources, *r);
                    raise(partMax, *o, *r);
                }
            }
        }
    });
    int result = 0;
    for (int p = 0; p < parts; ++p) {
        result |= results[static_cast<std::size_t>(p)];
        max = std::max(max, maxima[static_cast<std::size_t>(p)]);
    }
    return result;
}

}  // namespace

int CKelControl::CombineJoints() {
    return CombineAll<CKelJoint, CJointDisp>(
        SplitLists(*this), m_listJoints, [](const CKelJoint& j) -> auto& { return j.m_listCaseDisp; },
        [](CKelJoint& j, int k) -> auto& { return j.m_listCombDisp[k]; }, [](CKelJoint&) {},
        [](CJointDisp& r) {
            r.Clear();
            r.m_nSupport[0] = r.m_nSupport[1] = r.m_nSupport[2] = 0;
        },
        [](double& max, const CKelJoint& j, const CJointDisp& r) { RaiseMaxDisp(max, j, r); }, m_dMaxDisp);
}

int CKelControl::CombineMembers() {
    // Nothing of an earlier check may stay when this step fails or the checks stop early: every
    // combination record of the member, also of one no longer in the lists, while it is at hand.
    m_bChecked = 0;
    auto clearChecks = [](CKelElement& e) {
        for (int k = 0; k < 2; ++k)
            for (CElementStress* r : e.m_listCombStress[k]) r->ClearCheck();
    };
    return CombineAll<CKelElement, CElementStress>(
        SplitLists(*this), m_listElements, [](const CKelElement& e) -> auto& { return e.m_listCaseStress; },
        [](CKelElement& e, int k) -> auto& { return e.m_listCombStress[k]; }, clearChecks,
        [](CElementStress& r) { r.Clear(); },
        [](double& max, const CKelElement&, const CElementStress& r) { RaiseMaxMoment(max, r); }, m_dMaxMoment);
}

int CKelControl::CalcCombinations(int messages) {
    const int joints = CombineJoints();
    const int members = CombineMembers();
    if (joints != 0 || members != 0) return -1;
    CheckMembers(messages);
    return 0;
}
