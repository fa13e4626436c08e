// The byte layout of the document, the defaults file and the two catalogues, pinned by files
// written by hand from the record forms (tests/data/layout), one line per field: the bytes in
// hex, then the form and the field. Round trips cannot see two fields exchanged in both the
// writer and the reader; these tests can:
// - the writer's bytes of the full fixture model equal the description's;
// - the description's bytes read back give every field its value;
// - the bytes of each field, changed on their own, change that field and no other.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/ProgramValues.h"
#include "model/SteelTable.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "tests/common/Files.h"
#include "tests/common/ModelFixture.h"
#include "tests/common/TempDir.h"

namespace {

// ---- the description ----

enum class Form { B, W, L, D, T, P, S, C, tag };

// One field or constant of a described file. The offset is the sum of the byte counts of the lines
// before it, so a line of two bytes at offset 10 puts the next one at 12.
struct Line {
    int number;          // in the description file, for messages
    std::size_t offset;  // of its bytes in the file described
    std::string bytes;
    Form form;
    std::string path;  // the field; "-" for a constant, empty for a tag
};

// The word must match exactly, case included. An unknown word gives nullopt, which ReadDescription
// reports as a failed expectation.
std::optional<Form> FormOf(const std::string& word) {
    static const std::pair<const char*, Form> kForms[] = {
        {"B", Form::B}, {"W", Form::W}, {"L", Form::L}, {"D", Form::D}, {"T", Form::T},
        {"P", Form::P}, {"S", Form::S}, {"C", Form::C}, {"tag", Form::tag}};
    for (const auto& [name, form] : kForms)
        if (word == name) return form;
    return std::nullopt;
}

// The size a form's bytes must have; 0 where it depends on the content.
std::size_t SizeOf(Form f) {
    switch (f) {
    case Form::B: return 1;
    case Form::W: case Form::C: return 2;
    case Form::L: case Form::T: return 4;
    case Form::D: case Form::P: return 8;
    // S and tag come here; the 0 makes ReadDescription skip the fixed-size check.
    default: return 0;
    }
}

// Splits each line at the first bar: "02 00 | W m_nScale" gives the bytes 02 00, the form W and
// the path m_nScale, and moves the offset on by 2. Format errors are EXPECT failures rather than
// ASSERTs, so one run reports several bad lines.
std::vector<Line> ReadDescription(const std::string& name) {
    std::vector<Line> lines;
    std::ifstream in(std::string(KEL_TEST_DATA) + "/layout/" + name);
    EXPECT_TRUE(in) << name;
    std::string text;
    std::size_t offset = 0;
    // Counts skipped lines too, so the number in a message is the line's place in the text file.
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty() || text[0] == '#') continue;
        const std::size_t bar = text.find('|');
        EXPECT_NE(bar, std::string::npos) << name << ":" << number;
        if (bar == std::string::npos) continue;
        Line line{number, offset, {}, Form::tag, {}};
        std::istringstream hex(text.substr(0, bar));
        for (std::string pair; hex >> pair;) {
            EXPECT_EQ(pair.size(), 2u) << name << ":" << number;
            // stoi gives 0 to 255; the cast keeps the bit pattern in a char, signed or not.
            line.bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
        }
        std::istringstream rest(text.substr(bar + 1));
        std::string form;
        // Extraction stops at white space, so words after the path are ignored, and a missing path
        // leaves it empty.
        rest >> form >> line.path;
        std::optional<Form> f = FormOf(form);
        EXPECT_TRUE(f) << name << ":" << number << " " << form;
        // An unknown form is kept as a tag: its bytes still count, so the offsets of the following
        // lines stay right.
        line.form = f.value_or(Form::tag);
        // An empty path is how HasField recognises a tag, so any word after the form is dropped.
        if (line.form == Form::tag) line.path.clear();
        const std::size_t size = SizeOf(line.form);
        if (size) {
            EXPECT_EQ(line.bytes.size(), size) << name << ":" << number;
        }
        if (line.form == Form::S && !line.bytes.empty()) {  // short strings only in these files
            // The first byte is the length of the text: 03 41 42 43 is 3 + 1 = 4 bytes. The cast
            // to unsigned keeps lengths of 128 and more from turning negative.
            EXPECT_EQ(static_cast<unsigned char>(line.bytes[0]) + 1u, line.bytes.size())
                << name << ":" << number;
        }
        offset += line.bytes.size();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Lines are joined in order with nothing between them, so the bytes of a line stand at its offset
// in the result. The comparisons and replacements in the tests rely on this.
std::string Assemble(const std::vector<Line>& lines) {
    std::string b;
    for (const Line& l : lines) b += l.bytes;
    return b;
}

// ---- values ----

using Value = std::variant<long long, double, std::string, CSize>;

// Copies the bytes instead of casting the pointer, since they may not be aligned for T. The caller
// must make sure that sizeof(T) bytes are there from at onwards.
template <class T>
T Little(const std::string& b, std::size_t at = 0) {
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);  // the machines we build on are little-endian
    return v;
}

