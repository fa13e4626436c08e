// Long-term and short-term combinations of the per-case results, from their expressions
// ("G+P+0.35*S+W"), and the member checks on them.
#include <charconv>
#include <string>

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
    double fM, fQ, fN;
    if (FindCaseFactors(symbol, fM, fQ, fN) != 0) return -1;
    const CJointDisp* s = FindRecord(source, symbol);
    if (!s) return 0;
    const double f = sign * factor;
    for (int k = 0; k < 3; ++k) {
        target.m_dDisp[k] += f * s->m_dDisp[k];
        target.m_dReact[k] += f * s->m_dReact[k];
        target.m_nSupport[k] |= s->m_nSupport[k] > 0 ? s->m_nSupport[k] : 0;
    }
    return 0;
}

int CKelControl::AddMemberTerm(const kel::OwnedList<CElementStress>& source,
                               const std::string& symbol, CElementStress& target, double sign,
                               double factor) const {
    double fM, fQ, fN;
    if (FindCaseFactors(symbol, fM, fQ, fN) != 0) return -1;
    const CElementStress* s = FindRecord(source, symbol);
    if (!s) return 0;
    const double f = sign * factor;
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

int CKelControl::ParseCombination(const kel::OwnedList<CJointDisp>& source,
                                  const std::string& expression, CJointDisp& target) const {
    return ForEachTerm(expression, [&](double sign, const std::string& term) {
        std::string symbol;
        const double factor = ParseTerm(term, symbol);
        return AddJointTerm(source, symbol, target, sign, factor);
    });
}

int CKelControl::ParseCombination(const kel::OwnedList<CElementStress>& source,
                                  const std::string& expression, CElementStress& target) const {
    return ForEachTerm(expression, [&](double sign, const std::string& term) {
        std::string symbol;
        const double factor = ParseTerm(term, symbol);
        return AddMemberTerm(source, symbol, target, sign, factor);
    });
}

int CKelControl::CombineJoints() {
    int result = 0;
    for (CKelJoint* j : m_listJoints) {
        for (int k = 0; k < 2; ++k) {
            for (const CStringTable* t : k == 0 ? m_listLongComb : m_listShortComb) {
                CJointDisp* r = j->FindDisp(t->m_strText, k + 1);
                if (r) {
                    r->Clear();
                    r->m_nSupport[0] = r->m_nSupport[1] = r->m_nSupport[2] = 0;
                } else {
                    r = j->m_listCombDisp[k].Emplace();
                    r->SetName(t->m_strText);
                }
                result |= ParseCombination(j->m_listCaseDisp, t->m_strText, *r);
                TrackMaxDisp(*j, *r);
            }
        }
    }
    return result;
}

int CKelControl::CombineMembers() {
    int result = 0;
    for (CKelElement* e : m_listElements) {
        for (int k = 0; k < 2; ++k) {
            for (const CStringTable* t : k == 0 ? m_listLongComb : m_listShortComb) {
                CElementStress* r = e->FindStress(t->m_strText, k + 1);
                if (r) {
                    r->Clear();
                } else {
                    r = e->m_listCombStress[k].Emplace();
                    r->SetName(t->m_strText);
                }
                result |= ParseCombination(e->m_listCaseStress, t->m_strText, *r);
                TrackMaxMoment(*r);
            }
        }
    }
    return result;
}

int CKelControl::CalcCombinations(int messages) {
    // Nothing of an earlier check may stay when this step fails or the checks stop early.
    m_bChecked = 0;
    for (CKelElement* e : m_listElements)
        for (int k = 0; k < 2; ++k)
            for (CElementStress* r : e->m_listCombStress[k]) r->ClearCheck();
    const int joints = CombineJoints();
    const int members = CombineMembers();
    if (joints != 0 || members != 0) return -1;
    CheckMembers(messages);
    return 0;
}
