// File and folder choosers (Qt's), with a test hook that answers instead of the user.
#pragma once

#include <QString>
#include <functional>
#include <vector>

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
QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter);
QString ChooseDirectory(QWidget* parent, const QString& caption, const QString& startPath);
// Picks an existing file or types a new name; defaultSuffix (without the dot) completes a name
// typed without one.
QString ChooseAnyFile(QWidget* parent, const QString& caption, const QString& startPath,
                      const QString& filter, const QString& defaultSuffix);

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

}  // namespace kel
