// Root object class of the model's records: run-time class record, creation by name, Serialize.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    std::uint16_t m_wSchema;
    CObject* (*m_pfnCreateObject)();  // null: the name is known but nothing is made from it
};

class CObject {
public:
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar) = 0;
};

// The classes an archive may create by name.
class CClassRegistry {
public:
    void Add(const CRuntimeClass* cls) { m_classes.push_back(cls); }
    const CRuntimeClass* Find(std::string_view name) const {
        for (const CRuntimeClass* c : m_classes)
            if (name == c->m_lpszClassName) return c;
        return nullptr;
    }

private:
    std::vector<const CRuntimeClass*> m_classes;
};

#define KEL_DECLARE_SERIAL(cls)                                                        \
public:                                                                                \
    static const ::CRuntimeClass kClass;                                               \
    const ::CRuntimeClass* GetRuntimeClass() const override { return &kClass; }        \
    static ::CObject* CreateObject() { return new cls; }

#define KEL_IMPLEMENT_SERIAL(cls) const ::CRuntimeClass cls::kClass = {#cls, 0, &cls::CreateObject};
