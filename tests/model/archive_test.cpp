/*
 * Pins the byte format of the archive and its behaviour on malformed input. Lists are written into
 * one archive and read back in the same order, because classes and objects share one running
 * number from 1 that both sides must count alike. A class is spelled out at its first use and
 * afterwards named by its number. Expected bytes are built by hand, so a change of format shows up
 * even when writer and reader still agree with each other.
 */
#include "platform/core/Archive.h"

#include <gtest/gtest.h>

#include "model/KelControl.h"
#include "platform/core/Cp932.h"

namespace {

// The loop variable is unsigned so that bytes from 0x80 up do not give a negative table index. A
// space follows the last byte too, which is why the expected strings end in one.
std::string Hex(const std::string& s) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += d[c >> 4];
        out += d[c & 15];
        out += ' ';
    }
    return out;
}

std::string StandardCaseBytes() {
    CKelControl model;
    model.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    CArchive ar(ModelClassRegistry());
    ar.List(model.m_listCases);
    ar.List(model.m_listLongComb);
    return ar.Bytes();
}

TEST(Archive, StandardCaseListHasTheDocumentedBytes) {
    std::string bytes = StandardCaseBytes();
    std::string cases = bytes.substr(0, 182);
    // In order: count 5, the new-class tag FFFF, schema 0, name length 11. The explicit sizes keep
    // the zero bytes, and the class name is a literal of its own because its leading C would be
    // read as another digit of the hex escape before it.
    std::string expectedHead =
        std::string("\x05\x00\xFF\xFF\x00\x00\x0B\x00", 8) + "CStressName" +
        std::string("\x01G\x04\x8C\xC5\x92\xE8", 7);
    std::string one("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8);
    expectedHead += one + one + one;
    // 0x8001, low byte first, is the class bit plus class number 1: the second element refers to
    // CStressName instead of repeating its name.
    expectedHead += std::string("\x01\x80\x01P\x04\x90\xCF\x8D\xDA", 9);
    EXPECT_EQ(Hex(cases.substr(0, expectedHead.size())), Hex(expectedHead));
    // The long-term list follows at byte 182, its class taking index 7.
    std::string longList = std::string("\x01\x00\xFF\xFF\x00\x00\x0C\x00", 8) + "CStringTable" +
                           std::string("\x03G+P\x00\x00", 6) + std::string(8, '\0');
    // Comparing everything from byte 182 to the end also shows that nothing follows the list.
    // Index 7 comes from class 1 and its five objects, 2 to 6.
    EXPECT_EQ(Hex(bytes.substr(182)), Hex(longList));
}

TEST(Archive, ArchiveHandingOutPiecesGivesTheSameBytes) {
    const std::string want = StandardCaseBytes();
    // Pieces smaller than the lists, and a string longer than a piece.
    std::string got;
    int pieces = 0;
    CArchive ar(ModelClassRegistry(), [&](std::string_view piece) {
        got += piece;
        ++pieces;
        return true;
    }, 64);
    CKelControl model;
    model.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    ar.List(model.m_listCases);
    ar.List(model.m_listLongComb);
    std::string longText(1000, 'x');
    ar.S(longText);
    EXPECT_TRUE(ar.Flush());
    EXPECT_GT(pieces, 2);
    EXPECT_EQ(Hex(got), Hex(want + std::string("\xFF\xE8\x03", 3) + longText));

    // A refused piece is reported at the end, and nothing more is handed out.
    int calls = 0;
    // The list alone takes 182 bytes, so further pieces of 64 would have been due after the
    // refusal. List itself reports nothing; the failure appears in Flush.
    CArchive refused(ModelClassRegistry(), [&](std::string_view) {
        ++calls;
        return false;
    }, 64);
    refused.List(model.m_listCases);
    EXPECT_FALSE(refused.Flush());
    EXPECT_EQ(calls, 1);
}

TEST(Archive, ReadsBackWhatItWrote) {
    std::string bytes = StandardCaseBytes();
    CArchive in(bytes, ModelClassRegistry());
    kel::OwnedList<CStressName> cases;
    kel::OwnedList<CStringTable> comb;
    in.List(cases);
    in.List(comb);
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(cases.size(), 5u);
    EXPECT_EQ(cases[4]->m_strSymbol, "K");
    EXPECT_EQ(cases[4]->m_strName, CP932("地震"));
    ASSERT_EQ(comb.size(), 1u);
    EXPECT_EQ(comb[0]->m_strText, "G+P");
}

TEST(Archive, StringAndCountForms) {
    // A length up to 254 takes one byte; up to 65533 it is FF and a word; beyond that FF, FFFF and
    // a double word, 1 + 2 + 4 = 7 bytes. The long form starts at 65534 because the word FFFE
    // marks a wide string. Plain counts have no such mark and switch only at 65535.
    struct Case {
        size_t n;
        size_t header;
    } cases[] = {{0, 1}, {254, 1}, {255, 3}, {65533, 3}, {65534, 7}, {70000, 7}};
    for (const Case& c : cases) {
        CArchive out(ModelClassRegistry());
        std::string s(c.n, 'a');
        out.WriteString(s);
        EXPECT_EQ(out.Bytes().size(), c.n + c.header) << c.n;
        CArchive in(out.Bytes(), ModelClassRegistry());
        EXPECT_EQ(in.ReadString(), s);
    }
    CArchive out(ModelClassRegistry());
    out.WriteCount(65534);
    out.WriteCount(65535);
    EXPECT_EQ(Hex(out.Bytes()), "FE FF FF FF FF FF 00 00 ");
}

TEST(Archive, WordFieldsKeepTheLow16BitsAndReadBackZeroExtended) {
    // 70000 is 0x11170, so its word is 0x1170. A -1 written as a word comes back as 65535, whereas
    // L keeps all 32 bits and the sign.
    CArchive out(ModelClassRegistry());
    int status = -1, big = 70000, support = -3;
    out.W(status);
    out.W(big);
    out.L(support);
    EXPECT_EQ(Hex(out.Bytes()), "FF FF 70 11 FD FF FF FF ");
    CArchive in(out.Bytes(), ModelClassRegistry());
    int a = 0, b = 0, c = 0;
    in.W(a);
    in.W(b);
    in.L(c);
    EXPECT_EQ(a, 65535);
    EXPECT_EQ(b, 70000 & 0xFFFF);
    EXPECT_EQ(c, -3);
}

// Class indexes of 0x7FFF and above use the six-byte class reference.
TEST(Archive, BigClassIndexes) {
    kel::OwnedList<CSubLine> lines;
    for (int i = 0; i < 0x4000; ++i) lines.Emplace(i * 1.0, 0);
    kel::OwnedList<CStressName> cases;
    cases.Emplace("A", "a", 1.0, 1.0, 1.0);
    cases.Emplace("B", "b", 1.0, 1.0, 1.0);
    CArchive out(ModelClassRegistry());
    out.List(lines);
    out.List(cases);
    // CSubLine is class 1 with objects 2..0x4001, CStressName class 0x4002; another 0x4000
    // lines push the counter so that CStringTable becomes class 0x8005.
    kel::OwnedList<CSubLine> more;
    // The two cases took 0x4003 and 0x4004, so these lines run from 0x4005 to 0x8004. CSubLine
    // keeps number 1 and uses up no new one.
    for (int i = 0; i < 0x4000; ++i) more.Emplace(0.0, 1);
    kel::OwnedList<CStringTable> comb;
    comb.Emplace("G+P", 0, 0.0);
    // A second element is needed: the first one spells out the class name, and only the next
    // refers to it by number.
    comb.Emplace("G+P+S", 0, 0.0);
    out.List(more);
    out.List(comb);
    const std::string& b = out.Bytes();
    // The second combination record starts with W 0x7FFF, DW 0x80000000 | 0x8005.
    std::string tail = b.substr(b.size() - (6 + 6 + 2 + 8));
    // The last record has 22 bytes: 6 for the class reference, 6 for the length and text of
    // "G+P+S", and 10 for its two zero fields.
    EXPECT_EQ(Hex(tail.substr(0, 6)), "FF 7F 05 80 00 80 ");

    CArchive in(b, ModelClassRegistry());
    kel::OwnedList<CSubLine> l1, l2;
    kel::OwnedList<CStressName> c1;
    kel::OwnedList<CStringTable> c2;
    in.List(l1);
    in.List(c1);
    in.List(l2);
    in.List(c2);
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(c2.size(), 2u);
    EXPECT_EQ(c2[1]->m_strText, "G+P+S");
    EXPECT_EQ(l2.size(), 0x4000u);
}

std::string W(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
std::string DW(uint32_t v) { return W(v & 0xFFFF) + W(v >> 16); }
std::string NewClass(const std::string& name, uint16_t schema = 0) {
    return W(0xFFFF) + W(schema) + W(static_cast<uint16_t>(name.size())) + name;
}
// The body of one CStressName with an empty name and three factors of 1.0. The symbol must stay
// under 255 characters, as its length is written as a single byte.
std::string Case(const std::string& sym) {
    std::string one("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8);
    return std::string(1, char(sym.size())) + sym + std::string("\x00", 1) + one + one + one;
}

// Passes if reading throws a CArchiveException with the given cause or with alsoOk, whose default
// of -1 means no second cause. Any other exception escapes and fails the test.
void ExpectRefused(const std::string& bytes, CArchiveException::Cause cause, const char* what,
                   CArchiveException::Cause alsoOk = CArchiveException::Cause(-1)) {
    CArchive in(bytes, ModelClassRegistry());
    kel::OwnedList<CStressName> list;
    try {
        in.List(list);
        ADD_FAILURE() << what << ": accepted";
    } catch (const CArchiveException& e) {
        if (e.m_cause != alsoOk) {
            EXPECT_EQ(e.m_cause, cause) << what << ": " << e.what();
        }
    }
}

TEST(Archive, RefusesMalformedStreams) {
    std::string good = W(2) + NewClass("CStressName") + Case("G") + W(0x8001) + Case("P");
    {
        // The uncut stream must be accepted first, or the refusals below could come from a mistake
        // in the helpers.
        CArchive in(good, ModelClassRegistry());
        kel::OwnedList<CStressName> list;
        in.List(list);
        EXPECT_EQ(list.size(), 2u);
    }
    using C = CArchiveException;
    // A cut stream either ends early or holds a count its bytes cannot carry.
    for (size_t n = 0; n < good.size(); ++n)
        ExpectRefused(good.substr(0, n), C::endOfFile, "truncated", C::badCount);
    ExpectRefused(W(1) + NewClass("CStressNamX") + Case("G"), C::badClass, "unknown class");
    ExpectRefused(W(1) + NewClass("CABolt") + Case("G"), C::badClass, "class never created");
    ExpectRefused(W(1) + NewClass("CStressName", 1) + Case("G"), C::badSchema, "schema 1");
    ExpectRefused(W(1) + NewClass(std::string(64, 'C')) + Case("G"), C::badClass, "long name");
    ExpectRefused(W(1) + W(0) + Case("G"), C::badIndex, "null element");
    // Replaces the second element's tag with 2, the number of the object G. Without the class bit
    // it names an object already read, which a list does not take again.
    ExpectRefused(good.substr(0, good.size() - Case("P").size() - 2) + W(0x0002) + Case("P"),
                  C::badIndex, "back-reference");
    ExpectRefused(W(2) + NewClass("CStressName") + Case("G") + W(0x7FFF) + DW(2) + Case("P"),
                  C::badIndex, "big back-reference");
    ExpectRefused(W(2) + NewClass("CStressName") + Case("G") + W(0x8002) + Case("P"),
                  C::badIndex, "class reference to an object");
    ExpectRefused(W(1) + W(0x8001) + Case("G"), C::badIndex, "class reference before any class");
    // CSubLine is a known class, so the cause is wrongClass and not badClass: it just does not
    // belong in a list of CStressName.
    ExpectRefused(W(1) + NewClass("CSubLine") + std::string(10, '\0'), C::wrongClass,
                  "wrong class in typed list");
    ExpectRefused(W(0xFFFF) + DW(0xFFFFFFF0u) + NewClass("CStressName"), C::badCount,
                  "huge count");
    ExpectRefused(W(1) + NewClass("CStressName") + "\xFF" + W(0xFFFF) + DW(0x7FFFFFFF),
                  C::endOfFile, "huge string");
    ExpectRefused(W(1) + NewClass("CStressName") + "\xFF" + W(0xFFFE), C::badString,
                  "wide string");
}

}  // namespace