// What a line's bytes hold, as the field reads.
Value Decode(const Line& l) {
    // B, W, C and T are read unsigned and L signed, then all are widened to long long: FF FF as a
    // W gives 65535, while FF FF FF FF gives -1 as an L and 4294967295 as a T. Holds allows for
    // this difference.
    switch (l.form) {
    case Form::B: return static_cast<long long>(Little<std::uint8_t>(l.bytes));
    case Form::W: case Form::C: return static_cast<long long>(Little<std::uint16_t>(l.bytes));
    case Form::L: return static_cast<long long>(Little<std::int32_t>(l.bytes));
    case Form::T: return static_cast<long long>(Little<std::uint32_t>(l.bytes));
    case Form::D: return Little<double>(l.bytes);
    case Form::P: return CSize{Little<std::int32_t>(l.bytes), Little<std::int32_t>(l.bytes, 4)};
    // Drops the length byte, so an empty string must still be described by its one byte 00.
    case Form::S: return l.bytes.substr(1);
    // Only a tag gets here, and the tests skip tags through HasField, so this 0 is not compared
    // with a field.
    default: return 0LL;
    }
}

// Whether a field's value is what a line's bytes hold; a word holds the low 16 bits and a
// time the low 32, and doubles must be equal to the bit.
bool Holds(Form f, const Value& field, const Value& bytes) {
    // A field of another kind than its form, such as a double described as a W, is a mismatch and
    // not converted.
    if (field.index() != bytes.index()) return false;
    if (const double* d = std::get_if<double>(&field)) {
        const double e = std::get<double>(bytes);
        // Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to itself.
        return std::memcmp(d, &e, sizeof e) == 0;
    }
    if (const long long* i = std::get_if<long long>(&field)) {
        const long long e = std::get<long long>(bytes);
        // Only the field is masked, as the decoded bytes are already unsigned: a field of -1
        // becomes 65535 and matches FF FF.
        if (f == Form::W) return (*i & 0xFFFF) == e;
        if (f == Form::T) return (*i & 0xFFFFFFFF) == e;
        // B, C and L need the whole number to be equal, so a field of 256 does not match a B of
        // 00.
        return *i == e;
    }
    return field == bytes;
}

// Text for failure messages only. Seventeen digits are enough to tell any two different doubles
// apart.
std::string Show(const Value& v) {
    std::ostringstream s;
    std::visit([&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, CSize>) s << x.cx << ", " << x.cy;
        else if constexpr (std::is_same_v<X, double>) s.precision(17), s << x;
        else s << x;
    }, v);
    return s.str();
}

// ---- fields by name ----

// A field name with its indexes: m_listCombStress[1][0].
struct Segment {
    std::string name;
    std::vector<std::size_t> index;
};

