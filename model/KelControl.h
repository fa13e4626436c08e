// The structural model of the open document and its basic conditions.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "model/KelElement.h"
#include "model/KelJoint.h"
#include "model/LoadCase.h"
#include "model/RecordSlots.h"
#include "model/Steel.h"
#include "platform/core/Archive.h"
#include "platform/core/Object.h"
#include "platform/core/OwnedList.h"

struct CReportOptions;

// The archive classes of the model, for creation by name.
const CClassRegistry& ModelClassRegistry();

namespace kel {
struct ProgramValues;
}

class CKelControl : public CObject {
    KEL_DECLARE_SERIAL(CKelControl)
public:
    CKelControl();
    CKelControl(const CKelControl&) = delete;
    CKelControl& operator=(const CKelControl&) = delete;
    ~CKelControl() override;

    // The document body. Reading empties the lists first: documents are read into a fresh
    // model by ReadDocumentFile.
    void Serialize(CArchive& ar) override;
    // The same, with the program-wide values it carries taken from or read into `values`.
    void SerializeBody(CArchive& ar, kel::ProgramValues& values);
    // The defaults subset: settings, program-wide values, cases and combinations (appended).
    void SerializeDefaults(CArchive& ar, kel::ProgramValues& values);
    // Exchanges everything a document saves with another model; the program folder and the
    // analysis work tables stay.
    void SwapSavedState(CKelControl& other);

    // Emptying (lists and the message log only; no scalar field changes).
    void DeleteLoadCases();
    void DeleteCombinations();
    void DeleteJoints();
    void DeleteElements();
    void DeleteSubLines();
    void DeleteMaterials();
    void DeleteSections();
    void DeleteAll();

    // Appends the standard cases and combinations; a null list stands for the model's own.
    void SetDefaultLoadCases(kel::OwnedList<CStressName>* cases,
                             kel::OwnedList<CStringTable>* longComb,
                             kel::OwnedList<CStringTable>* shortComb, int heavySnow);

    void EnsureDefaultSection();
    void EnsureDefaultMaterial();

    // Lookups: first match in list order, names compared as bytes.
    CKelJoint* FindJoint(int number) const;
    CKelElement* FindElement(int number) const;
    CSteel* FindSection(const std::string& name, int* position) const;
    CSteelRaw* FindMaterial(const std::string& name) const;
    int GetCaseIndex(const std::string& symbol) const;
    std::string GetCaseSymbol(int index) const;
    // kind 0 load case, 1 long-term, any other short-term combination.
    std::string GetCaseName(int index, int kind) const;
    int IsCaseOrCombination(int kind, const std::string& name) const;

    void LinkElementsToJoints();
    void PurgeOrphanResults();

    void SetCaseCount(int n) { m_nCaseCount = n; }
    void SetLoadFlags(int n) { m_nLoadFlags = n; }
    void SetCalcStatus(int n) { m_nCalcStatus = n; }
    int GetCalcStatus() const { return m_nCalcStatus; }
    void SetCalcStartTime() { m_timeCalcStart = std::time(nullptr); }
    void SetCalcEndTime() { m_timeCalcEnd = std::time(nullptr); }
    int GetRigidZoneMode() const { return m_nRigidZoneMode; }
    int GetIgnoreShear() const { return m_bIgnoreShear; }
    void SetIgnoreShear(int b) { m_bIgnoreShear = b; }
    double GetAbnormalDisp() const { return m_dAbnormalDisp; }
    void SetAbnormalDisp(double d) { m_dAbnormalDisp = d; }
    double GetMaxMoment() const { return m_dMaxMoment; }

    // Analysis work tables: joint index, equation numbering and the skyline profile.
    int NumberJoints();
    // Position in the joint list of joint number no, -1 for none; O(1) after NumberJoints.
    int JointIndexOf(int no) const;
    // The joint of a number: through the index once NumberJoints has run, else by search.
    CKelJoint* JointOfNumber(int no) const;
    void AllocDofTables();
    void AllocVector();
    void ResetDofCodes();
    int NumberAndProfile(const std::string& caseName);
    void SetDofCodes(const std::string& caseName);
    int NumberEquations();
    void AddMemberProfile(int noI, int noJ);
    // Codes of the six DOFs (x, y, rotation of joint noI, then of noJ); -1 when a joint number
    // has no position.
    int MemberCodes(int noI, int noJ, int e[6]) const;
    void MakeDiagAddresses();
    int AllocMatrix();
    void ClearVector();
    // Members excluded by the tension-only iteration take no part.
    bool TakesPart(const CKelElement& e) const { return !(m_bTensionOnly && e.m_bExcluded); }
    // Frees the analysis work tables, their storage given back.
    void FreeWork();
    // The per-case records of every joint and member by load-case slot, for the run.
    void BuildCaseRecordSlots();
    // The record of the case that FindDisp / FindStress give; position is the object's place
    // in its list, through which the run's tables find it without a search.
    CJointDisp* CaseDisp(const CKelJoint& j, int position, const std::string& caseName) const;
    CElementStress* CaseStress(const CKelElement& e, int position, const std::string& caseName) const;

