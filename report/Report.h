// The text report: the program-wide line buffer, the unit state of the last report and the
// helpers that the report and the drawing's value labels share. The report itself is
// CKelControl::MakeReport (model/KelControl.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/ReportOptions.h"

class CObject;

// One element per report line, CP932, without line terminator.
extern std::vector<std::string> g_arrReportLines;
// Bytes of the longest line added since the last clear.
extern int g_nReportWidth;

// Unit system of the last report (1 SI, 0 gravitational) and its unit labels.
extern int g_nReportUnitSystem;
extern std::string g_strUnitForce;
extern std::string g_strUnitStress;
extern std::string g_strUnitDisp;
extern std::string g_strUnitOutForce;
extern std::string g_strUnitMomentLength;

// A joint or member of the sorted report tables.
struct ReportEntry {
    int m_nNo;
    CObject* m_pObject;  // CKelJoint in the joint table, CKelElement in the member table
};
// Filled while a report is built; the counts stay readable afterwards.
extern std::vector<ReportEntry> g_pReportJoints;
extern int g_nReportJointCount;
extern std::vector<ReportEntry> g_pReportMembers;
extern int g_nReportMemberCount;

void ClearReportLines();
void AddReportLine(const std::string& line);
void AddReportLine(std::string&& line);

// A force-unit value from the input to the print unit system; unchanged unless printing.
// factor: 1.0 forces, moments, loads, springs; 10.0 stresses; 0.01 Young's and shear moduli.
double ConvertForceUnit(double value, double factor);

// Ascending by number; equal numbers keep their order.
void SortByNumber(ReportEntry* table, int count);

std::string GetMemberKindName(int kind);
// "1/n" with '*' when d2 governs; "1/--- " for a zero or huge ratio.
std::string FormatDeflectionRatio(double length, double d1, double d2);
void FormatWidthThickRank(int rank, std::string* text);
std::string FormatSectionShapeCode(std::uint8_t shape);
std::string FormatFbRuleCode(std::uint8_t shape, std::uint8_t rule);
