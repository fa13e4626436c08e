/*
 * Builds the text report as CP932 lines in the program-wide g_arrReportLines. MakeReport has
 * SortReportObjects order the joints and members by number and line up their result records, then
 * fixes the unit labels, appends the sections that the options ask for and frees the tables.
 * ReportJointRecord and ReportMemberRecord read those records, so they are of use between
 * SortReportObjects and FreeReportObjects. Tables, records, labels and width are all globals, so
 * two reports cannot be built at the same time.
 */
#include "report/Report.h"

#include <algorithm>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/RecordSlots.h"
#include "platform/core/Cp932.h"
#include "report/ReportFormat.h"

using kel::report::AddLine;

kel::ReportLines g_arrReportLines;
int g_nReportWidth = 0;

int g_nReportUnitSystem = 1;
std::string g_strUnitForce = "kN";
std::string g_strUnitStress = "N/mm2";
std::string g_strUnitDisp = "m";
std::string g_strUnitOutForce = "kN";
std::string g_strUnitMomentLength = "m";

std::vector<ReportEntry> g_pReportJoints;
int g_nReportJointCount = 0;
std::vector<ReportEntry> g_pReportMembers;
int g_nReportMemberCount = 0;

namespace {

constexpr double kGravity = 9.80665;

// The records of the sorted joints and members per result-set kind, for one report.
kel::RecordSlots<CJointDisp> g_jointRecords[3];
kel::RecordSlots<CElementStress> g_memberRecords[3];

// Kind 0 stands for the basic cases, 1 for the long-term and 2 for the short-term combinations.
// List order is kept, so positions agree with the indexes that GetResultSetHeading takes.
std::vector<std::string> SetNames(const CKelControl& m, int kind) {
    std::vector<std::string> names;
    if (kind == 0) {
        for (const CStressName* c : m.m_listCases) names.push_back(c->m_strSymbol);
    } else {
        for (const CStringTable* t : kind == 1 ? m.m_listLongComb : m.m_listShortComb) names.push_back(t->m_strText);
    }
    return names;
}

void BuildReportRecords(const CKelControl& m) {
    std::vector<const CKelJoint*> joints;
    std::vector<const CKelElement*> members;
    for (int i = 0; i < g_nReportJointCount; ++i) joints.push_back(kel::report::ReportJoint(i));
    for (int i = 0; i < g_nReportMemberCount; ++i) members.push_back(kel::report::ReportMember(i));
    for (int kind = 0; kind < 3; ++kind) {
        const std::vector<std::string> names = SetNames(m, kind);
        // The const auto& return type hands the list over by reference; a plain lambda would copy
        // it at each call. Kinds 1 and 2 map to elements 0 and 1 of the combination array.
        g_jointRecords[kind].Build(names, joints, [&](const CKelJoint* j) -> const auto& {
            return kind == 0 ? j->m_listCaseDisp : j->m_listCombDisp[kind - 1];
        });
        g_memberRecords[kind].Build(names, members, [&](const CKelElement* e) -> const auto& {
            return kind == 0 ? e->m_listCaseStress : e->m_listCombStress[kind - 1];
        });
    }
}

const char* LengthLabel(int unit) { return unit == 0 ? "m" : unit == 1 ? "cm" : "mm"; }
// Uses the same codes as LengthLabel, and the two must change together: 0.0125 m with unit 1 gives
// 1.25, labelled cm.
double LengthScale(int unit) { return unit == 0 ? 1.0 : unit == 1 ? 100.0 : 1000.0; }

// Makes a printf format, not a number. With three decimals the fixed form is "%+.3f" when signed
// and "%11.3f" otherwise: the signed one has no width, the other fills 11 columns. Format 0 is
// exponential and ignores decimals.
std::string NumberFormat(int format, int decimals, int bSigned) {
    if (format == 0) return bSigned ? "%+11.3e" : "%11.3e";
    static const kel::LineFormat kSigned("%%+.%df"), kField("%%11.%df");
    return bSigned ? kSigned(decimals) : kField(decimals);
}

}  // namespace

