// Section and steel-material catalogue files, and moving their records into the model.
#include "model/SteelTable.h"

#include <string_view>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"

namespace {

constexpr const char* kSectionBanner = "CSteel 1.00";
constexpr std::string_view kSectionWord = "CSteel ";  // the word and the blank after it
constexpr const char* kMaterialBanner = "CSteelRaw 1.00";

// Reads the whole catalogue into temporaries first, so that a damaged file leaves the
// caller's list as it was.
template <class ReadBody>
int LoadCatalogue(const std::string& path, ReadBody readBody) {
    std::string bytes;
    if (path.empty() || !kel::ReadWholeFile(path, &bytes)) return 1;
    try {
        CArchive ar(bytes, ModelClassRegistry());
        return readBody(ar);
    } catch (const CArchiveException&) {
        return 1;
    }
}

template <class Write>
int SaveCatalogue(const std::string& path, Write write) {
    if (path.empty()) return 1;
    CArchive ar(ModelClassRegistry());
    write(ar);
    return kel::WriteFileReplacing(path, ar.Bytes()) ? 0 : 1;
}

template <class T>
void WriteList(CArchive& ar, const kel::OwnedList<T>& list) {
    ar.WriteCount(list.size());
    for (const T* p : list) ar.WriteObject(p);
}

// The first record of equal name takes the values, else a copy goes to the end.
template <class T>
void RegisterInto(kel::OwnedList<T>& list, const T& record) {
    for (T* p : list) {
        if (p->m_strName == record.m_strName) {
            *p = record;
            return;
        }
    }
    list.Emplace(record);
}

template <class T>
void ApplyTo(kel::OwnedList<T>& model, const kel::OwnedList<T>& catalogue) {
    for (const T* c : catalogue)
        for (T* p : model)
            if (p->m_strName == c->m_strName) *p = *c;
}

std::string MaterialCatalogPath(const std::string& programDir) {
    return kel::ProgramFilePath(programDir, kel::MaterialCatalogName(g_nUnitSystem));
}

}  // namespace

int LoadSteelTable(const std::string& path, kel::OwnedList<CSteel>& list, std::string& comment) {
    return LoadCatalogue(path, [&](CArchive& ar) {
        // Any version of the section catalogue is read; only the word must match.
        std::string banner = ar.ReadString();
        if (banner.compare(0, kSectionWord.size(), kSectionWord) != 0) return 1;
        std::string text = ar.ReadString();
        kel::OwnedList<CSteel> read;
        ar.List(read);
        list.TakeFrom(read);
        comment = std::move(text);
        return 0;
    });
}

int SaveSteelTable(const std::string& path, const kel::OwnedList<CSteel>& list,
                   const std::string& comment) {
    return SaveCatalogue(path, [&](CArchive& ar) {
        ar.WriteString(kSectionBanner);
        ar.WriteString(comment);
        WriteList(ar, list);
    });
}

void ApplySteelTable(const kel::OwnedList<CSteel>& list) {
    if (g_pControl) ApplyTo(g_pControl->m_listSections, list);
}

void RegisterSteel(const CSteel& section) {
    if (g_pControl) RegisterInto(g_pControl->m_listSections, section);
}

int LoadSteelRawTable(kel::OwnedList<CSteelRaw>& list) {
    if (!g_pControl) return 1;
    return kel::LoadSteelRawTableAt(MaterialCatalogPath(g_pControl->m_strProgramDir), list);
}

int SaveSteelRawTable(const kel::OwnedList<CSteelRaw>& list) {
    if (!g_pControl) return 1;
    return kel::SaveSteelRawTableAt(MaterialCatalogPath(g_pControl->m_strProgramDir), list);
}

void ApplySteelRawTable(const kel::OwnedList<CSteelRaw>& list) {
    if (g_pControl) ApplyTo(g_pControl->m_listMaterials, list);
}

void RegisterSteelRaw(const CSteelRaw& material) {
    if (g_pControl) RegisterInto(g_pControl->m_listMaterials, material);
}

void CKelControl::EnsureDefaultSection() {
    if (g_nDefaultSectionType < 0 || g_nDefaultSectionType > 8) return;
    kel::OwnedList<CSteel> catalogue;
    std::string comment;
    std::string path = kel::ProgramFilePath(m_strProgramDir, m_strTableFile[g_nDefaultSectionType]);
    if (LoadSteelTable(path, catalogue, comment) != 0) return;
    for (const CSteel* s : catalogue)
        if (s->m_strName == g_strDefaultSection) RegisterInto(m_listSections, *s);
}

void CKelControl::EnsureDefaultMaterial() {
    kel::OwnedList<CSteelRaw> catalogue;
    if (kel::LoadSteelRawTableAt(MaterialCatalogPath(m_strProgramDir), catalogue) != 0) return;
    for (const CSteelRaw* m : catalogue)
        if (m->m_strName == g_strDefaultMaterial) RegisterInto(m_listMaterials, *m);
}

namespace kel {

bool IsBareFileName(const std::string& cp932Name) {
    // Decoded first: a CP932 trail byte may be 0x5C without being a separator.
    std::optional<std::string> name = Cp932ToUtf8(cp932Name);
    if (!name || name->empty() || *name == "." || *name == "..") return false;
    return name->find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

std::string ProgramFilePath(const std::string& programDir, const std::string& cp932Name) {
    // Without a program folder there are no catalogues, rather than some in the current folder.
    if (programDir.empty() || !IsBareFileName(cp932Name)) return std::string();
    return programDir + *Cp932ToUtf8(cp932Name);
}

const std::string& MaterialCatalogName(int unitSystem) {
    return unitSystem == 1 ? CP932("鋼材材質SI.tbl") : CP932("鋼材材質.tbl");
}

int LoadSteelRawTableAt(const std::string& path, OwnedList<CSteelRaw>& list) {
    return LoadCatalogue(path, [&](CArchive& ar) {
        // Unlike the section catalogue, the version is part of the test.
        if (ar.ReadString() != kMaterialBanner) return 1;
        OwnedList<CSteelRaw> read;
        ar.List(read);
        list.TakeFrom(read);
        return 0;
    });
}

int SaveSteelRawTableAt(const std::string& path, const OwnedList<CSteelRaw>& list) {
    return SaveCatalogue(path, [&](CArchive& ar) {
        ar.WriteString(kMaterialBanner);
        WriteList(ar, list);
    });
}

}  // namespace kel