// "m_listJoints[2].m_dCoord[0]" becomes two segments, m_listJoints with index 2 and m_dCoord with
// index 0. An empty path gives no segments, and "-" gives one that names no field.
std::vector<Segment> Split(const std::string& path) {
    std::vector<Segment> segments;
    std::istringstream in(path);
    for (std::string part; std::getline(in, part, '.');) {
        Segment s;
        s.name = part.substr(0, part.find('['));
        // stoul stops at the closing bracket, so the text after it needs no trimming.
        for (std::size_t at = part.find('['); at != std::string::npos; at = part.find('[', at + 1))
            s.index.push_back(std::stoul(part.substr(at + 1)));
        segments.push_back(std::move(s));
    }
    return segments;
}

// Walks one path while the Fields functions go down into the records. m_at is the current segment
// and m_pos the next unused index in it. Is only looks; Index and List move on, so a cursor serves
// for one lookup. A path that does not fit the data ends in nullopt, not in a wrong value.
class Cursor {
public:
    explicit Cursor(const std::vector<Segment>& s) : m_s(s) {}
    // The bounds check matters for an empty path and for one that stops at a record, as in
    // "m_listJoints[0]": no name matches, and the lookup ends in nullopt.
    bool Is(const char* name) const { return m_at < m_s.size() && m_s[m_at].name == name; }

    // Limited to integral types because an array would otherwise also fit here as a pointer and
    // compete with the array overload below.
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    std::optional<Value> Leaf(T v) {
        return Done(static_cast<long long>(v));
    }
    std::optional<Value> Leaf(double v) { return Done(v); }
    std::optional<Value> Leaf(const std::string& v) { return Done(v); }
    std::optional<Value> Leaf(const CSize& v) { return Done(v); }
    // Uses up one index and calls Leaf on the element, so an array of arrays takes one index per
    // dimension. A missing index or one past the end gives nullopt.
    template <class T, std::size_t N>
    std::optional<Value> Leaf(const T (&a)[N]) {
        std::optional<std::size_t> i = Index();
        if (!i || *i >= N) return std::nullopt;
        return Leaf(a[*i]);
    }
    std::optional<Value> Leaf(const std::vector<std::string>& v) {
        std::optional<std::size_t> i = Index();
        // Without an index the path means the number of strings, as with a list.
        if (!i) return Done(static_cast<long long>(v.size()));
        if (*i >= v.size()) return std::nullopt;
        return Leaf(v[*i]);
    }

    // A list is its count, or one of its records and a field of it.
    template <class T, class Fields>
    std::optional<Value> List(const kel::OwnedList<T>& list, Fields fields) {
        std::optional<std::size_t> i = Index();
        if (!i) return Done(static_cast<long long>(list.size()));
        // An index still unused after the record's own means the path has too many for a single
        // list.
        if (*i >= list.size() || m_pos < m_s[m_at].index.size()) return std::nullopt;
        // Moves to the segment naming a field of the record; its indexes are counted from the
        // start again.
        ++m_at;
        m_pos = 0;
        return fields(*list[*i], *this);
    }
    template <class T, std::size_t N, class Fields>
    std::optional<Value> List(const kel::OwnedList<T> (&lists)[N], Fields fields) {
        // The first index picks the list, and the call below reads the rest:
        // m_listCombStress[1][0] is record 0 of list 1, and m_listCombStress[1] alone is the count
        // of list 1.
        std::optional<std::size_t> i = Index();
        if (!i || *i >= N) return std::nullopt;
        return List(lists[*i], fields);
    }

private:
    std::optional<std::size_t> Index() {
        // Needs a current segment; callers get here only after Is has matched its name.
        const Segment& s = m_s[m_at];
        if (m_pos >= s.index.size()) return std::nullopt;
        return s.index[m_pos++];
    }
    // The path must end here.
    std::optional<Value> Done(Value v) {
        // Refuses leftovers: "m_nNo[0]" or "m_nNo.x" on a plain number gives nullopt instead of
        // the number, so a mistyped path shows up as a failure.
        if (m_at + 1 != m_s.size() || m_pos != m_s[m_at].index.size()) return std::nullopt;
        return v;
    }