const CJointDisp* kel::report::ReportJointRecord(int kind, int i, int s) {
    return g_jointRecords[kind].At(static_cast<std::size_t>(i), static_cast<std::size_t>(s));
}

const CElementStress* kel::report::ReportMemberRecord(int kind, int i, int s) {
    return g_memberRecords[kind].At(static_cast<std::size_t>(i), static_cast<std::size_t>(s));
}

// A force of 2 t with factor 1.0 prints as 2 * 9.80665 = 19.6133 kN; a stress of 1 t/cm2 with
// factor 10.0 gives 98.0665 N/mm2. The way back divides by both numbers.
double kel::report::ConvertForPrint(double value, double factor, int printUnit) {
    if (!g_bPrinting || g_nUnitSystem == printUnit) return value;
    if (g_nUnitSystem == 0 && printUnit == 1) return value * kGravity * factor;
    if (g_nUnitSystem == 1 && printUnit == 0) return value / kGravity / factor;
    return value;
}

void ClearReportLines() {
    g_arrReportLines.Release();
    g_nReportWidth = 0;
}

// Width is counted in bytes, so a double-byte CP932 character adds 2.
void AddReportLine(std::string_view line) {
    const int width = static_cast<int>(line.size());
    if (width > g_nReportWidth) g_nReportWidth = width;
    g_arrReportLines.push_back(line);
}

kel::ReportLines& kel::ReportLines::operator=(const std::vector<std::string>& lines) {
    clear();
    for (const std::string& line : lines) push_back(line);
    return *this;
}

void kel::ReportLines::Release() {
    std::string().swap(m_text);
    std::vector<std::size_t>().swap(m_ends);
}

double ConvertForceUnit(double value, double factor) {
    return kel::report::ConvertForPrint(value, factor,
                                        g_pControl ? g_pControl->m_nPrintUnit : g_nUnitSystem);
}

void SortByNumber(ReportEntry* table, int count) {
    if (!table || count < 2) return;
    // Same order as repeated neighbour swaps, without their quadratic cost on large frames.
    std::stable_sort(table, table + count,
                     [](const ReportEntry& a, const ReportEntry& b) { return a.m_nNo < b.m_nNo; });
}

std::string GetMemberKindName(int kind) {
    switch (kind) {
    case 0: return CP932("その他");
    case 1: return CP932("柱材");
    case 2: return CP932("梁材");
    case 3: return CP932("引張材");
    default: return "????";
    }
}

std::string FormatDeflectionRatio(double length, double d1, double d2) {
    double d = d1;
    char mark = ' ';
    // The larger deflection governs, since it gives the smaller n; on a tie d1 does, without a
    // mark. Length 3000 with d1 5 and d2 10 gives "1/300*".
    if (d1 < d2) {
        d = d2;
        mark = '*';
    }
    if (IsZero(d)) return "1/--- ";
    double r = length / d;
    static const kel::LineFormat kRatio("1/%.0f%c");
    if (r < 999999.9) return kRatio(r, mark);
    return "1/--- ";
}

void FormatWidthThickRank(int rank, std::string* text) {
    static const char* const kRanks[] = {"FA", "FB", "FC", "FD"};
    *text = rank >= 1 && rank <= 4 ? kRanks[rank - 1] : "";
}

std::string FormatSectionShapeCode(std::uint8_t shape) {
    switch (shape) {
    case kShapeH: return "0";
    case kShapeBox: return "1";
    case kShapePipe: return "2";
    case kShapeRect: return "3";
    case kShapeCircle: return "4";
    case kShapeDirect: return "5";
    default: return "?";
    }
}

