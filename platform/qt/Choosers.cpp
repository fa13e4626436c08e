/*
 * Asks for files, folders, colours and fonts, and returns an empty string or nullopt when nothing
 * was chosen. A request goes to its installed hook first, is cancelled at once on the offscreen
 * platform otherwise, and only then opens a dialog that blocks until closed. The file and folder
 * functions pack their arguments into a ChooserRequest and share Choose, while colour and font
 * each have their own path. The Scripted classes install hooks and put the earlier hook back when
 * destroyed, so nested scripts must end in the reverse order of their making.
 */
#include "platform/qt/Choosers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>

#include "platform/qt/FontChooser.h"

namespace kel {
namespace {

// One hook for the whole program, built on first use. An empty function means the real dialogs are
// used.
ChooserHook& Hook() {
    static ChooserHook hook;
    return hook;
}

ColourHook& ColourHookRef() {
    static ColourHook hook;
    return hook;
}

FontHook& FontHookRef() {
    static FontHook hook;
    return hook;
}

// Nobody can answer a modal chooser on the offscreen platform.
bool Offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

QColor ToQColor(COLORREF c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
COLORREF FromQColor(const QColor& c) { return MakeRgb(c.red(), c.green(), c.blue()); }

// A file dialog with a default suffix, started at the request's file; open dialogs take a
// name of a file that does not exist yet.
QString RunFileDialog(QWidget* parent, const ChooserRequest& req, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, req.caption);
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::AnyFile);
    // The request uses the filter text of Qt's static choosers, but a dialog object wants a list:
    // "A (*.a);;B (*.b)" becomes two entries.
    dialog.setNameFilters(req.filter.split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(req.defaultSuffix);
    // Splits the start path into folder and name: "/docs/a.txt" opens /docs with a.txt filled in.
    // A bare name such as ".txt" resolves to the current folder.
    const QFileInfo start(req.startPath);
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

QString Choose(QWidget* parent, const ChooserRequest& req) {
    // Tested before the platform, so scripted answers also work offscreen.
    if (Hook()) return Hook()(req);
    if (Offscreen()) return QString();
    switch (req.kind) {
    case ChooserKind::openFile:
        return QFileDialog::getOpenFileName(parent, req.caption, req.startPath, req.filter);
    case ChooserKind::saveFile:
        if (req.defaultSuffix.isEmpty())
            return QFileDialog::getSaveFileName(parent, req.caption, req.startPath, req.filter);
        // The static chooser has no default suffix; a save dialog still asks before it
        // replaces a file, after the suffix was added.
        return RunFileDialog(parent, req, QFileDialog::AcceptSave);
    case ChooserKind::directory:
        return QFileDialog::getExistingDirectory(parent, req.caption, req.startPath);
    case ChooserKind::anyFile: return RunFileDialog(parent, req, QFileDialog::AcceptOpen);
    }
    // Reached only if kind holds a value outside the enumeration, as each case above returns.
    return QString();
}

}  // namespace

QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter) {
    return Choose(parent, {ChooserKind::openFile, caption, startPath, filter, QString()});
}

QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter, const QString& defaultSuffix) {
    return Choose(parent, {ChooserKind::saveFile, caption, startPath, filter, defaultSuffix});
}

QString ExportFileName(const QString& documentPath, const QString& extension) {
    if (documentPath.isEmpty()) return extension;
    // Only a dot in the file name starts an extension, never one in a folder's name.
    const int slash = documentPath.lastIndexOf(QLatin1Char('/'));
    const int dot = documentPath.lastIndexOf(QLatin1Char('.'));
    // "/a.b/report" has its last dot at 2 and last slash at 4, so ".txt" is appended whole;
    // "/docs/report.dat" is cut at the dot and gives "/docs/report.txt". With neither character
    // both positions are -1, and the extension is appended too.
    return (dot > slash ? documentPath.left(dot) : documentPath) + extension;
}

QString ChooseDirectory(QWidget* parent, const QString& caption, const QString& startPath) {
    return Choose(parent, {ChooserKind::directory, caption, startPath, QString(), QString()});
}

