// Members, member loads and member results.
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/core/OwnedList.h"

class CKelJoint;
class CKelElement;
class CKelControl;

// One load on one member for one load case, with its derived end terms.
class CElementLoad : public CObject {
    KEL_DECLARE_SERIAL(CElementLoad)
public:
    CElementLoad() = default;
    CElementLoad(const CElementLoad&) = default;
    CElementLoad& operator=(const CElementLoad&) = delete;
    void Serialize(CArchive& ar) override;

    std::string GetCaseName() const { return m_strCase; }
    void SetCaseName(const std::string& s) { m_strCase = s; }
    int GetType() const { return m_nShape; }
    void SetType(int n) { m_nShape = n; }
    int GetDirection() const { return m_nDirection; }
    void SetDirection(int n) { m_nDirection = n; }
    double GetParam(int i) const { return m_dP[i]; }
    int SetParam(int i, double v) { m_dP[i] = v; return i; }
    // 0 Ci, 1 Cj, 2 M0.
    double GetMoment(int i) const { return i == 0 ? m_dCi : i == 1 ? m_dCj : m_dM0; }
    double GetShear(int i) const { return i == 0 ? m_dQi : m_dQj; }
    double GetAxial(int i) const { return i == 0 ? m_dNi : m_dNj; }

    // End terms on a member of length L (m) with direction sine s and cosine c: 0, or -1 when
    // the load cannot be evaluated (the terms keep their values, the deflection term is 0).
    int CalcEndForces(double L, double s, double c);
    // Pieces of the shapes; C = (Ci, M0, Cj), Q = (Qi, Qj), N = (Ni, Nj) accumulate, the
    // deflection term goes to m_dDefl. Lp is a length along the loaded projection, l the true one.
    void AddUniform(double p, double Lp, double C[3], double Q[2], double N[2]);
    void AddPointLoad(double l, double a, double P, double C[3], double Q[2]);
    void AddThreePointLoads(double P1, double a1, double P2, double a2, double P3, double a3,
                            double Lp, double C[3], double Q[2], double N[2]);
    void AddPartialUniform(double q, double a, double b, double l, double C[3], double Q[2],
                           double N[2]);
    void AddPartialTriangle(double q, double a, double b, double l, double C[3], double Q[2],
                            double N[2], int mirrored);
    void AddPartialTrapezoid(double qA, double qB, double a, double b, double Lp, double C[3],
                             double Q[2], double N[2]);

    std::string m_strCase;
    std::string m_strComment;
    int m_nShape = 0;
    int m_nDirection = 0;
    double m_dP[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    double m_dCi = 0.0;
    double m_dCj = 0.0;
    double m_dM0 = 0.0;
    double m_dQi = 0.0;
    double m_dQj = 0.0;
    double m_dNi = 0.0;
    double m_dNj = 0.0;
    double m_dDefl = 0.0;
    // Direction of the current CalcEndForces call, read by the shape pieces.
    double m_dCalcSin = 0.0;
    double m_dCalcCos = 0.0;
};

// Result of one member for one load case or combination, and its check values.
class CElementStress : public CObject {
    KEL_DECLARE_SERIAL(CElementStress)
public:
    CElementStress();
    // Keeps forces and user input, drops design forces and check values.
    CElementStress(const CElementStress& o);
    CElementStress& operator=(const CElementStress&) = delete;
    void Serialize(CArchive& ar) override;

    void Clear();
    void ClearCheck();
    void SetName(const std::string& s) { m_strName = s; }
    std::string GetCaseName() const { return m_strName; }
    double GetMoment(int i) const { return m_dM[i]; }
    int SetMoment(int i, double v) { m_dM[i] = v; return i; }
    double GetShear(int i) const { return m_dQ[i]; }
    int SetShear(int i, double v) { m_dQ[i] = v; return i; }
    double GetAxial(int i) const { return m_dN[i]; }
    int SetAxial(int i, double v) { m_dN[i] = v; return i; }

    std::string m_strName;
    double m_dM[3];
    double m_dQ[2];
    double m_dN[2];
    int m_bExcluded = 0;
    int m_bDirectC = 0;
    double m_dC[3] = {1.0, 1.0, 1.0};
    double m_dIncrease[3] = {1.0, 1.0, 1.0};
    double m_dDefl;
    double m_dMidDefl;
    double m_dDesign[7];
    double m_dFb[3];
    double m_dBendRatio[3];
    double m_dShearRatio[2];
    double m_dAxialRatio[2];
    double m_dCombRatio[3];
    double m_dEquivRatio[2];
    double m_dMaxRatio[3];
};

class CKelElement : public CObject {
    KEL_DECLARE_SERIAL(CKelElement)
public:
    // Takes E, G, section type, section and material from the program-wide values now.
    CKelElement();
    CKelElement(const CKelElement&) = delete;
    CKelElement& operator=(const CKelElement&) = delete;
    ~CKelElement() override;
    void Serialize(CArchive& ar) override;

