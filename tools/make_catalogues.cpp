// Writes the shipped section and material catalogues from the plain data lists in
// resources/catalogues: make_catalogues OUTDIR LIST...
//
// A list holds directives and data lines ('#' starts a comment line):
//   file NAME            starts a section catalogue of that file name
//   comment TEXT         its comment
//   shape H|box|pipe|rect|circle|direct
//   corner K             box corner radius r = K * t
//   -TEXT                a heading entry named "-TEXT"
//   numbers              one section: H B tw tf r | H B t | D t | B D | D
//   materials SI GRAV    starts the two material catalogues; lines: name kind F1 F2 F1 F2
// Properties come from the program's own formulas with rounding on, names from MakeName.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Steel.h"
#include "model/SteelTable.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"

namespace {

// Raised for bad list data and for failed writes alike. Messages carry no position, because main
// catches this type and puts the list name and line number in front.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ToCp932(const std::string& utf8) {
    std::optional<std::string> s = kel::Utf8ToCp932(utf8);
    if (!s) throw Error("not convertible to CP932: " + utf8);
    return *s;
}

// Splits at whitespace, so a blank line gives an empty vector, which Line relies on to skip it.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Converts the words from index `from` on; 1 skips a leading directive or name. No words left
// gives an empty vector, so callers check the count themselves.
std::vector<double> Numbers(const std::vector<std::string>& words, std::size_t from) {
    std::vector<double> v;
    for (std::size_t i = from; i < words.size(); ++i) {
        double d;
        if (!kel::ParseDouble(words[i], &d)) throw Error("not a number: " + words[i]);
        v.push_back(d);
    }
    return v;
}

// Returns the text after the first occurrence of word, which must be in the line. Inner and
// trailing blanks survive, unlike with Words. If only blanks follow, find_first_not_of gives npos
// and the erase empties the string.
std::string Rest(const std::string& line, const std::string& word) {
    std::string r = line.substr(line.find(word) + word.size());
    r.erase(0, r.find_first_not_of(" \t"));
    return r;
}

// Builds one catalogue, or one material pair, at a time: Line collects entries in memory and
// Finish writes them out and resets. The last catalogue has no following directive to close it, so
// the caller must call Finish after the last line.
class Writer {
public:
    explicit Writer(std::string outDir) : m_dir(std::move(outDir) + "/") {}

    void Line(const std::string& raw) {
        std::string line = raw;
        // Lists with CRLF endings leave a '\r' after getline, which Rest would otherwise carry
        // into file names and comments.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = Words(line);
        if (w.empty() || w[0][0] == '#') return;
        if (w[0] == "file") {
            // Must come before m_file changes, since Finish saves the previous catalogue under the
            // old name and then clears all settings.
            Finish();
            m_file = Rest(line, "file");
            m_kind = Kind::sections;
        } else if (w[0] == "materials") {
            Finish();
            if (w.size() != 3) throw Error("materials needs two file names");
            m_file = w[1];
            m_gravFile = w[2];
            m_kind = Kind::materials;
        } else if (m_kind == Kind::none) {
            throw Error("data before a file or materials line");
        } else if (w[0] == "comment") {
            m_comment = ToCp932(Rest(line, "comment"));
        } else if (w[0] == "shape") {
            static const std::map<std::string, std::uint8_t> kShapes = {
                {"H", kShapeH},         {"box", kShapeBox},       {"pipe", kShapePipe},
                {"rect", kShapeRect},   {"circle", kShapeCircle}, {"direct", kShapeDirect}};
            // A wrong word count is mapped to end() so that it fails like an unknown shape.
            auto it = w.size() == 2 ? kShapes.find(w[1]) : kShapes.end();
            if (it == kShapes.end()) throw Error("unknown shape");
            m_shape = it->second;
        } else if (w[0] == "corner") {
            std::vector<double> k = Numbers(w, 1);
            if (k.size() != 1) throw Error("corner needs one factor");
            m_corner = k[0];
        } else if (m_kind == Kind::materials) {
            Material(w);
        } else if (w[0][0] == '-') {
            // The leading '-' decides, so such a line is never read as numbers. The name runs to
            // the end of the line with its inner spaces: "  -Wide series" is stored as "-Wide
            // series".
            CSteel s;
            s.m_byInfo[0] = m_shape;
            s.m_strName = ToCp932(line.substr(line.find('-')));
            Add(s);
        } else {
            Section(Numbers(w, 0));
        }
    }

    // Does nothing but reset when no catalogue is open, so calling it again is harmless.
    void Finish() {
        if (m_kind == Kind::sections) {
            if (SaveSteelTable(Path(m_file), m_sections, m_comment) != 0)
                throw Error("cannot write " + m_file);
        } else if (m_kind == Kind::materials) {
            if (kel::SaveSteelRawTableAt(Path(m_file), m_si) != 0 ||
                kel::SaveSteelRawTableAt(Path(m_gravFile), m_grav) != 0)
                throw Error("cannot write the material catalogues");
        }
        // Shape, corner and comment go back to their defaults too, so each catalogue has to state
        // its own.
        m_kind = Kind::none;
        m_sections.Clear();
        m_si.Clear();
        m_grav.Clear();
        m_names.clear();
        m_comment.clear();
        m_shape = kShapeH;
        m_corner = 0.0;
    }

private:
    enum class Kind { none, sections, materials };

