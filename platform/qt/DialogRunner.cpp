#include "platform/qt/DialogRunner.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtGlobal>

namespace kel {
namespace {

template <class T>
T* Control(Dialog& dialog, const char* name) {
    T* w = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("dialog %s has no control %s", qPrintable(dialog.objectName()), name);
    return w;
}

}  // namespace

DialogAnswer PressOK(std::function<void(Dialog&)> edit) { return {std::move(edit), true}; }
DialogAnswer PressCancel(std::function<void(Dialog&)> edit) { return {std::move(edit), false}; }

ScriptedDialogs::ScriptedDialogs(std::vector<DialogAnswer> answers)
    : m_answers(std::move(answers)) {
    m_previous = SetDialogHook([this](Dialog& dialog) {
        DialogAnswer answer = m_next < m_answers.size() ? m_answers[m_next++] : PressCancel();
        if (answer.edit) answer.edit(dialog);
        bool refused = false;
        if (answer.ok) {
            dialog.onOK();
            refused = dialog.resultCode() == 0;
        }
        if (dialog.resultCode() == 0) dialog.onCancel();
        m_shown.push_back({dialog.objectName(), dialog.windowTitle(), dialog.resultCode(), refused});
        return dialog.resultCode();
    });
}

ScriptedDialogs::~ScriptedDialogs() { SetDialogHook(std::move(m_previous)); }

QStringList ScriptedDialogs::Names() const {
    QStringList out;
    for (const DialogRecord& r : m_shown) out << r.name;
    return out;
}

void TypeInto(Dialog& dialog, const char* name, const QString& text) {
    auto* edit = Control<QLineEdit>(dialog, name);
    edit->setText(text);
    emit edit->textEdited(text);
}

void ClickOn(Dialog& dialog, const char* name) { Control<QAbstractButton>(dialog, name)->click(); }

void ChooseIn(Dialog& dialog, const char* name, int index) {
    auto* box = Control<QComboBox>(dialog, name);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QString TextOf(Dialog& dialog, const char* name) {
    QWidget* w = Control<QWidget>(dialog, name);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText();
    return QString();
}

}  // namespace kel
