// Opening a dialog on an object (or a blank template) and getting IDOK or IDCANCEL back. Tests
// script the user, as they script the message boxes: nothing modal ever blocks them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/qt/Dialog.h"

namespace kel {

// Runs the dialog modally: initDialog(), then the user (or the script). IDOK or IDCANCEL.
inline int RunDialog(Dialog& dialog) { return dialog.doModal(); }

// What a scripted user does with one dialog: edit its controls, then press OK or Cancel. An OK
// that the dialog refuses is followed by Cancel, as a user would give up.
struct DialogAnswer {
    std::function<void(Dialog&)> edit;
    bool ok = true;
};
DialogAnswer PressOK(std::function<void(Dialog&)> edit = {});
DialogAnswer PressCancel(std::function<void(Dialog&)> edit = {});

struct DialogRecord {
    QString name;     // the dialog's objectName (its class name)
    QString caption;
    int result;       // IDOK or IDCANCEL
    bool refused;     // OK was pressed and the dialog stayed open
};

// Installs a dialog hook that answers from the script (then with Cancel) and records every run.
class ScriptedDialogs {
public:
    explicit ScriptedDialogs(std::vector<DialogAnswer> answers = {});
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    const std::vector<DialogRecord>& Shown() const { return m_shown; }
    QStringList Names() const;
    void Answer(std::vector<DialogAnswer> answers) { m_answers = std::move(answers); m_next = 0; }

private:
    std::vector<DialogRecord> m_shown;
    std::vector<DialogAnswer> m_answers;
    std::size_t m_next = 0;
    DialogHook m_previous;
};

// Helpers for the edit step, by the controls' objectNames; a missing control is a fatal error.
// Types the text as the user would (textEdited is emitted, so the dialog's handlers run).
void TypeInto(Dialog& dialog, const char* name, const QString& text);
// Clicks a push button, check box or radio button.
void ClickOn(Dialog& dialog, const char* name);
// Chooses a drop-down entry as the user would (activated is emitted).
void ChooseIn(Dialog& dialog, const char* name, int index);
// The text of a line edit, label, check box or button.
QString TextOf(Dialog& dialog, const char* name);

}  // namespace kel
