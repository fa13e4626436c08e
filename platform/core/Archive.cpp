/*
 * Encodes and decodes a little-endian byte stream, each archive working in the one direction its
 * constructor fixes. Storing fills a buffer, of which m_used bytes count, and hands it to the
 * caller or in chunks to a sink; loading reads a view from m_pos and throws when the data runs
 * short or a tag or count is bad. The two-way field methods let one Serialize serve both
 * directions, so the order of its calls is the record layout. Classes and objects share one
 * numbering, which writer and reader must advance in step.
 */
#include "platform/core/Archive.h"

#include <algorithm>
#include <cstring>

namespace {

// The tags must not overlap: a short class reference is 0x8000 plus an index below 0x7FFF, so it
// reaches 0xFFFE at most and cannot be taken for the new-class tag.
constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
constexpr std::size_t kMaxClassName = 64;

}  // namespace

CArchive::CArchive(const CClassRegistry& registry) : m_registry(registry), m_storing(true) {}

CArchive::CArchive(const CClassRegistry& registry, std::function<bool(std::string_view)> sink, std::size_t chunk)
    : m_registry(registry), m_storing(true), m_sink(std::move(sink)) {
    // The last partial chunk stays in this buffer until Flush runs.
    m_out.resize(chunk);
}

CArchive::CArchive(std::string_view data, const CClassRegistry& registry)
    : m_registry(registry), m_storing(false), m_in(data) {
    m_loadMap.push_back(nullptr);  // index 0 is null
}

void CArchive::Fail(CArchiveException::Cause cause, const char* what) {
    throw CArchiveException(cause, what);
}

void CArchive::Need(std::size_t n) {
    if (Remaining() < n) Fail(CArchiveException::endOfFile, "archive ends early");
}

namespace {

// The n low bytes of v, least significant first.
template <std::size_t n>
void PutLittleEndian(char* out, std::uint64_t v) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(v >> (8 * i));
}

template <std::size_t n>
std::uint64_t LittleEndianAt(std::string_view in, std::size_t pos) {
    std::uint64_t v = 0;
    // Going through uint8_t stops a char such as 0x80 from being sign-extended over the higher
    // bytes.
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{static_cast<std::uint8_t>(in[pos + i])} << (8 * i);
    return v;
}

}  // namespace

void CArchive::Reserve(std::size_t bytes) {
    if (bytes > m_out.size()) m_out.resize(bytes);
}

void CArchive::MakeRoom(std::size_t n) {
    if (m_sink) {
        // Flushing empties the buffer, so with a sink it grows only for an item larger than the
        // whole buffer.
        Flush();
        if (n <= m_out.size()) return;
    }
    // With 1000 bytes of buffer, 990 used and 50 wanted, the new size is 2256.
    m_out.resize(std::max(2 * m_out.size(), m_used + n) + 256);
}

bool CArchive::Flush() {
    if (m_sink && m_used > 0) {
        // After a refusal the bytes are dropped: the file is given up anyway.
        if (!m_sinkFailed) m_sinkFailed = !m_sink(std::string_view(m_out.data(), m_used));
        m_used = 0;
    }
    // A refusal sticks, so checking the result of the last Flush is enough.
    return !m_sinkFailed;
}

const std::string& CArchive::Bytes() const {
    if (m_out.size() != m_used) m_out.resize(m_used);
    return m_out;
}

std::string CArchive::TakeBytes() {
    m_out.resize(m_used);
    m_used = 0;
    return std::move(m_out);
}

void CArchive::WriteByte(std::uint8_t v) { *Grow(1) = static_cast<char>(v); }

void CArchive::WriteWord(std::uint16_t v) { PutLittleEndian<2>(Grow(2), v); }

void CArchive::WriteDWord(std::uint32_t v) { PutLittleEndian<4>(Grow(4), v); }

void CArchive::WriteDouble(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutLittleEndian<8>(Grow(8), bits);
}