QString ChooseAnyFile(QWidget* parent, const QString& caption, const QString& startPath,
                      const QString& filter, const QString& defaultSuffix) {
    return Choose(parent, {ChooserKind::anyFile, caption, startPath, filter, defaultSuffix});
}

ChooserHook SetChooserHook(ChooserHook hook) {
    ChooserHook old = std::move(Hook());
    // Assigned straight after the move, since a moved-from std::function has no specified content.
    Hook() = std::move(hook);
    return old;
}

std::optional<COLORREF> ChooseColour(QWidget* parent, ColourRequest& request) {
    // The hook gets the caller's own request, so its edits to the custom colours reach the caller
    // as the dialog's would.
    if (ColourHookRef()) return ColourHookRef()(request);
    if (Offscreen()) return std::nullopt;
    // Qt's number of custom colours need not match the request's 16; the smaller count keeps both
    // loops in range.
    const int customCount = std::min<int>(QColorDialog::customCount(), int(request.custom.size()));
    // Qt keeps these colours for the whole program, so they are loaded from the request before
    // each run.
    for (int i = 0; i < customCount; ++i) QColorDialog::setCustomColor(i, ToQColor(request.custom[i]));
    const QColor chosen = QColorDialog::getColor(ToQColor(request.initial), parent, QString(),
                                                 QColorDialog::DontUseNativeDialog);
    // Copied back before the cancel test, so that custom colours edited in a cancelled dialog are
    // kept.
    for (int i = 0; i < customCount; ++i) request.custom[i] = FromQColor(QColorDialog::customColor(i));
    // getColor reports a cancel as an invalid colour.
    if (!chosen.isValid()) return std::nullopt;
    return FromQColor(chosen);
}

ColourHook SetColourHook(ColourHook hook) {
    ColourHook old = std::move(ColourHookRef());
    ColourHookRef() = std::move(hook);
    return old;
}

std::optional<LogFont> ChooseFont(QWidget* parent, const LogFont& start, FontFilter filter) {
    if (FontHookRef()) return FontHookRef()({start, filter});
    if (Offscreen()) return std::nullopt;
    return RunFontChooser(parent, start, filter);
}

FontHook SetFontHook(FontHook hook) {
    FontHook old = std::move(FontHookRef());
    FontHookRef() = std::move(hook);
    return old;
}

ScriptedColours::ScriptedColours(std::vector<Answer> answers) : m_answers(std::move(answers)) {
    // The lambda holds this, so the object must stay at its address until the destructor takes the
    // hook out.
    m_previous = SetColourHook([this](ColourRequest& req) -> std::optional<COLORREF> {
        // Copied before the answer runs, so the record shows the custom colours as they came in.
        // Requests beyond the end of the script are recorded as well.
        m_requests.push_back(req);
        if (m_next >= m_answers.size()) return std::nullopt;
        // m_next moves on before the answer is called, so an answer that opens another colour
        // chooser gets the next entry.
        return m_answers[m_next++](req);
    });
}

ScriptedColours::~ScriptedColours() { SetColourHook(std::move(m_previous)); }

ScriptedFonts::ScriptedFonts(std::vector<Answer> answers) : m_answers(std::move(answers)) {
    m_previous = SetFontHook([this](const FontRequest& req) -> std::optional<LogFont> {
        m_requests.push_back(req);
        if (m_next >= m_answers.size()) return std::nullopt;
        // An empty optional from the script passes through as a cancel.
        std::optional<LogFont> answer = m_answers[m_next++](req);
        // What the real chooser guarantees, the script gets too.
        if (answer) answer->lfUnderline = answer->lfStrikeOut = 0;
        return answer;
    });
}

ScriptedFonts::~ScriptedFonts() { SetFontHook(std::move(m_previous)); }

ScriptedChoosers::ScriptedChoosers(std::vector<QString> answers) : m_answers(std::move(answers)) {
    m_previous = SetChooserHook([this](const ChooserRequest& req) {
        m_requests.push_back(req);
        // With two answers, the third request and those after it get an empty string, which
        // callers read as cancelled.
        return m_next < m_answers.size() ? m_answers[m_next++] : QString();
    });
}

ScriptedChoosers::~ScriptedChoosers() { SetChooserHook(std::move(m_previous)); }

}  // namespace kel