    // A reference, so the segments must outlive the cursor.
    const std::vector<Segment>& m_s;
    std::size_t m_at = 0;
    std::size_t m_pos = 0;
};

// Needs the record as o and the cursor as c, and returns from the enclosing function on a match.
// The member's own spelling is the name compared, so renaming a member means renaming it in the
// descriptions too.
#define FIELD(f) \
    if (c.Is(#f)) return c.Leaf(o.f)

// The Fields overloads, one per record class, tie the names in the descriptions to members. A
// member not listed in its overload cannot be reached by a path, and a line naming it fails with
// "no such field".
std::optional<Value> Fields(const CStressName& o, Cursor& c) {
    FIELD(m_strSymbol); FIELD(m_strName);
    FIELD(m_dMomentFactor); FIELD(m_dShearFactor); FIELD(m_dAxialFactor);
    return std::nullopt;
}
std::optional<Value> Fields(const CStringTable& o, Cursor& c) {
    FIELD(m_strText); FIELD(m_nReserved); FIELD(m_dReserved);
    return std::nullopt;
}
std::optional<Value> Fields(const CSubLine& o, Cursor& c) {
    FIELD(m_dPos); FIELD(m_nKind);
    return std::nullopt;
}
std::optional<Value> Fields(const CJointLoad& o, Cursor& c) {
    FIELD(m_strCase); FIELD(m_strComment); FIELD(m_dLoad);
    return std::nullopt;
}
std::optional<Value> Fields(const CJointDisp& o, Cursor& c) {
    FIELD(m_strName); FIELD(m_dDisp); FIELD(m_dReact); FIELD(m_nSupport); FIELD(m_dSpring);
    return std::nullopt;
}
std::optional<Value> Fields(const CElementLoad& o, Cursor& c) {
    FIELD(m_strCase); FIELD(m_strComment); FIELD(m_nShape); FIELD(m_nDirection); FIELD(m_dP);
    FIELD(m_dCi); FIELD(m_dCj); FIELD(m_dM0); FIELD(m_dQi); FIELD(m_dQj); FIELD(m_dNi);
    FIELD(m_dNj); FIELD(m_dDefl);
    return std::nullopt;
}
std::optional<Value> Fields(const CElementStress& o, Cursor& c) {
    FIELD(m_strName); FIELD(m_dM); FIELD(m_dQ); FIELD(m_dN); FIELD(m_dDefl); FIELD(m_dMidDefl);
    FIELD(m_bExcluded); FIELD(m_dIncrease); FIELD(m_bDirectC); FIELD(m_dC);
    return std::nullopt;
}
std::optional<Value> Fields(const CSteel& o, Cursor& c) {
    FIELD(m_strName); FIELD(m_byInfo); FIELD(m_dH); FIELD(m_dB); FIELD(m_dTw); FIELD(m_dTf);
    FIELD(m_dR); FIELD(m_dReserved); FIELD(m_dAn); FIELD(m_dAwx); FIELD(m_dAwy); FIELD(m_dIx);
    FIELD(m_dIy); FIELD(m_dix); FIELD(m_diy); FIELD(m_dib); FIELD(m_dZx); FIELD(m_dZy);
    FIELD(m_dZpx); FIELD(m_dZpy);
    return std::nullopt;
}
std::optional<Value> Fields(const CSteelRaw& o, Cursor& c) {
    FIELD(m_strName); FIELD(m_nKind); FIELD(m_dF1); FIELD(m_dF2);
    return std::nullopt;
}

// Passes the records of a list on to the fields of their class.
const auto kRecord = [](const auto& o, Cursor& c) { return Fields(o, c); };

// Declared after kRecord, yet kRecord can call it: the overload is looked up again when the lambda
// is instantiated, through the namespace that Cursor belongs to. The same holds for the element
// overload below.
std::optional<Value> Fields(const CKelJoint& o, Cursor& c) {
    FIELD(m_nNo); FIELD(m_dCoord); FIELD(m_nSupport); FIELD(m_bCaseSupport); FIELD(m_dSpring);
    if (c.Is("m_listLoads")) return c.List(o.m_listLoads, kRecord);
    if (c.Is("m_listCaseDisp")) return c.List(o.m_listCaseDisp, kRecord);
    return std::nullopt;
}
std::optional<Value> Fields(const CKelElement& o, Cursor& c) {
    FIELD(m_nNo); FIELD(m_strSection); FIELD(m_nJointNo); FIELD(m_nEndCond); FIELD(m_dRigidZone);
    FIELD(m_dEndSpring); FIELD(m_dPhiI); FIELD(m_dPhiA); FIELD(m_dPhiAs); FIELD(m_dLength);
    FIELD(m_dE); FIELD(m_dG); FIELD(m_dCos); FIELD(m_dSin); FIELD(m_nKind); FIELD(m_nSectionType);
    FIELD(m_bCentreBrace); FIELD(m_strMaterial); FIELD(m_dLb); FIELD(m_dLb1); FIELD(m_dLb2);
    FIELD(m_dLkFactor); FIELD(m_dScallop); FIELD(m_bWeb);
    if (c.Is("m_listLoads")) return c.List(o.m_listLoads, kRecord);
    if (c.Is("m_listCaseStress")) return c.List(o.m_listCaseStress, kRecord);
    if (c.Is("m_listCombStress")) return c.List(o.m_listCombStress, kRecord);
    return std::nullopt;
}

// What a file read gives: a model with the program-wide values saved with it, or a
// catalogue.
struct Contents {
    CKelControl model;
    kel::ProgramValues values;
    // The catalogue readers fill these two lists, not the lists of the same record types in the
    // model; the paths "sections" and "m_listSections" therefore lead to different records.
    kel::OwnedList<CSteel> sections;
    kel::OwnedList<CSteelRaw> materials;
    std::string comment;
};

std::optional<Value> Fields(const Contents& r, Cursor& c) {
    // FIELD reads from o, so this alias lets it reach the model's members directly.
    const CKelControl& o = r.model;
    FIELD(m_strBuildingName); FIELD(m_strFrameName); FIELD(m_strDate); FIELD(m_strComment);
    FIELD(m_sizeOrigin); FIELD(m_sizeArea); FIELD(m_nScale); FIELD(m_dGridPitch);
    FIELD(m_dMomentSize); FIELD(m_dDispSize); FIELD(m_nNextJointNo); FIELD(m_nNextElementNo);
    FIELD(m_timeCalcStart); FIELD(m_timeCalcEnd); FIELD(m_nCaseCount); FIELD(m_nLoadFlags);
    FIELD(m_nRigidZoneMode); FIELD(m_bIgnoreShear); FIELD(m_bTensionOnly); FIELD(m_nCalcStatus);
    FIELD(m_dMaxDisp); FIELD(m_dMaxMoment); FIELD(m_dAbnormalDisp); FIELD(m_dDeflFactorSteel);
    FIELD(m_dDeflFactorRC); FIELD(m_nPrintUnit); FIELD(m_nDispFormat); FIELD(m_nDispDecimals);
    FIELD(m_nDispUnit); FIELD(m_nStressFormat); FIELD(m_nStressDecimals); FIELD(m_nForceUnit);
    FIELD(m_nMomentUnit); FIELD(m_strTableFile); FIELD(m_arrMessages);
    // These names are not members of the model, so FIELD cannot serve; they are matched by hand to
    // the saved program-wide values.
    if (c.Is("g_nUnitSystem")) return c.Leaf(r.values.unitSystem);
    if (c.Is("g_nDefaultSectionType")) return c.Leaf(r.values.defaultSectionType);
    if (c.Is("g_strDefaultSection")) return c.Leaf(r.values.defaultSection);
    if (c.Is("g_strDefaultMaterial")) return c.Leaf(r.values.defaultMaterial);
    if (c.Is("m_listCases")) return c.List(o.m_listCases, kRecord);
    if (c.Is("m_listLongComb")) return c.List(o.m_listLongComb, kRecord);
    if (c.Is("m_listShortComb")) return c.List(o.m_listShortComb, kRecord);
    if (c.Is("m_listSubLines")) return c.List(o.m_listSubLines, kRecord);
    if (c.Is("m_listJoints")) return c.List(o.m_listJoints, kRecord);
    if (c.Is("m_listElements")) return c.List(o.m_listElements, kRecord);
    if (c.Is("m_listMaterials")) return c.List(o.m_listMaterials, kRecord);
    if (c.Is("m_listSections")) return c.List(o.m_listSections, kRecord);
    if (c.Is("sections")) return c.List(r.sections, kRecord);
    if (c.Is("materials")) return c.List(r.materials, kRecord);
    if (c.Is("comment")) return c.Leaf(r.comment);
    return std::nullopt;
}
#undef FIELD

std::optional<Value> Resolve(const Contents& r, const std::vector<Segment>& path) {
    Cursor c(path);
    return Fields(r, c);
}

// ---- the four kinds of file ----

struct FileKind {
    // Both the name of the file in tests/data/layout and, up to the dot, the name of the test
    // instance.
    const char* description;
    // The writer's bytes of the fixture.
    std::function<std::string(Contents&, const std::string& dir)> write;
    // The reader on a file's bytes; false when it refused them.
    std::function<bool(const std::string& bytes, const std::string& dir, Contents&)> read;
    // Found by GoogleTest when it prints the parameter, in place of a dump of the object's bytes.
    friend void PrintTo(const FileKind& k, std::ostream* os) { *os << k.description; }
};

// The writer of the section catalogue and the expected values both take the text from here, so
// they cannot drift apart.
const std::string& CatalogueComment() { return CP932("ＳＮ材 カタログ"); }

// The save is an argument, so it has already run when the file is read back here.
std::string SavedBytes(const std::string& path, bool saved) {
    EXPECT_TRUE(saved) << path;
    return kel::test::ReadFile(path);
}

std::vector<FileKind> Kinds() {
    return {
        {"document.txt",
         [](Contents& f, const std::string&) {
             std::string b;
             EXPECT_TRUE(kel::MakeDocumentBytes(f.model, &b, nullptr));
             return b;
         },
         [](const std::string& bytes, const std::string&, Contents& r) {
             // The reader of the body, without the steps after a document read, which
             // recompute some of what was read.
             try {
                 CArchive ar(bytes, ModelClassRegistry());
                 // Takes the string at the head of the file off the archive, since the body starts
                 // after it. The value is dropped, and the version is set by hand on the next
                 // line.
                 ar.ReadString();
                 g_strFileVersion = "1.01";
                 r.model.SerializeBody(ar, r.values);
                 // Bytes left over count as a refusal, so a reader that stops short of the end
                 // does not pass.
                 return ar.AtEnd();
             } catch (const CArchiveException&) {
                 return false;
             }
         }},
        {"defaults.txt",
         [](Contents& f, const std::string&) { return kel::MakeDefaultsBytes(f.model); },
         [](const std::string& bytes, const std::string&, Contents& r) {
             // Clears what an earlier read left in the globals; otherwise an old value could pass
             // for one read from these bytes. The values are then collected after the load, not
             // before.
             ResetGlobals();
             const bool read = kel::LoadDefaultsBytes(bytes, r.model);
             r.values = kel::ProgramValues::Current();
             return read;
         }},
        {"sections.txt",
         [](Contents& f, const std::string& dir) {
             const std::string path = dir + "/out.tbl";
             return SavedBytes(path, SaveSteelTable(path, f.model.m_listSections,
                                                    CatalogueComment()) == 0);
         },
         [](const std::string& bytes, const std::string& dir, Contents& r) {
             const std::string path = dir + "/in.tbl";
             // The temporary stream is closed at the end of this statement, so the bytes are on
             // disk before the load opens the file. Binary mode keeps bytes equal to a newline
             // from being translated.
             std::ofstream(path, std::ios::binary) << bytes;
             return LoadSteelTable(path, r.sections, r.comment) == 0;
         }},
        {"materials.txt",
         [](Contents& f, const std::string& dir) {
             const std::string path = dir + "/out.tbl";
             return SavedBytes(path, kel::SaveSteelRawTableAt(path, f.model.m_listMaterials) == 0);
         },
         [](const std::string& bytes, const std::string& dir, Contents& r) {
             const std::string path = dir + "/in.tbl";
             std::ofstream(path, std::ios::binary) << bytes;
             return kel::LoadSteelRawTableAt(path, r.materials) == 0;
         }},
    };
}

// The fixture seen as each kind of file sees it.
void FillFixture(Contents& f) {
    // Must come first: the values and both catalogue lists below are taken from the state it
    // leaves.
    kel::test::FillEveryField(f.model);
    f.values = kel::ProgramValues::Current();
    for (const CSteel* s : f.model.m_listSections) f.sections.Emplace(*s);
    for (const CSteelRaw* m : f.model.m_listMaterials) f.materials.Emplace(*m);
    f.comment = CatalogueComment();
}

// Runs each test once per kind of file. lines, paths and golden are built together in SetUp and
// share one order: paths[i] is the split path of lines[i], whose bytes stand at lines[i].offset in
// golden.
class FileLayout : public ::testing::TestWithParam<FileKind> {
protected:
    void SetUp() override {
        ResetGlobals();
        ASSERT_FALSE(tmp.Path().empty());
        lines = ReadDescription(GetParam().description);
        // Without lines the loops of the tests would have nothing to check and could pass.
        ASSERT_FALSE(lines.empty());
        golden = Assemble(lines);
        for (const Line& l : lines) paths.push_back(Split(l.path));
    }
    void TearDown() override { ResetGlobals(); }

    // False for tags, whose path is empty, and for constants, whose path is "-"; their bytes are
    // compared only by the writer test.
    bool HasField(std::size_t i) const { return !lines[i].path.empty() && lines[i].path != "-"; }
    std::string Where(std::size_t i) const {
        return std::string(GetParam().description) + ":" + std::to_string(lines[i].number) + " " +
               lines[i].path;
    }
    // Whether field i of the contents holds what line i's bytes hold.
    bool Matches(const Contents& r, std::size_t i, std::string* got = nullptr) const {
        std::optional<Value> v = Resolve(r, paths[i]);
        if (got) *got = v ? Show(*v) : "no such field";
        // A path that leads nowhere is a mismatch, so a misspelt name in a description fails
        // instead of being skipped.
        return v && Holds(lines[i].form, *v, Decode(lines[i]));
    }

    kel::test::TempDir tmp;
    std::vector<Line> lines;
    std::vector<std::vector<Segment>> paths;
    std::string golden;
};

// Checks the description itself. If this fails, the expected bytes or the fixture are in question,
// whatever the writer and reader tests say.
TEST_P(FileLayout, DescriptionHoldsTheFixture) {
    // The hand-made bytes against the fixture's values, without the writer.
    Contents fixture;
    FillFixture(fixture);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!HasField(i)) continue;
        std::string got;
        EXPECT_TRUE(Matches(fixture, i, &got)) << Where(i) << ": the fixture has " << got;
    }
}