    int GetJointNumber(int end) const { return m_nJointNo[end]; }
    int SetJointNumber(int end, int n) { m_nJointNo[end] = n; return end; }
    CKelJoint* GetJoint(int end) const { return m_pJoint[end]; }
    int SetJoint(int end, CKelJoint* j) { m_pJoint[end] = j; return end; }
    int GetEndCondition(int end) const { return m_nEndCond[end]; }
    int SetEndCondition(int end, int c) { m_nEndCond[end] = c; return end; }
    double GetRigidZone(int end) const { return m_dRigidZone[end]; }
    int SetRigidZone(int end, double v) { m_dRigidZone[end] = v; return end; }
    double GetEndSpring(int end) const { return m_dEndSpring[end]; }
    int SetEndSpring(int end, double v) { m_dEndSpring[end] = v; return end; }

    void SetNumber(int n) { m_nNo = n; }
    double GetPhiIx() const { return m_dPhiI; }
    void SetPhiIx(double v) { m_dPhiI = v; }
    double GetPhiAn() const { return m_dPhiA; }
    void SetPhiAn(double v) { m_dPhiA = v; }
    double GetPhiAs() const { return m_dPhiAs; }
    void SetPhiAs(double v) { m_dPhiAs = v; }
    double GetYoungModulus() const { return m_dE; }
    void SetYoungModulus(double v) { m_dE = v; }
    double GetShearModulus() const { return m_dG; }
    void SetShearModulus(double v) { m_dG = v; }
    double GetLength() const { return m_dLength; }
    // Length (m) and direction from the joint pointers; -1 without both joints or at zero length.
    int CalcLength();
    double GetCos() const { return m_dCos; }
    double GetSin() const { return m_dSin; }

    // Stiffness m_dStiff and the global 6x6 matrix K (row-major) of the member; sums the
    // member-load terms of the case (of every case for an empty name) into its case records.
    // position: the member's place in the model's list, for the run's record tables.
    int CalcStiffness(CKelControl& model, const std::string& caseName, double K[36], int position = -1);
    // Load terms of one case with the end releases; k holds the coefficients before release.
    void SumLoadTerms(CKelControl& model, const std::string& caseName, const double k[7],
                      double di, double dj, int release, int position = -1);
    // From m_dStiff: T'kT in global axes, or k*T (local forces from global displacements).
    int MakeGlobalMatrix(double K[36], int localOnly) const;
    // Equivalent joint loads of the case in local axes (minus the record's load terms) and the
    // direction; 1 when the member has no record of the case.
    int GetLoadVector(const std::string& caseName, double f[6], double& c, double& s) const;
    // The same from the member's record of the case.
    static void LoadVectorOf(const CElementStress& r, double f[6]);
    // Adds the local end force f (N, Q, M) of one end, turned to global axes, to the reactions
    // that the end joint's fixed DOFs book in the case.
    void AddReactions(CKelControl& model, const std::string& caseName, int end,
                      const double f[3]) const;
    // result = A (rows x inner) * B (inner x cols); -1 above 500 entries. result may be A or B.
    static int MatMul(int rows, int inner, int cols, const double* A, const double* B,
                      double* result);
    int IsSelected() const { return m_bSelected; }
    void SetSelected(int b) { m_bSelected = b; }

    kel::OwnedList<CElementLoad>& GetLoadList() { return m_listLoads; }
    kel::OwnedList<CElementStress>& GetCaseStressList() { return m_listCaseStress; }
    kel::OwnedList<CElementStress>& GetCombStressList(int k) { return m_listCombStress[k]; }

    // kind 0 per-case records, 1 long-term, any other short-term combination records.
    CElementStress* FindStress(const std::string& name, int kind) const;

    void DeleteLoads();
    void DeleteCaseStresses();
    void DeleteCombStresses();
    void ClearCaseStresses();

    int m_nNo = 0;
    std::string m_strSection[3];
    int m_nJointNo[2] = {0, 0};
    int m_nEndCond[2] = {0, 0};
    double m_dRigidZone[2] = {0.0, 0.0};
    double m_dEndSpring[2] = {0.0, 0.0};
    double m_dPhiI = 1.0;
    double m_dPhiA = 1.0;
    double m_dPhiAs = 1.0;
    double m_dLength = 0.0;
    double m_dE;
    double m_dG;
    double m_dCos = 0.0;
    double m_dSin = 0.0;
    CKelJoint* m_pJoint[2] = {nullptr, nullptr};
    kel::OwnedList<CElementLoad> m_listLoads;
    kel::OwnedList<CElementStress> m_listCaseStress;
    kel::OwnedList<CElementStress> m_listCombStress[2];
    int m_bSelected = 0;
    double m_dStiff[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int m_nKind = 0;
    int m_nSectionType;
    int m_bCentreBrace = 0;
    std::string m_strMaterial[3];
    double m_dLb[2] = {0.0, 0.0};
    double m_dLb1 = 0.0;
    double m_dLb2 = 0.0;
    double m_dLkFactor[2] = {1.0, 1.0};
    double m_dScallop[3] = {0.0, 0.0, 0.0};
    int m_bWeb[3] = {1, 1, 1};
    int m_nWidthThickRank[3] = {0, 0, 0};
    double m_dZ[3] = {0.0, 0.0, 0.0};
    double m_dAs[3] = {0.0, 0.0, 0.0};
    double m_dAn[3] = {0.0, 0.0, 0.0};
    double m_dFt[3] = {0.0, 0.0, 0.0};
    double m_dFc[3] = {0.0, 0.0, 0.0};
    double m_dFs[3] = {0.0, 0.0, 0.0};
    unsigned char m_bExcluded = 0;
};
