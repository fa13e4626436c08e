// Line building shared by the report's sections (internal to report/).
#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"
#include "platform/core/LineFormat.h"
#include "report/Report.h"

namespace kel::report {

// printf on a CP932 format with CP932 arguments: widths count CP932 bytes. Only numbers and
// C strings may follow, so a std::string can never slip into the variadic list.
template <class... A>
std::string Fmt(const std::string& format, A... args) {
    static_assert(sizeof...(A) > 0, "a line without arguments needs no formatting");
    return kel::LineFormat(format)(args...);
}

// A line of a format used once per report.
template <class... A>
void AddLine(const std::string& format, A... args) {
    static_assert(sizeof...(A) > 0, "a line without arguments needs no formatting");
    AddReportLine(kel::LineFormat(format), args...);
}

// A row: its format parsed once for the whole table.
template <class... A>
void AddLine(const kel::LineFormat& format, A... args) {
    AddReportLine(format, args...);
}

// A format parsed once per use site, for the rows written many times.
#define KEL_FORMAT(lit)                                    \
    ([]() -> const ::kel::LineFormat& {                    \
        static const ::kel::LineFormat kFormat(lit);       \
        return kFormat;                                    \
    }())

// Fixed lines written in the source as UTF-8, converted once; declare them static.
class FixedLines {
public:
    FixedLines(std::initializer_list<const char*> utf8) {
        for (const char* s : utf8) m_lines.push_back(kel::LiteralToCp932(s));
    }
    void Add() const {
        for (const std::string& s : m_lines) AddReportLine(s);
    }

private:
    std::vector<std::string> m_lines;
};

// A format repeated n times, for rows of values that share one number format.
inline std::string Repeat(const std::string& format, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += format;
    return s;
}

}  // namespace kel::report

namespace kel::report {

// Entries of the sorted report tables.
inline const CKelJoint* ReportJoint(int i) {
    return static_cast<const CKelJoint*>(g_pReportJoints[static_cast<std::size_t>(i)].m_pObject);
}
inline const CKelElement* ReportMember(int i) {
    return static_cast<const CKelElement*>(g_pReportMembers[static_cast<std::size_t>(i)].m_pObject);
}

// The record of sorted joint or member i in set s of a kind (0 load cases, 1 long-term,
// 2 short-term), as FindDisp or FindStress with the set's name gives it; null for none.
const CJointDisp* ReportJointRecord(int kind, int i, int s);
const CElementStress* ReportMemberRecord(int kind, int i, int s);

// Every result set of a kind that has results (load cases only when in use): its heading
// line, then fn(name, s) for its rows, s the set's index in its list.
template <class Fn>
void ForEachResultSet(const CKelControl& model, int kind, Fn fn) {
    const int n = model.GetResultSetCount(kind);
    for (int s = 0; s < n; ++s) {
        if (kind == 0 && !model.IsCaseUsed(s)) continue;
        std::string name;
        AddReportLine(model.GetResultSetHeading(kind, s, &name));
        fn(name, s);
    }
}

// ConvertForceUnit against a given print unit system (the model being reported).
double ConvertForPrint(double value, double factor, int printUnit);

}  // namespace kel::report