std::string FormatFbRuleCode(std::uint8_t shape, std::uint8_t rule) {
    if (shape != kShapeDirect) return "-";
    return rule <= 2 ? std::string(1, static_cast<char>('0' + rule)) : "?";
}

// Returns -1 when there are no joints or no members, before the tables are touched. The counts are
// set first because BuildReportRecords loops by them.
int CKelControl::SortReportObjects() const {
    g_nReportJointCount = static_cast<int>(m_listJoints.size());
    if (g_nReportJointCount == 0) return -1;
    g_nReportMemberCount = static_cast<int>(m_listElements.size());
    if (g_nReportMemberCount == 0) return -1;
    g_pReportJoints.clear();
    g_pReportJoints.reserve(m_listJoints.size());
    // The number is copied beside the pointer, so the sort compares without reaching into the
    // object. The entries do not own the objects.
    for (CKelJoint* j : m_listJoints) g_pReportJoints.push_back({j->m_nNo, j});
    g_pReportMembers.clear();
    g_pReportMembers.reserve(m_listElements.size());
    for (CKelElement* e : m_listElements) g_pReportMembers.push_back({e->m_nNo, e});
    SortByNumber(g_pReportJoints.data(), g_nReportJointCount);
    SortByNumber(g_pReportMembers.data(), g_nReportMemberCount);
    // Comes after the sorting, since a record is looked up by its place in the sorted table.
    BuildReportRecords(*this);
    return 0;
}

// Frees the storage of the tables but leaves the counts, and deletes no joint or member, as the
// entries are plain pointers.
void CKelControl::FreeReportObjects() const {
    std::vector<ReportEntry>().swap(g_pReportJoints);
    std::vector<ReportEntry>().swap(g_pReportMembers);
    for (auto& t : g_jointRecords) t.Release();
    for (auto& t : g_memberRecords) t.Release();
}

bool CKelControl::IsCaseUsed(int index) const {
    // The table is from the last load scan; cases added since then were not solved.
    return index >= 0 && static_cast<std::size_t>(index) < m_pCaseUsed.size() &&
           m_pCaseUsed[static_cast<std::size_t>(index)] != 0;
}

int CKelControl::GetResultSetCount(int kind) const {
    if (kind == 0) return static_cast<int>(m_listCases.size());
    return static_cast<int>(kind == 1 ? m_listLongComb.size() : m_listShortComb.size());
}

// name receives the symbol alone, while the heading wraps it with its kind. When GetAt yields no
// set, name stays empty and the placeholder is returned.
std::string CKelControl::GetResultSetHeading(int kind, int index, std::string* name) const {
    name->clear();
    if (kind == 0) {
        if (CStressName* c = m_listCases.GetAt(index)) {
            *name = c->m_strSymbol;
            return kel::report::Fmt(CP932("  <基本 %s>"), name->c_str());
        }
    } else {
        const kel::OwnedList<CStringTable>& list = kind == 1 ? m_listLongComb : m_listShortComb;
        if (CStringTable* t = list.GetAt(index)) {
            *name = t->m_strText;
            return kel::report::Fmt(kind == 1 ? CP932("  <長期 %s>") : CP932("  <短期 %s>"),
                                    name->c_str());
        }
    }
    return "  <??}";
}

std::string CKelControl::GetForceFormat(double* forceScale, double* momentScale,
                                        int bSigned) const {
    // Forces are held in kN or t, so a unit other than 0 means N or kg, 1000 times as many. The
    // moment scale multiplies in the length: unit 1 for both gives 1000 * 100 = 100000, so 1.5 kNm
    // becomes 150000 Ncm.
    double f = m_nForceUnit == 0 ? 1.0 : 1000.0;
    if (forceScale) *forceScale = f;
    if (momentScale) *momentScale = f * LengthScale(m_nMomentUnit);
    return NumberFormat(m_nStressFormat, m_nStressDecimals, bSigned);
}

