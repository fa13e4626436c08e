#include "model/DocumentFile.h"

#include "model/Globals.h"
#include "model/ItemNumber.h"
#include "model/KelControl.h"
#include "model/ProgramValues.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "platform/core/Format.h"

namespace kel {

namespace {

constexpr const char* kProductWord = "Kelmora";

void Show(const MessageSink& show, const std::string& text) {
    if (show) show(text);
}

// The program's own file version: the last four characters of its banner.
std::string ProgramVersion() {
    std::string banner = kDocumentBanner;
    return banner.substr(banner.size() - 4);
}

// The first joint or member number that a 16-bit word cannot hold, as a message; "" when none.
std::string ItemNumberProblem(const CKelControl& model) {
    for (const CKelJoint* j : model.m_listJoints)
        if (!IsValidItemNumber(j->m_nNo))
            return Format(CP932("節点番号%dは1～65535の範囲外のため保存できません。").c_str(),
                          j->m_nNo);
    for (const CKelElement* e : model.m_listElements) {
        if (!IsValidItemNumber(e->m_nNo))
            return Format(CP932("部材番号%dは1～65535の範囲外のため保存できません。").c_str(),
                          e->m_nNo);
        for (int n : e->m_nJointNo)
            if (!IsValidItemNumber(n))
                return Format(
                    CP932("部材No%dの節点番号%dは1～65535の範囲外のため保存できません。").c_str(),
                    e->m_nNo, n);
    }
    return {};
}

// Somewhat more than the bytes of the document: the fields of each record and a name of
// moderate length.
std::size_t EstimatedDocumentSize(const CKelControl& model) {
    std::size_t n = 4096 + 64 * model.m_arrMessages.size();
    for (const CKelJoint* j : model.m_listJoints)
        n += 64 + 96 * j->m_listLoads.size() + 112 * j->m_listCaseDisp.size();
    for (const CKelElement* e : model.m_listElements)
        n += 320 + 176 * e->m_listLoads.size() + 120 * e->m_listCaseStress.size() +
             48 * (e->m_listCombStress[0].size() + e->m_listCombStress[1].size());
    n += 256 * (model.m_listSections.size() + model.m_listMaterials.size());
    return n;
}

}  // namespace

std::string SplitBanner(std::string& banner) {
    std::size_t blank = banner.find(' ');
    if (blank == std::string::npos || blank == 0) return {};
    std::string word = banner.substr(0, blank);
    banner.erase(0, blank + 1);
    return word;
}

ReadResult ReadDocumentFile(const std::string& path, CKelControl& model, const MessageSink& show) {
    std::string bytes;
    if (!ReadWholeFile(path, &bytes)) {
        Show(show, CP932("ファイルを開けません。"));
        return ReadResult::cannotOpen;
    }
    return ReadDocumentBytes(bytes, model, show);
}

ReadResult ReadDocumentBytes(std::string_view bytes, CKelControl& model, const MessageSink& show) {
    if (bytes.empty()) return ReadResult::emptyFile;
    CArchive ar(bytes, ModelClassRegistry());
    // Read into a model of its own, so that nothing of the open one changes until the whole
    // file has been read.
    CKelControl fresh;
    ProgramValues values;
    try {
        g_strFileVersion = ar.ReadString();
        if (SplitBanner(g_strFileVersion) != kProductWord) {
            Show(show, CP932("Kelmoraのデータではありません。"));
            return ReadResult::notKelmora;
        }
        if (g_strFileVersion > ProgramVersion()) {
            Show(show, CP932("データの読み込み異常です。\nプログラムをバージョンアップして下さい。"));
            return ReadResult::newerVersion;
        }
        fresh.SerializeBody(ar, values);
    } catch (const CArchiveException&) {
        g_bFullStress = 0;
        Show(show, CP932("ファイルが壊れているため読み込めません。"));
        return ReadResult::damaged;
    }
    model.SwapSavedState(fresh);
    values.Apply();
    OnDocumentLoaded(model);
    return ReadResult::ok;
}

bool MakeDocumentBytes(CKelControl& model, std::string* bytes, const MessageSink& show) {
    std::string problem = ItemNumberProblem(model);
    if (!problem.empty()) {
        Show(show, problem);
        return false;
    }
    CArchive ar(ModelClassRegistry());
    ar.Reserve(EstimatedDocumentSize(model));
    std::string banner = kDocumentBanner;
    ar.S(banner);
    ProgramValues values = ProgramValues::Current();
    model.SerializeBody(ar, values);
    *bytes = ar.TakeBytes();
    return true;
}

bool WriteDocumentFile(const std::string& path, CKelControl& model, const MessageSink& show) {
    std::string bytes;
    if (!MakeDocumentBytes(model, &bytes, show)) return false;
    if (!WriteFileReplacing(path, bytes)) {
        Show(show, CP932("ファイルを保存できませんでした。"));
        return false;
    }
    return true;
}

bool LoadDefaultsFile(const std::string& path, CKelControl& model) {
    std::string bytes;
    if (!ReadWholeFile(path, &bytes)) return false;
    return LoadDefaultsBytes(bytes, model);
}

bool LoadDefaultsBytes(std::string_view bytes, CKelControl& model) {
    CKelControl scratch;
    ProgramValues values;
    try {
        CArchive ar(bytes, ModelClassRegistry());
        // Any banner is accepted; only the version is kept.
        g_strFileVersion = ar.ReadString();
        SplitBanner(g_strFileVersion);
        ar.ReadString();  // reserved
        scratch.SerializeDefaults(ar, values);
    } catch (const CArchiveException&) {
        return false;
    }
    // Hand the subset over through the archive form, so that it is named in one place only.
    // Every value is in range now, so this read takes each one as it stands.
    CArchive out(ModelClassRegistry());
    scratch.SerializeDefaults(out, values);
    CArchive in(out.Bytes(), ModelClassRegistry());
    ProgramValues taken;
    model.SerializeDefaults(in, taken);
    taken.Apply();
    return true;
}

std::string MakeDefaultsBytes(CKelControl& model) {
    CArchive ar(ModelClassRegistry());
    std::string banner = kDocumentBanner;
    std::string reserved;
    ar.S(banner);
    ar.S(reserved);
    ProgramValues values = ProgramValues::Current();
    model.SerializeDefaults(ar, values);
    return ar.Bytes();
}

bool SaveDefaultsFile(const std::string& path, CKelControl& model) {
    return WriteFileReplacing(path, MakeDefaultsBytes(model));
}

}  // namespace kel