    // Skyline LDL' solver on m_pMatrix and m_pVector.
    void Factorize();
    void ForwardAndScale();
    void BackSubstitute();
    // Matrix and vector are there for the current numbering.
    bool SolveTablesFit() const;
    bool MatrixFits() const;
    // The two solution steps on count vectors at once, entry e of vector j at v[e * count + j]
    // (m_nLastEq + 1 entries each); every vector comes out as it would alone.
    void ForwardAndScaleMany(double* v, int count);
    void BackSubstituteMany(double* v, int count);

    // Assembly of the member stiffness and the joint springs into m_pMatrix.
    int AssembleMember(int noI, int noJ, const double K[36]);
    int AssembleAll(const std::string& caseName);
    void AddJointSprings(const std::string& caseName);

    // The calculation (analysis/): validation, every used load case solved, the per-case
    // results, then the combinations and the checks. 0, or -1 with the reason in the log.
    int Calculate();
    int CalculateTensionOnly();
    int Validate(int& perCaseSupports);
    int UpdateLoadCaseUse();
    int EnsureCaseRecords(int& perCaseSupports);
    void PurgeSections();
    void ClearAllResults();
    void ClearCaseResults(const std::string& caseName);
    void ClearExclusions();

    // Load vector and per-case results of one load case on the current numbering.
    void AddJointLoads(const std::string& caseName);
    void AddMemberLoadVector(int noI, int noJ, const double f[6], double c, double s);
    void AddMemberLoads(const std::string& caseName);
    // Local end forces from the displacements; -1 when a joint number has no position.
    int MemberEndForces(CKelElement& e, double f[6], const std::string& caseName);
    // The case record that books the reactions of DOF dof of the joint at list position
    // position: its own when the DOF is fixed, the fixed master's at the end of a dependency
    // chain, else none.
    CJointDisp* ReactionRecord(int position, int dof, const std::string& caseName) const;
    void StoreMemberResults(const std::string& caseName);
    void StoreJointResults(const std::string& caseName);
    void TrackMaxMoment(const CElementStress& r) { RaiseMaxMoment(m_dMaxMoment, r); }
    void TrackMaxDisp(const CKelJoint& j, const CJointDisp& r) { RaiseMaxDisp(m_dMaxDisp, j, r); }
    // The same on a maximum of the caller's.
    static void RaiseMaxMoment(double& max, const CElementStress& r);
    static void RaiseMaxDisp(double& max, const CKelJoint& j, const CJointDisp& r);
    // Factorize, warning once when a pivot vanishes on a DOF with stiffness of its own.
    void FactorizeAndCheck();
    // The same warning when the load vector loads a DOF without any stiffness.
    void CheckLoadedLooseEquations();

    // Load combinations (analysis/): 0, or -1 when a term names no load case.
    int CalcCombinations(int messages);
    int CombineJoints();
    // Also clears the checks of every combination record: they were of the values before.
    int CombineMembers();
    int ParseCombination(const kel::OwnedList<CJointDisp>& source, const std::string& expression,
                         CJointDisp& target) const;
    int ParseCombination(const kel::OwnedList<CElementStress>& source,
                         const std::string& expression, CElementStress& target) const;
    double ParseTerm(const std::string& term, std::string& symbol) const;
    // 1.0 when the token holds a letter (every non-ASCII byte counts as one), else 0.0.
    static double IsSymbolToken(const std::string& token);
    int FindCaseFactors(const std::string& symbol, double& fM, double& fQ, double& fN) const;
    int AddJointTerm(const kel::OwnedList<CJointDisp>& source, const std::string& symbol,
                     CJointDisp& target, double sign, double factor) const;
    int AddMemberTerm(const kel::OwnedList<CElementStress>& source, const std::string& symbol,
                      CElementStress& target, double sign, double factor) const;

    // The text report (report/): fills the report line buffer; -1 without joints or members.
    int MakeReport(const CReportOptions& options) const;
    int SortReportObjects() const;
    void FreeReportObjects() const;
    // Usage flag of load case i; a case beyond the last load scan counts as unused.
    bool IsCaseUsed(int index) const;
    // kind 0 load cases, 1 long-term, any other short-term combinations.
    int GetResultSetCount(int kind) const;
    std::string GetResultSetHeading(int kind, int index, std::string* name) const;
    std::string GetForceFormat(double* forceScale, double* momentScale, int bSigned) const;
    std::string GetDispFormat(double* lengthScale, int bSigned) const;
    void ConvertLoadParams(const CElementLoad* load, double out[6]) const;
    void ReportJoints() const;
    void ReportJointLoads() const;
    void ReportSectionsAndMembers() const;
    void ReportMemberLoads() const;
    void ReportJointResults(const CReportOptions& options) const;
    void ReportDisplacements(int kind) const;
    void ReportReactions(int kind) const;
    void ReportMemberResults(const CReportOptions& options) const;
    void ReportMemberForces(int kind) const;
    void ReportChecks(const CReportOptions& options) const;
    void ReportSectionCheck(int kind) const;
    void ReportDeflections(int kind) const;
    void ReportStressIncrease() const;
    void ReportBucklingLengths() const;

