// The program's message boxes: caption "Kelmora", fixed texts, Japanese buttons.
// Tests install a hook that records every box and answers it, so nothing modal ever blocks.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kel {

enum class MsgButtons { ok, okCancel, yesNo, yesNoCancel };
enum class MsgIcon { none, information, warning, error, question };
enum class MsgAnswer { ok, cancel, yes, no };

struct MessageRecord {
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
};

MsgAnswer ShowMessage(const QString& text, MsgButtons buttons = MsgButtons::ok,
                      MsgIcon icon = MsgIcon::warning, QWidget* parent = nullptr);
// text in CP932, as the model and the core hold it.
MsgAnswer ShowMessageCp932(const std::string& text, MsgButtons buttons = MsgButtons::ok,
                           MsgIcon icon = MsgIcon::warning, QWidget* parent = nullptr);

using MessageHook = std::function<MsgAnswer(const MessageRecord&)>;
// Returns the previous hook; an empty hook restores the real boxes.
MessageHook SetMessageHook(MessageHook hook);

// Test helper: records every box and answers from a script (then with the default answer:
// OK, Cancel or No; Cancel for Yes/No/Cancel).
class ScriptedMessages {
public:
    explicit ScriptedMessages(std::vector<MsgAnswer> answers = {});
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    const std::vector<MessageRecord>& Shown() const { return m_shown; }
    QStringList Texts() const;
    void Answer(std::vector<MsgAnswer> answers) { m_answers = std::move(answers); m_next = 0; }
    void Clear() { m_shown.clear(); }

private:
    std::vector<MessageRecord> m_shown;
    std::vector<MsgAnswer> m_answers;
    std::size_t m_next = 0;
    MessageHook m_previous;
};

// The answer a box gets when nobody can answer it.
MsgAnswer DefaultAnswer(MsgButtons buttons);

}  // namespace kel
