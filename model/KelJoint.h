// Joints, joint loads and joint results.
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/core/OwnedList.h"

// Loads on one joint for one load case.
class CJointLoad : public CObject {
    KEL_DECLARE_SERIAL(CJointLoad)
public:
    CJointLoad() = default;
    CJointLoad(const CJointLoad& o) = default;
    CJointLoad& operator=(const CJointLoad&) = delete;
    void Serialize(CArchive& ar) override;

    std::string GetCaseName() const { return m_strCase; }
    void SetCaseName(const std::string& s) { m_strCase = s; }
    double GetValue(int i) const { return m_dLoad[i]; }
    int SetValue(int i, double v) { m_dLoad[i] = v; return i; }

    std::string m_strCase;
    std::string m_strComment;
    double m_dLoad[3] = {0.0, 0.0, 0.0};  // Wx, Wy, Wm
};

// Result of one joint for one load case or combination.
class CJointDisp : public CObject {
    KEL_DECLARE_SERIAL(CJointDisp)
public:
    CJointDisp() { Clear(); }
    CJointDisp(const CJointDisp&) = delete;
    CJointDisp& operator=(const CJointDisp&) = delete;
    void Serialize(CArchive& ar) override;

    // Results to zero; name, supports and springs stay.
    void Clear();
    void SetName(const std::string& s) { m_strName = s; }
    std::string GetCaseName() const { return m_strName; }

    std::string m_strName;
    double m_dDisp[3];
    double m_dReact[3];
    int m_nSupport[3] = {0, 0, 0};
    double m_dSpring[3] = {0.0, 0.0, 0.0};
};

class CKelJoint : public CObject {
    KEL_DECLARE_SERIAL(CKelJoint)
public:
    CKelJoint() = default;
    CKelJoint(const CKelJoint&) = delete;
    CKelJoint& operator=(const CKelJoint&) = delete;
    ~CKelJoint() override;
    void Serialize(CArchive& ar) override;

    void SetNumber(int n) { m_nNo = n; }
    double GetCoord(int axis) const { return m_dCoord[axis]; }
    int SetCoord(int axis, double v) { m_dCoord[axis] = v; return axis; }
    int IsSelected() const { return m_bSelected; }
    void SetSelected(int b) { m_bSelected = b; }

    // Support state and spring of a degree of freedom: the case record's when the supports
    // differ per load case and a record is given, else the joint's own.
    int GetSupport(int dof, const CJointDisp* caseRecord) const;
    double GetSpring(int dof, const CJointDisp* caseRecord) const;

    // f = the joint's loads of the case, and minus f the reaction of each DOF fixed in the case;
    // -1 (f untouched) when the joint has no loads at all.
    int SumJointLoads(const std::string& caseName, double f[3]);

    // kind 0 per-case records, 1 long-term, any other short-term combination records.
    CJointDisp* FindDisp(const std::string& name, int kind) const;

    kel::OwnedList<CJointLoad>& GetLoadList() { return m_listLoads; }
    kel::OwnedList<CJointDisp>& GetCaseDispList() { return m_listCaseDisp; }
    kel::OwnedList<CJointDisp>& GetCombDispList(int k) { return m_listCombDisp[k]; }

    void DeleteLoads();
    void DeleteCaseDisps();
    void DeleteCombDisps();
    void ClearCaseDisps();

    int m_nNo = 0;
    int m_nSupport[3] = {0, 0, 0};
    int m_bCaseSupport = 0;
    double m_dCoord[2] = {0.0, 0.0};
    double m_dSpring[3] = {0.0, 0.0, 0.0};
    kel::OwnedList<CJointLoad> m_listLoads;
    kel::OwnedList<CJointDisp> m_listCaseDisp;
    kel::OwnedList<CJointDisp> m_listCombDisp[2];
    int m_bSelected = 0;
};
