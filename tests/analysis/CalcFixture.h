// Frames calculated through the whole driver, with the checks their results must pass.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/analysis/AnalysisFixture.h"
#include "tests/common/CheckFixture.h"

namespace kel::test {

class CalcTest : public AnalysisTest {
protected:
    // E 205000 N/mm2 on the round H-400 section: EI = 41000 kNm2, EA = 1.64e6 kN.
    static constexpr double kEI = 41000.0;
    static constexpr double kEA = 1.64e6;

    void SetUp() override {
        AnalysisTest::SetUp();
        Section();
        AddMaterial(m, "SN400", 235.0, 215.0);  // the members' initial material
        m.m_bIgnoreShear = 1;
    }

    CStressName* Case(const std::string& symbol) {
        return m.m_listCases.Emplace(symbol, symbol, 1.0, 1.0, 1.0);
    }
    CKelElement* Bar(int no, int i, int j, int condI = 0, int condJ = 0) {
        CKelElement* e = Member(no, i, j);
        e->SetEndCondition(0, condI);
        e->SetEndCondition(1, condJ);
        return e;
    }
    // Full-length uniform load, downward per horizontal metre.
    void Uniform(int member, const std::string& symbol, double w) {
        CElementLoad* l = m.FindElement(member)->m_listLoads.Emplace();
        l->SetCaseName(symbol);
        l->SetType(0);
        l->SetDirection(2);
        l->SetParam(0, w);
    }
    void Load(int joint, const std::string& symbol, double fx, double fy, double fm = 0.0) {
        CJointLoad* l = m.FindJoint(joint)->m_listLoads.Emplace();
        l->SetCaseName(symbol);
        l->SetValue(0, fx);
        l->SetValue(1, fy);
        l->SetValue(2, fm);
    }
    // Members made nearly inextensible, for closed forms that neglect axial strain.
    void Inextensible() {
        for (CKelElement* e : m.m_listElements) e->SetPhiAn(1e5);
    }

    const CJointDisp& D(int joint, const std::string& symbol, int kind = 0) const {
        const CJointDisp* r = m.FindJoint(joint)->FindDisp(symbol, kind);
        EXPECT_NE(r, nullptr) << "joint " << joint << " " << symbol;
        static const CJointDisp none;
        return r ? *r : none;
    }
    const CElementStress& S(int member, const std::string& symbol, int kind = 0) const {
        const CElementStress* r = m.FindElement(member)->FindStress(symbol, kind);
        EXPECT_NE(r, nullptr) << "member " << member << " " << symbol;
        static const CElementStress none;
        return r ? *r : none;
    }

    // Expected values of one joint or member of one case.
    struct JointWant {
        int no;
        double dx, dy, dm, rx, ry, rm;
    };
    struct MemberWant {
        int no;
        double mi, mj, mc, qi, qj, ni, nj;
    };

    // One compared value; fields of one group share the tolerance scale.
    struct Field {
        double got, want;
        int group;
        const char* name;
    };
    // Each field against the closed form, within rel times the largest expected value of its
    // group (of all groups when a group expects only zeros, 1 when every value is zero).
    static void ExpectFields(const std::vector<std::pair<std::string, std::vector<Field>>>& rows,
                             double rel) {
        double scale[3] = {0.0, 0.0, 0.0};
        for (const auto& row : rows)
            for (const Field& f : row.second) scale[f.group] = std::max(scale[f.group], std::fabs(f.want));
        const double all = std::max({scale[0], scale[1], scale[2], 1.0});
        for (double& s : scale)
            if (s == 0.0) s = all;
        for (const auto& row : rows)
            for (const Field& f : row.second)
                EXPECT_NEAR(f.got, f.want, rel * scale[f.group]) << row.first << " " << f.name;
    }
    // Groups: translations, rotations, reactions.
    void ExpectJoints(const std::string& symbol, const std::vector<JointWant>& want, double rel) {
        std::vector<std::pair<std::string, std::vector<Field>>> rows;
        for (const JointWant& w : want) {
            const CJointDisp& r = D(w.no, symbol);
            rows.push_back({"joint " + std::to_string(w.no) + " (" + symbol + ")",
                            {{r.m_dDisp[0], w.dx, 0, "D-X"},
                             {r.m_dDisp[1], w.dy, 0, "D-Y"},
                             {r.m_dDisp[2], w.dm, 1, "D-M"},
                             {r.m_dReact[0], w.rx, 2, "R-X"},
                             {r.m_dReact[1], w.ry, 2, "R-Y"},
                             {r.m_dReact[2], w.rm, 2, "R-M"}}});
        }
        ExpectFields(rows, rel);
    }
    // Groups: moments, shears, axial forces.
    void ExpectMembers(const std::string& symbol, const std::vector<MemberWant>& want, double rel) {
        std::vector<std::pair<std::string, std::vector<Field>>> rows;
        for (const MemberWant& w : want) {
            const CElementStress& r = S(w.no, symbol);
            rows.push_back({"member " + std::to_string(w.no) + " (" + symbol + ")",
                            {{r.m_dM[0], w.mi, 0, "M-i"},
                             {r.m_dM[1], w.mj, 0, "M-j"},
                             {r.m_dM[2], w.mc, 0, "M-c"},
                             {r.m_dQ[0], w.qi, 1, "Q-i"},
                             {r.m_dQ[1], w.qj, 1, "Q-j"},
                             {r.m_dN[0], w.ni, 2, "N-i"},
                             {r.m_dN[1], w.nj, 2, "N-j"}}});
        }
        ExpectFields(rows, rel);
    }

