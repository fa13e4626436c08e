// The text report: the program-wide line buffer, the unit state of the last report and the
// helpers that the report and the drawing's value labels share. The report itself is
// CKelControl::MakeReport (model/KelControl.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LineFormat.h"
#include "report/ReportOptions.h"

class CObject;

namespace kel {

// The lines of a report in one buffer: line i runs from the end of line i - 1 to m_ends[i].
// Lines read as string views, valid until the buffer next changes.
class ReportLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const ReportLines* lines, std::size_t i) : m_lines(lines), m_i(i) {}
        std::string_view operator*() const { return (*m_lines)[m_i]; }
        std::string_view operator[](difference_type n) const { return (*m_lines)[m_i + n]; }
        const_iterator& operator++() { ++m_i; return *this; }
        const_iterator operator++(int) { auto t = *this; ++m_i; return t; }
        const_iterator& operator--() { --m_i; return *this; }
        const_iterator operator--(int) { auto t = *this; --m_i; return t; }
        const_iterator& operator+=(difference_type n) { m_i += n; return *this; }
        const_iterator& operator-=(difference_type n) { m_i -= n; return *this; }
        const_iterator operator+(difference_type n) const { return {m_lines, m_i + n}; }
        const_iterator operator-(difference_type n) const { return {m_lines, m_i - n}; }
        difference_type operator-(const const_iterator& o) const {
            return static_cast<difference_type>(m_i) - static_cast<difference_type>(o.m_i);
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
        auto operator<=>(const const_iterator& o) const { return m_i <=> o.m_i; }

    private:
        const ReportLines* m_lines = nullptr;
        std::size_t m_i = 0;
    };

    ReportLines() = default;
    ReportLines(const std::vector<std::string>& lines) { *this = lines; }
    ReportLines& operator=(const std::vector<std::string>& lines);
    operator std::vector<std::string>() const { return {begin(), end()}; }

    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t from = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_text.data() + from, m_ends[i] - from);
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    // Bytes of all lines, one after the other.
    std::size_t TextSize() const { return m_text.size(); }

    // Keeps the storage for the next report.
    void clear() {
        m_text.clear();
        m_ends.clear();
    }
    // Gives the storage back.
    void Release();
    void push_back(std::string_view line) {
        m_text.append(line);
        m_ends.push_back(m_text.size());
    }
    void assign(std::size_t n, std::string_view line) {
        clear();
        for (std::size_t i = 0; i < n; ++i) push_back(line);
    }
    // A line formatted straight into the buffer; its length in bytes.
    template <class... A>
    std::size_t AddFormatted(const LineFormat& format, A... args) {
        const std::size_t from = m_text.size();
        format.AppendTo(m_text, args...);
        m_ends.push_back(m_text.size());
        return m_text.size() - from;
    }

    bool operator==(const ReportLines& o) const { return m_ends == o.m_ends && m_text == o.m_text; }
    friend bool operator==(const ReportLines& a, const std::vector<std::string>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < b.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

private:
    std::string m_text;
    std::vector<std::size_t> m_ends;
};

}  // namespace kel

// One element per report line, CP932, without line terminator.
extern kel::ReportLines g_arrReportLines;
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
void AddReportLine(std::string_view line);
// A line formatted straight into the buffer.
template <class... A>
void AddReportLine(const kel::LineFormat& format, A... args) {
    const int width = static_cast<int>(g_arrReportLines.AddFormatted(format, args...));
    if (width > g_nReportWidth) g_nReportWidth = width;
}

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