    // Member design check and deflections (analysis/). sections: the member's three sections.
    void CalcAllowables(CKelElement& e, CSteel* const sections[3]) const;
    void CheckMembers(int messages);
    // term 1 long-term, 2 short-term; -1 when a zero property stops the member's check.
    int CheckRecord(CKelElement& e, CSteel* const sections[3], CElementStress& r, int term);
    // The same with the member's three materials looked up already.
    int CheckRecord(CKelElement& e, CSteel* const sections[3], const CSteelRaw* const materials[3],
                    CElementStress& r, int term, std::vector<std::string>& messages) const;
    // One member's check and its deflection limits, the lines into messages; whether the
    // member was rated. Only the member is written: members are checked on several threads.
    bool CheckMember(CKelElement& e, std::vector<std::string>& messages) const;
    void CheckMemberDeflections(const CKelElement& e, std::vector<std::string>& messages) const;
    // Turns the check messages on.
    void CalcMemberDeflections();
    // listKind as for CKelElement::FindStress; -1 when E·I is zero.
    int CalcMemberDeflection(CKelElement& e, CSteel* const sections[3], CElementStress& r,
                             int listKind);
    void CheckDeflection(const CKelElement& e, const CElementStress& r);
    void CheckDeflection(const CKelElement& e, const CElementStress& r,
                         std::vector<std::string>& messages) const;

    std::string m_strBuildingName;
    std::string m_strFrameName;
    std::string m_strDate;
    std::string m_strComment;
    CSize m_sizeOrigin{2000, 2000};
    CSize m_sizeArea{29700, 21000};
    int m_nScale = 100;
    double m_dGridPitch = 1000.0;
    double m_dMomentSize = 1000.0;
    double m_dDispSize = 1000.0;
    int m_nNextJointNo = 1;
    int m_nNextElementNo = 1;
    std::int64_t m_timeCalcStart = 0;
    std::int64_t m_timeCalcEnd = 0;
    int m_nCaseCount = 0;
    int m_nLoadFlags = 0;
    int m_nRigidZoneMode = 1;
    int m_bIgnoreShear = 0;
    int m_bTensionOnly = 0;
    int m_nCalcStatus = 0;
    double m_dMaxDisp = 0.0;
    double m_dMaxMoment = 0.0;
    double m_dAbnormalDisp = 1000.0;
    double m_dDeflFactorSteel = 1.0;
    double m_dDeflFactorRC = 8.0;
    int m_nPrintUnit = 1;
    int m_nDispFormat = 0;
    int m_nDispDecimals = 4;
    int m_nDispUnit = 0;
    int m_nStressFormat = 1;
    int m_nStressDecimals = 2;
    int m_nForceUnit = 0;
    int m_nMomentUnit = 0;
    kel::OwnedList<CStressName> m_listCases;
    kel::OwnedList<CStringTable> m_listLongComb;
    kel::OwnedList<CStringTable> m_listShortComb;
    kel::OwnedList<CSubLine> m_listSubLines;
    kel::OwnedList<CKelJoint> m_listJoints;
    kel::OwnedList<CKelElement> m_listElements;
    kel::OwnedList<CSteelRaw> m_listMaterials;
    kel::OwnedList<CSteel> m_listSections;
    std::string m_strTableFile[9];
    std::vector<std::string> m_arrMessages;
    std::string m_strProgramDir;  // ends with a separator

    // Working state of the analysis and the checks; never saved.
    unsigned char m_bChecked = 0;
    unsigned char m_bNewExclusion = 0;
    std::vector<int> m_pJointIndex;
    std::vector<int> m_pDofCode;
    std::vector<std::int64_t> m_pDiag;
    std::vector<double> m_pVector;
    std::vector<double> m_pMatrix;
    int m_nLastEq = 0;
    std::int64_t m_nMatrixSize = 0;
    int m_nMaxJointNo = 0;
    int m_nJointCount = 0;
    std::vector<unsigned char> m_pCaseUsed;
    kel::RecordSlots<CJointDisp> m_caseDisps;
    kel::RecordSlots<CElementStress> m_caseStresses;
    // Equations of the last factorisation without any stiffness, and whether it was warned of.
    std::vector<int> m_arrLooseEquations;
    unsigned char m_bUnstableWarned = 0;
};
