// File, folder, colour and font choosers (Qt's), with test hooks that answer instead of the user.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/ColorRef.h"
#include "platform/core/LogFont.h"

class QWidget;

namespace kel {

// anyFile: an open dialog whose file need not exist (a name to start a file under).
enum class ChooserKind { openFile, saveFile, directory, anyFile };

struct ChooserRequest {
    ChooserKind kind;
    QString caption;
    QString startPath;
    QString filter;  // Qt filter text, e.g. "テキストファイル (*.txt)"
    QString defaultSuffix;  // added to a typed name without one; empty: none
};

// An empty result means cancelled.
QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter);
// The save chooser asks before an existing file is replaced; defaultSuffix (without the dot)
// completes a name typed without one.
QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter, const QString& defaultSuffix = QString());
QString ChooseDirectory(QWidget* parent, const QString& caption, const QString& startPath);
// Picks an existing file or types a new name; defaultSuffix (without the dot) completes a name
// typed without one.
QString ChooseAnyFile(QWidget* parent, const QString& caption, const QString& startPath,
                      const QString& filter, const QString& defaultSuffix);

// The name a save chooser proposes for an export of a document: the document's path with the
// file name's extension (if any) replaced by extension (".txt"); an untitled document gives
// the bare extension, a name in the current folder.
QString ExportFileName(const QString& documentPath, const QString& extension);

using ChooserHook = std::function<QString(const ChooserRequest&)>;
ChooserHook SetChooserHook(ChooserHook hook);

// Test helper: answers every chooser from a script (then cancels) and records the requests.
class ScriptedChoosers {
public:
    explicit ScriptedChoosers(std::vector<QString> answers = {});
    ~ScriptedChoosers();
    ScriptedChoosers(const ScriptedChoosers&) = delete;
    ScriptedChoosers& operator=(const ScriptedChoosers&) = delete;
    const std::vector<ChooserRequest>& Requests() const { return m_requests; }

private:
    std::vector<QString> m_answers;
    std::size_t m_next = 0;
    std::vector<ChooserRequest> m_requests;
    ChooserHook m_previous;
};

// The colour chooser: an initial colour and the 16 custom colours, which the user may change
// whether or not a colour is chosen in the end.
struct ColourRequest {
    COLORREF initial = 0;
    std::array<COLORREF, 16> custom{};  // in: the custom colours; out: as the chooser left them
};

// The chosen colour, or nothing when cancelled.
std::optional<COLORREF> ChooseColour(QWidget* parent, ColourRequest& request);

using ColourHook = std::function<std::optional<COLORREF>(ColourRequest&)>;
ColourHook SetColourHook(ColourHook hook);

// Which fonts the font chooser lists.
enum class FontFilter { all, scalable, fixedPitch };

struct FontRequest {
    LogFont start;
    FontFilter filter = FontFilter::all;
};

// The chosen description, or nothing when cancelled. It keeps the start's character set,
// precisions and escapement; face, height, weight and italic are the user's; underline and
// strike-out are always off.
std::optional<LogFont> ChooseFont(QWidget* parent, const LogFont& start, FontFilter filter);

// The families the font chooser lists for a filter, sorted: those whose names have a CP932
// form; "scalable": outline fonts; "fixedPitch": fonts whose Latin letters share one advance,
// so that the Japanese fixed-pitch faces (full-width twice half-width) are among them.
QStringList FontChooserFamilies(FontFilter filter);

using FontHook = std::function<std::optional<LogFont>(const FontRequest&)>;
FontHook SetFontHook(FontHook hook);

// Test helpers: answer the colour or font chooser from a script (then cancel) and record the
// requests. A colour answer may change the custom colours before it answers.
class ScriptedColours {
public:
    using Answer = std::function<std::optional<COLORREF>(ColourRequest&)>;
    explicit ScriptedColours(std::vector<Answer> answers = {});
    ~ScriptedColours();
    ScriptedColours(const ScriptedColours&) = delete;
    ScriptedColours& operator=(const ScriptedColours&) = delete;
    const std::vector<ColourRequest>& Requests() const { return m_requests; }

private:
    std::vector<Answer> m_answers;
    std::size_t m_next = 0;
    std::vector<ColourRequest> m_requests;
    ColourHook m_previous;
};

class ScriptedFonts {
public:
    using Answer = std::function<std::optional<LogFont>(const FontRequest&)>;
    explicit ScriptedFonts(std::vector<Answer> answers = {});
    ~ScriptedFonts();
    ScriptedFonts(const ScriptedFonts&) = delete;
    ScriptedFonts& operator=(const ScriptedFonts&) = delete;
    const std::vector<FontRequest>& Requests() const { return m_requests; }

private:
    std::vector<Answer> m_answers;
    std::size_t m_next = 0;
    std::vector<FontRequest> m_requests;
    FontHook m_previous;
};

}  // namespace kel
