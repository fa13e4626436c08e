// The document file (".kel") and the defaults file ("Kelmora.def").
#pragma once

#include <functional>
#include <string>
#include <string_view>

class CKelControl;

namespace kel {

// The banner the program writes; its last four characters are the program's file version.
inline constexpr const char* kDocumentBanner = "Kelmora 1.01";
inline constexpr const char* kDefaultsFileName = "Kelmora.def";

// Shows one message (CP932 text) to the user; the core never opens a window itself.
using MessageSink = std::function<void(const std::string& cp932Text)>;

enum class ReadResult {
    ok,            // read; the model now holds the file
    emptyFile,     // zero length: nothing read; the caller makes a new document under that name
    cannotOpen,    // not opened; message shown
    notKelmora,    // banner word is not "Kelmora"; message shown
    newerVersion,  // version newer than ours; message shown
    damaged,       // malformed anywhere; message shown
};

// The text before the first blank, leaving the text after it in banner; "" and banner unchanged
// when there is no blank or the banner begins with one.
std::string SplitBanner(std::string& banner);

// Reads a document into the model. The model (and the program-wide values saved with it)
// change only when the whole file was read; otherwise it stays exactly as it was.
// The post-load steps (load-case use, combinations and checks) run after a good read.
ReadResult ReadDocumentFile(const std::string& path, CKelControl& model, const MessageSink& show);
// The same for a file's bytes already in memory.
ReadResult ReadDocumentBytes(std::string_view bytes, CKelControl& model, const MessageSink& show);

// Writes the model; the old file stays intact when anything fails (message shown, false).
bool WriteDocumentFile(const std::string& path, CKelControl& model, const MessageSink& show);
// The bytes of the document; false with a message when a joint or member number cannot be
// stored (outside 1..65535).
bool MakeDocumentBytes(CKelControl& model, std::string* bytes, const MessageSink& show);

// Steps that follow reading a document: marks the load cases in use, rebuilds the
// combinations and runs the checks without messages. Lives with the analysis.
void OnDocumentLoaded(CKelControl& model);

// Defaults file: appends its cases and combinations, sets its settings; nothing changes
// when the file is missing. Returns whether the file was read.
// A damaged file is not used at all: the model stays as it was and false is returned, so the
// new document is made from the settings it already holds and the standard load cases.
bool LoadDefaultsFile(const std::string& path, CKelControl& model);
bool LoadDefaultsBytes(std::string_view bytes, CKelControl& model);
// Writes the defaults from the model; returns whether it wrote.
bool SaveDefaultsFile(const std::string& path, CKelControl& model);
std::string MakeDefaultsBytes(CKelControl& model);

}  // namespace kel