    // Sum of reactions and loads of a case: forces and the moment about the origin vanish.
    // Member loads: full-length uniform ones, per horizontal metre downward (GY) or across the
    // member (LY).
    void ExpectEquilibrium(const std::string& symbol) {
        double fx = 0.0, fy = 0.0, mz = 0.0, scale = 0.0;
        auto add = [&](double x, double y, double px, double py, double pm) {
            fx += px;
            fy += py;
            mz += pm + x * py - y * px;
            scale = std::max({scale, std::fabs(px), std::fabs(py), std::fabs(pm)});
        };
        for (const CKelJoint* j : m.m_listJoints) {
            const double x = j->m_dCoord[0] / 1000.0, y = j->m_dCoord[1] / 1000.0;
            if (const CJointDisp* r = j->FindDisp(symbol, 0))
                add(x, y, r->m_dReact[0], r->m_dReact[1], r->m_dReact[2]);
            for (const CJointLoad* l : j->m_listLoads)
                if (l->m_strCase == symbol) add(x, y, l->m_dLoad[0], l->m_dLoad[1], l->m_dLoad[2]);
        }
        for (const CKelElement* e : m.m_listElements) {
            if (m.m_bTensionOnly && e->FindStress(symbol, 0) && e->FindStress(symbol, 0)->m_bExcluded)
                continue;
            const CKelJoint* a = m.FindJoint(e->m_nJointNo[0]);
            const CKelJoint* b = m.FindJoint(e->m_nJointNo[1]);
            for (const CElementLoad* l : e->m_listLoads) {
                if (l->m_strCase != symbol) continue;
                const double dx = (b->m_dCoord[0] - a->m_dCoord[0]) / 1000.0;
                const double dy = (b->m_dCoord[1] - a->m_dCoord[1]) / 1000.0;
                const double x = (a->m_dCoord[0] + b->m_dCoord[0]) / 2000.0;
                const double y = (a->m_dCoord[1] + b->m_dCoord[1]) / 2000.0;
                const double p = l->m_dP[0];
                if (l->m_nShape == 0 && l->m_nDirection == 2)
                    add(x, y, 0.0, -p * std::fabs(dx), 0.0);
                else if (l->m_nShape == 0 && l->m_nDirection == 0)
                    add(x, y, p * dy, -p * dx, 0.0);  // a quarter turn clockwise from i to j
                else
                    ADD_FAILURE() << "load not summed here";
            }
        }
        const double tol = 1e-9 * std::max(scale, 1.0);
        EXPECT_NEAR(fx, 0.0, tol) << symbol << " X";
        EXPECT_NEAR(fy, 0.0, tol) << symbol << " Y";
        EXPECT_NEAR(mz, 0.0, tol * 100.0) << symbol << " moment";
    }
    void ExpectEquilibriumOfEveryCase() {
        for (const CStressName* c : m.m_listCases) ExpectEquilibrium(c->m_strSymbol);
    }

    std::vector<std::string> MessagesStartingWith(const std::string& head) const {
        std::vector<std::string> out;
        for (const std::string& s : m.m_arrMessages)
            if (s.compare(0, head.size(), head) == 0) out.push_back(s);
        return out;
    }
};

}  // namespace kel::test