TEST_P(FileLayout, WriterGivesTheDescribedBytes) {
    Contents fixture;
    FillFixture(fixture);
    const std::string written = GetParam().write(fixture, tmp.Path());
    // The first line that differs, for a message that says which field moved.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (written.compare(lines[i].offset, lines[i].bytes.size(), lines[i].bytes) != 0) {
            ADD_FAILURE() << "first difference at " << Where(i);
            // A field of the wrong size shifts all that follows, so later differences would say
            // little.
            break;
        }
    }
    // Also catches bytes written after the last described line, which the loop does not look at.
    // EXPECT_TRUE with the two sizes keeps the binary text out of the message.
    EXPECT_TRUE(written == golden) << written.size() << " bytes written, " << golden.size()
                                   << " described";
}

TEST_P(FileLayout, ReaderGivesEveryFieldItsValue) {
    Contents read;
    ASSERT_TRUE(GetParam().read(golden, tmp.Path(), read));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!HasField(i)) continue;
        std::string got;
        EXPECT_TRUE(Matches(read, i, &got)) << Where(i) << ": read " << got;
    }
}

// A value of the same form, different from the one there and within the range of every coded
// field (each range begins at 0 or 1).
std::string Probe(const Line& l) {
    auto bytesOf = [](auto v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); };
    // 5 becomes 4 and 1 becomes 0, while 0 becomes 1, so the result stays at or below the old
    // value except from 0, and never goes negative for an unsigned field.
    auto other = [](long long v) { return v == 0 ? 1 : v - 1; };
    const Value v = Decode(l);
    const long long i = std::holds_alternative<long long>(v) ? std::get<long long>(v) : 0;
    switch (l.form) {
    case Form::B: return bytesOf(static_cast<std::uint8_t>(other(i)));
    case Form::W: return bytesOf(static_cast<std::uint16_t>(other(i)));
    case Form::L: return bytesOf(static_cast<std::int32_t>(other(i)));
    case Form::T: return bytesOf(static_cast<std::uint32_t>(other(i)));
    // 2.5 becomes 3.5. A double so large that adding 1 rounds back to itself would be left
    // unchanged, and the test would then skip the line.
    case Form::D: return bytesOf(std::get<double>(v) + 1.0);
    // Lowers only the first of the two numbers; the second keeps its bytes.
    case Form::P: return bytesOf(static_cast<std::int32_t>(Little<std::int32_t>(l.bytes) - 1)) +
                         l.bytes.substr(4);
    case Form::S: {
        std::string b = l.bytes;
        // Flips the lowest bit of the last character, 41 to 40 for instance. The length byte
        // stays, so nothing behind the string moves. An empty string has no character to change
        // and is returned as it is.
        if (b.size() > 1) b.back() ^= 1;
        return b;
    }
    default: return l.bytes;
    }
}