void CArchive::WriteString(const std::string& s) {
    std::size_t n = s.size();
    // The length takes one byte, or 0xFF and a word, or 0xFF, 0xFFFF and a double word; 300 bytes
    // are prefixed FF 2C 01. Length 0xFFFE already takes the longest form, because ReadString
    // treats that word as the mark of a wide string.
    if (n < 255) {
        WriteByte(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDWord(static_cast<std::uint32_t>(n));
    }
    if (n > 0) std::memcpy(Grow(n), s.data(), n);
}

void CArchive::WriteCount(std::size_t n) {
    if (n < 0xFFFF) {
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteWord(0xFFFF);
        WriteDWord(static_cast<std::uint32_t>(n));
    }
}

std::uint8_t CArchive::ReadByte() {
    Need(1);
    return static_cast<std::uint8_t>(m_in[m_pos++]);
}

std::uint16_t CArchive::ReadWord() {
    Need(2);
    const auto v = static_cast<std::uint16_t>(LittleEndianAt<2>(m_in, m_pos));
    m_pos += 2;
    return v;
}

std::uint32_t CArchive::ReadDWord() {
    Need(4);
    const auto v = static_cast<std::uint32_t>(LittleEndianAt<4>(m_in, m_pos));
    m_pos += 4;
    return v;
}

double CArchive::ReadDouble() {
    Need(8);
    const std::uint64_t bits = LittleEndianAt<8>(m_in, m_pos);
    m_pos += 8;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string CArchive::ReadString() {
    std::size_t n = ReadByte();
    if (n == 0xFF) {
        n = ReadWord();
        // 0xFFFE marks a wide string, which these files never hold.
        if (n == 0xFFFE) Fail(CArchiveException::badString, "wide string in archive");
        if (n == 0xFFFF) n = ReadDWord();
    }
    // Must come before substr, which would quietly clip an excessive length while m_pos still
    // moved past the end and made Remaining wrap around.
    Need(n);
    std::string s(m_in.substr(m_pos, n));
    m_pos += n;
    return s;
}

std::size_t CArchive::ReadCount(std::size_t minElementSize) {
    std::size_t n = ReadWord();
    if (n == 0xFFFF) n = ReadDWord();
    // Dividing avoids the overflow a multiplication could have. With 10 bytes left and a minimum
    // of 2, a count of 5 passes and 6 throws.
    if (minElementSize > 0 && n > Remaining() / minElementSize)
        Fail(CArchiveException::badCount, "count larger than the archive");
    return n;
}

void CArchive::B(std::uint8_t& v) {
    if (m_storing) WriteByte(v);
    else v = ReadByte();
}

void CArchive::W(int& v) {
    // The sign is lost: -1 is stored as 0xFFFF and loads as 65535.
    if (m_storing) WriteWord(static_cast<std::uint16_t>(static_cast<unsigned>(v) & 0xFFFFu));
    else v = ReadWord();
}

void CArchive::L(int& v) {
    if (m_storing) WriteDWord(static_cast<std::uint32_t>(v));
    else v = static_cast<std::int32_t>(ReadDWord());
}

void CArchive::W(int& v, int lo, int hi) {
    int before = v;
    W(v);
    // The bytes are consumed even when the value is rejected, so the fields after it stay aligned.
    if (IsLoading() && (v < lo || v > hi)) v = before;
}

void CArchive::L(int& v, int lo, int hi) {
    int before = v;
    L(v);
    if (IsLoading() && (v < lo || v > hi)) v = before;
}

void CArchive::DW(std::uint32_t& v) {
    if (m_storing) WriteDWord(v);
    else v = ReadDWord();
}

void CArchive::D(double& v) {
    if (m_storing) WriteDouble(v);
    else v = ReadDouble();
}

void CArchive::P(CSize& v) {
    L(v.cx);
    L(v.cy);
}

void CArchive::T(std::int64_t& v) {
    if (m_storing) WriteDWord(static_cast<std::uint32_t>(v));
    else v = ReadDWord();
}

void CArchive::S(std::string& v) {
    if (m_storing) WriteString(v);
    else v = ReadString();
}

void CArchive::Strings(std::vector<std::string>& v) {
    if (m_storing) {
        WriteCount(v.size());
        for (const std::string& s : v) WriteString(s);
    } else {
        // A string takes at least its length byte, hence 1; the bound also keeps reserve in
        // proportion to the input.
        std::size_t n = ReadCount(1);
        v.clear();
        v.reserve(n);
        for (std::size_t i = 0; i < n; ++i) v.push_back(ReadString());
    }
}

void CArchive::WriteClassRef(std::uint32_t classIndex) {
    if (classIndex < kBigObjectTag) {
        WriteWord(static_cast<std::uint16_t>(kClassTag | classIndex));
    } else {
        WriteWord(kBigObjectTag);
        WriteDWord(kBigClassTag | classIndex);
    }
}

// The first object of a class is preceded by the new-class tag, schema and name, later ones by a
// reference to the class's index. Two plain objects of one class give class 1, object 2, then tag
// 0x8001 and object 3. obj must not be null.
void CArchive::WriteObject(const CObject* obj) {
    const CRuntimeClass* cls = obj->GetRuntimeClass();
    auto it = m_storeClasses.find(cls);
    if (it == m_storeClasses.end()) {
        WriteWord(kNewClassTag);
        WriteWord(cls->m_wSchema);
        std::size_t len = std::strlen(cls->m_lpszClassName);
        WriteWord(static_cast<std::uint16_t>(len));
        if (len > 0) std::memcpy(Grow(len), cls->m_lpszClassName, len);
        m_storeClasses.emplace(cls, m_mapCount++);
    } else {
        WriteClassRef(it->second);
    }
    // Counted before Serialize so that objects nested in this one get later numbers, as in
    // ReadObject.
    m_mapCount++;  // the object's own index
    // Serialize writes only; the record is not changed.
    const_cast<CObject*>(obj)->Serialize(*this);
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass* expected) {
    std::uint16_t tag = ReadWord();
    const CRuntimeClass* cls = nullptr;
    // Tested first because 0xFFFF also has the class bit set.
    if (tag == kNewClassTag) {
        std::uint16_t schema = ReadWord();
        std::uint16_t len = ReadWord();
        if (len >= kMaxClassName) Fail(CArchiveException::badClass, "class name too long");
        Need(len);
        std::string_view name = m_in.substr(m_pos, len);
        m_pos += len;
        cls = m_registry.Find(name);
        if (!cls || !cls->m_pfnCreateObject) Fail(CArchiveException::badClass, "unknown class");
        if (schema != cls->m_wSchema) Fail(CArchiveException::badSchema, "wrong schema");
        m_loadMap.push_back(cls);
    } else {
        std::uint32_t classIndex;
        if (tag == kNullTag) Fail(CArchiveException::badIndex, "null element");
        if (tag == kBigObjectTag) {
            std::uint32_t big = ReadDWord();
            if (!(big & kBigClassTag)) Fail(CArchiveException::badIndex, "reference to an object");
            classIndex = big & ~kBigClassTag;
        } else if (tag & kClassTag) {
            classIndex = tag & ~kClassTag;
        } else {
            Fail(CArchiveException::badIndex, "reference to an object");
        }
        // After one plain object the map holds null, class, null: index 1 is accepted, 2 is an
        // object and 3 lies past the end.
        if (classIndex == 0 || classIndex >= m_loadMap.size() || !m_loadMap[classIndex])
            Fail(CArchiveException::badIndex, "bad class reference");
        cls = m_loadMap[classIndex];
    }
    // Compared before anything is created; List relies on this for its static_cast.
    if (cls != expected) Fail(CArchiveException::wrongClass, "object of the wrong class");
    std::unique_ptr<CObject> obj(cls->m_pfnCreateObject());
    m_loadMap.push_back(nullptr);  // the object's index
    obj->Serialize(*this);
    return obj;
}
