// Small frames for the analysis tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "tests/common/GridFrame.h"

namespace kel::test {

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }

    CKelJoint* Joint(int no, double x, double y, int sx = 0, int sy = 0, int sm = 0) {
        return AddJoint(m, no, x, y, sx, sy, sm);
    }
    CKelElement* Member(int no, int i, int j, const std::string& section = "H-400") {
        return AddMember(m, no, i, j, 0, 0, section);
    }
    // H-400x200x8x13 with round properties: shear area 40 x 0.8 / 1.5 cm2.
    CSteel* Section(const std::string& name = "H-400") {
        return AddHSection(m, name, 400, 200, 8, 13, 80.0, 20000.0, 1700.0);
    }
    // Number and lay out the profile as a calculation would.
    int Number(const std::string& caseName = "") {
        if (m.NumberJoints() != 0) return -1;
        m.AllocDofTables();
        m.AllocVector();
        m.ResetDofCodes();
        return m.NumberAndProfile(caseName);
    }
    // Numbering, assembly and factorisation of the whole frame; -1 on the first failure.
    int AssembleAndFactorize(const std::string& caseName = "") {
        if (Number(caseName) != 0 || m.AllocMatrix() != 0 || m.AssembleAll(caseName) != 0)
            return -1;
        m.AddJointSprings(caseName);
        m.Factorize();
        return 0;
    }
    // Displacements for a load vector given per (joint number, DOF).
    struct Load {
        int joint, dof;
        double value;
    };
    std::vector<double> SolveFor(const std::vector<Load>& loads) {
        m.ClearVector();
        for (const Load& l : loads)
            m.m_pVector[m.m_pDofCode[3 * m.JointIndexOf(l.joint) + l.dof]] += l.value;
        m.ForwardAndScale();
        m.BackSubstitute();
        return m.m_pVector;
    }
    double Displacement(int joint, int dof) const {
        const int e = m.m_pDofCode[3 * m.JointIndexOf(joint) + dof];
        return e < 0 ? 0.0 : m.m_pVector[e];
    }
    std::vector<int> Codes() const {
        return std::vector<int>(m.m_pDofCode.begin(), m.m_pDofCode.begin() + 3 * m.m_nJointCount);
    }

    CKelControl m;
};

}  // namespace kel::test
