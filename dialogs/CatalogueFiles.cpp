/*
 * Moves catalogues between their files, the editors and the model. Loading builds a path from the
 * program directory and reports a file that exists but could not be read. Applying compares the
 * records in use before and after, and resets the calculation status only when they differ. The
 * functions work on the global g_pControl and give up early when it is null.
 */
#include "dialogs/CatalogueFiles.h"

#include <QString>
#include <vector>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/core/Archive.h"
#include "platform/core/FileUtil.h"
#include "platform/qt/MessageBox.h"

namespace kel {

const char kNotCatalogueData[] = "材料データではありません。";
const char kEnterFileName[] = "ファイル名を入力して下さい。";

namespace {

// A file that exists but did not read is damaged or of another kind: say so, rather than let
// the user take the empty editor for the catalogue.
int Reported(int result, const std::string& path, QWidget* parent) {
    // A missing file or an empty path passes silently; the result is handed on unchanged in either
    // case.
    if (result != 0 && !path.empty() && FileExists(path))
        ShowMessage(QString::fromUtf8(kNotCatalogueData), MsgButtons::ok, MsgIcon::warning, parent);
    return result;
}

// Each record in its archive form: equal bytes, equal record.
template <class T>
std::vector<std::string> Snapshot(const OwnedList<T>& list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (T* p : list) {
        CArchive ar(ModelClassRegistry());
        p->Serialize(ar);
        out.push_back(ar.Bytes());
    }
    return out;
}

template <class T, class Apply>
bool ApplyAndInvalidate(const OwnedList<T>& inUse, Apply apply) {
    // Must be taken before apply runs, since apply changes the list that inUse refers to. The
    // comparison covers the number and order of the records as well as their contents.
    const std::vector<std::string> before = Snapshot(inUse);
    apply();
    if (Snapshot(inUse) == before) return false;
    g_pControl->SetCalcStatus(0);
    return true;
}

}  // namespace

int LoadSectionCatalogue(int type, OwnedList<CSteel>& list, std::string& comment,
                         QWidget* parent) {
    // The type indexes m_strTableFile below, so it is checked first; list and comment are not
    // touched on this return.
    if (!g_pControl || type < 0 || type > 8) return 1;
    const std::string path =
        ProgramFilePath(g_pControl->m_strProgramDir, g_pControl->m_strTableFile[type]);
    return Reported(LoadSteelTable(path, list, comment), path, parent);
}

int LoadMaterialCatalogue(OwnedList<CSteelRaw>& list, QWidget* parent) {
    if (!g_pControl) return 1;
    const std::string path =
        ProgramFilePath(g_pControl->m_strProgramDir, MaterialCatalogName(g_nUnitSystem));
    return Reported(LoadSteelRawTableAt(path, list), path, parent);
}

bool ApplySectionCatalogue(const OwnedList<CSteel>& catalogue) {
    if (!g_pControl) return false;
    return ApplyAndInvalidate(g_pControl->m_listSections, [&] { ApplySteelTable(catalogue); });
}

bool ApplyMaterialCatalogue(const OwnedList<CSteelRaw>& catalogue) {
    if (!g_pControl) return false;
    return ApplyAndInvalidate(g_pControl->m_listMaterials, [&] { ApplySteelRawTable(catalogue); });
}

bool SaveAndApplyMaterialCatalogue(const OwnedList<CSteelRaw>& catalogue) {
    // The file is written even when no material in use is affected; the return value speaks only
    // of the model.
    SaveSteelRawTable(catalogue);
    return ApplyMaterialCatalogue(catalogue);
}

}  // namespace kel