std::string CKelControl::GetDispFormat(double* lengthScale, int bSigned) const {
    if (lengthScale) *lengthScale = LengthScale(m_nDispUnit);
    return NumberFormat(m_nDispFormat, m_nDispDecimals, bSigned);
}

int CKelControl::MakeReport(const CReportOptions& options) const {
    // A failure here leaves the previous report's lines and labels in place.
    if (SortReportObjects() != 0) return -1;

    // Matches ConvertForPrint, which converts while printing: the labels must name the print
    // system then and the input system otherwise.
    g_nReportUnitSystem = g_bPrinting ? m_nPrintUnit : g_nUnitSystem;
    const bool si = g_nReportUnitSystem == 1;
    g_strUnitForce = si ? "kN" : "t";
    g_strUnitStress = si ? "N/mm2" : "t/cm2";
    g_strUnitDisp = LengthLabel(m_nDispUnit);
    g_strUnitOutForce = m_nForceUnit == 0 ? (si ? "kN" : "t") : (si ? "N" : "kg");
    g_strUnitMomentLength = LengthLabel(m_nMomentUnit);

    // Emptied with its storage kept: a rebuilt report is about as long as the last one.
    g_arrReportLines.clear();
    g_nReportWidth = 0;

    const bool messages = !m_arrMessages.empty();
    // On screen the messages lead the report; in print they come last.
    if (!g_bPrinting && messages) {
        for (const std::string& line : m_arrMessages) AddReportLine(line);
        AddReportLine("");
    }

    if (options.m_bPrintTitle) {
        AddLine(CP932("名　　　称 : %s"), m_strBuildingName.c_str());
        AddLine(CP932("日　　　付 : %s"), m_strDate.c_str());
        AddLine(CP932("節　点　数 : %d"), g_nReportJointCount);
        AddLine(CP932("部　材　数 : %d"), g_nReportMemberCount);
        AddLine(CP932("断面登録数 : %d"), static_cast<int>(m_listSections.size()));
        AddLine(CP932("荷重条件数 : %d"), m_nCaseCount);
        // The c_str() belongs to a temporary string that lives until the call ends.
        AddLine(CP932("解析　条件 : せん断変形を%sする"),
                (m_bIgnoreShear ? CP932("無視") : CP932("考慮")).c_str());
        AddLine(CP932("           : 解析方法は%s計算による"),
                (m_bTensionOnly ? CP932("引張材の圧縮を無視した繰り返し") : CP932("通常")).c_str());
        AddLine(CP932("入力　単位 : %s単位"),
                (g_nUnitSystem == 0 ? CP932("重力") : CP932("ＳＩ")).c_str());
        AddReportLine("");
    }

    // A lambda because it has two possible places; their conditions exclude each other, so it runs
    // at most once.
    auto inputData = [&] {
        AddReportLine(CP932("□□ 入力データ □□"));
        AddReportLine("");
        ReportJoints();
        ReportJointLoads();
        ReportSectionsAndMembers();
        ReportMemberLoads();
    };

    if (options.m_bPrintInput && options.m_bInputFirst) inputData();

    // The results need m_nCalcStatus 1 and at least one of these options; otherwise even the
    // heading is left out.
    if (m_nCalcStatus == 1 && (options.m_bPrintDisp || options.m_bPrintReact ||
                               options.m_bPrintStress || options.m_bPrintComb ||
                               options.m_bPrintCheck)) {
        AddReportLine(CP932("□□ 解析結果 □□"));
        AddReportLine("");
        ReportJointResults(options);
        ReportMemberResults(options);
        ReportChecks(options);
    }

    if (options.m_bPrintInput && !options.m_bInputFirst) inputData();

    if (g_bPrinting && messages) {
        AddReportLine(CP932("□□ メッセージ □□"));
        AddReportLine("");
        for (const std::string& line : m_arrMessages) AddReportLine(line);
    }

    FreeReportObjects();
    return 0;
}