    // Names stay in UTF-8 until here, which lets error messages quote them as written in the list.
    std::string Path(const std::string& utf8Name) const {
        // The same mapping from the model's CP932 names to files that the program uses.
        std::string path = kel::ProgramFilePath(m_dir, ToCp932(utf8Name));
        if (path.empty()) throw Error("not a bare file name: " + utf8Name);
        return path;
    }

    // Names must be unique within a catalogue, headings included.
    void Add(const CSteel& s) {
        if (!m_names.insert(s.m_strName).second) throw Error("name given twice");
        m_sections.Emplace(s);
    }

    void Section(const std::vector<double>& v) {
        // Direct shapes are absent, so under "shape direct" only heading lines are accepted.
        static const std::map<std::uint8_t, std::size_t> kCounts = {
            {kShapeH, 5}, {kShapeBox, 3}, {kShapePipe, 2}, {kShapeRect, 2}, {kShapeCircle, 1}};
        auto it = kCounts.find(m_shape);
        if (it == kCounts.end()) throw Error("this shape takes no data lines");
        if (v.size() != it->second) throw Error("wrong number of dimensions");
        // Written as a negation so that NaN is refused as well.
        for (double d : v)
            if (!(d > 0.0)) throw Error("dimensions must be positive");
        CSteel s;
        s.m_byInfo[0] = m_shape;
        switch (m_shape) {
        case kShapeH:
            s.m_dH = v[0];
            s.m_dB = v[1];
            s.m_dTw = v[2];
            s.m_dTf = v[3];
            s.m_dR = v[4];
            s.CalcHSection(1);
            break;
        case kShapeBox:
            s.m_dH = v[0];
            s.m_dB = v[1];
            s.m_dTw = v[2];
            // With corner 2.5 and t = 12 the radius is 30; without a corner line it is 0.
            s.m_dR = m_corner * v[2];
            s.CalcBoxSection(1);
            break;
        case kShapePipe:
            s.m_dH = v[0];
            s.m_dTw = v[1];
            s.CalcPipeSection(1);
            break;
        case kShapeRect:
            // Rectangles list B before H, the reverse of the H and box order.
            s.m_dB = v[0];
            s.m_dH = v[1];
            s.CalcRectSection(1);
            break;
        // Only the circle gets here, as kCounts has already turned away other shapes.
        default:
            s.m_dH = v[0];
            s.CalcCircleSection(1);
            break;
        }
        // Add checks m_strName for duplicates, so the name has to be made first.
        s.MakeName();
        Add(s);
    }

    // One line feeds both catalogues, keeping their entries in the same order: "X 1 235 400 2.4
    // 4.1" puts 235 and 400 in m_si, 2.4 and 4.1 in m_grav.
    void Material(const std::vector<std::string>& w) {
        if (w.size() != 6) throw Error("a material needs name, kind and four strengths");
        std::vector<double> v = Numbers(w, 1);
        // v starts at the second word, so v[0] is the kind. The range test runs before the cast,
        // and the comparison refuses fractions such as 1.5.
        if (v[0] < 0 || v[0] > 3 || v[0] != static_cast<int>(v[0])) throw Error("bad kind");
        if (!m_names.insert(w[0]).second) throw Error("name given twice");
        CSteelRaw m;
        m.m_strName = ToCp932(w[0]);
        m.m_nKind = static_cast<std::uint8_t>(v[0]);
        m.m_dF1 = v[1];
        m.m_dF2 = v[2];
        m_si.Emplace(m);
        m.m_dF1 = v[3];
        m.m_dF2 = v[4];
        m_grav.Emplace(m);
    }

    std::string m_dir;
    Kind m_kind = Kind::none;
    std::string m_file, m_gravFile, m_comment;
    std::uint8_t m_shape = kShapeH;
    double m_corner = 0.0;
    kel::OwnedList<CSteel> m_sections;
    kel::OwnedList<CSteelRaw> m_si, m_grav;
    // Holds CP932 names for sections but UTF-8 names for materials; the two never mix because
    // Finish clears the set.
    std::set<std::string> m_names;
};

}  // namespace

// Returns 2 for wrong usage and 1 at the first failing list; catalogues already written by then
// stay on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_catalogues OUTDIR LIST...\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    Writer writer(argv[1]);
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i]);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read\n", argv[i]);
            return 1;
        }
        int lineNo = 0;
        try {
            for (std::string line; std::getline(in, line);) {
                ++lineNo;
                writer.Line(line);
            }
            // Inside the try so that a failed write is reported too, with the number of the list's
            // last line.
            writer.Finish();
        } catch (const Error& e) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[i], lineNo, e.what());
            return 1;
        }
    }
    return 0;
}
