// Little-endian archive encoding shared by the document, defaults and catalogue files:
// length-prefixed strings, counted object lists with class tags and one shared index counter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/OwnedList.h"

struct CSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const CSize&) const = default;
};

class CArchiveException : public std::runtime_error {
public:
    enum Cause { endOfFile, badClass, badSchema, badIndex, badCount, badString, wrongClass };
    CArchiveException(Cause cause, const char* what) : std::runtime_error(what), m_cause(cause) {}
    Cause m_cause;
};

class CArchive {
public:
    // A storing archive that collects its bytes in memory.
    explicit CArchive(const CClassRegistry& registry);
    // A loading archive over bytes that must outlive it.
    CArchive(std::string_view data, const CClassRegistry& registry);

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

    const std::string& Bytes() const;
    // Takes the collected bytes out of a storing archive.
    std::string TakeBytes();
    // Room for a storing archive's bytes, so that they are not copied as they grow.
    void Reserve(std::size_t bytes);
    std::size_t Remaining() const { return m_in.size() - m_pos; }
    bool AtEnd() const { return m_pos >= m_in.size(); }

    // Raw forms.
    void WriteByte(std::uint8_t v);
    void WriteWord(std::uint16_t v);
    void WriteDWord(std::uint32_t v);
    void WriteDouble(double v);
    void WriteString(const std::string& s);
    void WriteCount(std::size_t n);
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadDWord();
    double ReadDouble();
    std::string ReadString();
    // A count that cannot exceed what the remaining bytes could hold at minElementSize each.
    std::size_t ReadCount(std::size_t minElementSize);

    // Either direction: writes the field when storing, reads it when loading.
    void B(std::uint8_t& v);
    void W(int& v);  // low 16 bits out, zero-extended in
    void L(int& v);
    // Coded fields: a value read outside lo..hi leaves the field as it was, which for a record
    // just made is its initial value.
    void W(int& v, int lo, int hi);
    void L(int& v, int lo, int hi);
    void DW(std::uint32_t& v);
    void D(double& v);
    void P(CSize& v);
    void T(std::int64_t& v);  // seconds since 1970 as an unsigned 32-bit number
    void S(std::string& v);
    void Strings(std::vector<std::string>& v);

    template <class T>
    void List(kel::OwnedList<T>& list) {
        if (IsStoring()) {
            WriteCount(list.size());
            for (T* p : list) WriteObject(p);
        } else {
            std::size_t n = ReadCount(2);
            for (std::size_t i = 0; i < n; ++i) {
                std::unique_ptr<CObject> obj = ReadObject(&T::kClass);
                list.Append(std::unique_ptr<T>(static_cast<T*>(obj.release())));
            }
        }
    }

    void WriteObject(const CObject* obj);
    // Reads one object that must be of the given class; refuses null and back-references.
    std::unique_ptr<CObject> ReadObject(const CRuntimeClass* expected);

private:
    [[noreturn]] static void Fail(CArchiveException::Cause cause, const char* what);
    void Need(std::size_t n);
    void WriteClassRef(std::uint32_t classIndex);

    const CClassRegistry& m_registry;
    bool m_storing;
    char* Grow(std::size_t n);

    mutable std::string m_out;  // m_used bytes written, the rest room for more
    std::size_t m_used = 0;
    std::string_view m_in;
    std::size_t m_pos = 0;
    // One counter numbers classes and objects alike, from 1.
    std::uint32_t m_mapCount = 1;
    std::map<const CRuntimeClass*, std::uint32_t> m_storeClasses;
    std::vector<const CRuntimeClass*> m_loadMap;  // index -> class, null for an object
};