// For each probed line, reads the whole file again with that line's bytes changed, then expects
// that field to differ and all other described fields to keep their values. Two fields exchanged
// in both writer and reader fail here, because the change turns up under the wrong name.
TEST_P(FileLayout, EachFieldsBytesReachThatFieldAlone) {
    int probed = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // C lines are not changed here, but they are still checked in the inner loop.
        if (!HasField(i) || lines[i].form == Form::C) continue;
        const std::string changed = Probe(lines[i]);
        if (changed == lines[i].bytes) continue;  // an empty string
        ++probed;
        // Starts from the unchanged bytes each time, so only one line differs from the
        // description.
        std::string bytes = golden;
        // Probe keeps the length, so the offsets of all other lines stay valid.
        bytes.replace(lines[i].offset, changed.size(), changed);
        Contents read;
        // The changed value must still be one the reader accepts; a refusal ends the test at this
        // line.
        ASSERT_TRUE(GetParam().read(bytes, tmp.Path(), read)) << Where(i);
        EXPECT_FALSE(Matches(read, i)) << Where(i) << ": its bytes changed, the field did not";
        for (std::size_t j = 0; j < lines.size(); ++j) {
            if (j == i || !HasField(j)) continue;
            std::string got;
            EXPECT_TRUE(Matches(read, j, &got))
                << "the bytes of " << Where(i) << " reached " << Where(j) << ": " << got;
        }
    }
    // Fails if every line was skipped, when the loop would have proved nothing.
    EXPECT_GT(probed, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, FileLayout, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<FileKind>& info) {
                             std::string name = info.param.description;
                             // GoogleTest does not allow a dot in a test name, so "document.txt"
                             // becomes "document".
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
