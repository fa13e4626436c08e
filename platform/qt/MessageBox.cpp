/*
 * Puts a message to the user and returns the choice as a MsgAnswer. ShowMessage tries three ways
 * in turn: the installed hook, then on the offscreen platform a line on stderr with the default
 * answer, and otherwise a modal box whose clicked button is mapped back to an answer. The hook is
 * one process-wide slot. ScriptedMessages puts its own there for its lifetime and restores the
 * former one when destroyed, so nested instances must end in reverse order of creation.
 */
#include "platform/qt/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "platform/qt/QtText.h"

namespace kel {
namespace {

MessageHook& Hook() {
    static MessageHook hook;
    return hook;
}

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::information: return QMessageBox::Information;
    case MsgIcon::warning: return QMessageBox::Warning;
    case MsgIcon::error: return QMessageBox::Critical;
    case MsgIcon::question: return QMessageBox::Question;
    case MsgIcon::none: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MsgAnswer DefaultAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::okCancel: return MsgAnswer::cancel;
    case MsgButtons::yesNo: return MsgAnswer::no;
    case MsgButtons::yesNoCancel: return MsgAnswer::cancel;
    case MsgButtons::ok: break;
    }
    return MsgAnswer::ok;
}

MessageHook SetMessageHook(MessageHook hook) {
    MessageHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

MsgAnswer ShowMessage(const QString& text, MsgButtons buttons, MsgIcon icon, QWidget* parent) {
    MessageRecord rec{text, buttons, icon};
    // The hook is asked before the platform is tested, so scripted answers apply offscreen as
    // well.
    if (Hook()) return Hook()(rec);
    // A modal box on the offscreen platform would wait forever.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "kelmora: message box: %s\n", text.toUtf8().constData());
        return DefaultAnswer(buttons);
    }
    QMessageBox box(ToQtIcon(icon), QStringLiteral("Kelmora"), text, QMessageBox::NoButton, parent);
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    QPushButton* third = nullptr;
    switch (buttons) {
    case MsgButtons::ok:
        first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    case MsgButtons::okCancel:
        first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        second = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        break;
    case MsgButtons::yesNo:
        first = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        second = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        break;
    case MsgButtons::yesNoCancel:
        first = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        second = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        third = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        break;
    }
    box.setDefaultButton(first);
    // Escape or closing the window counts as Cancel where there is one, else as the second button,
    // so a Yes/No box closed that way gives No. With OK alone nothing is set, and Qt takes the
    // single button.
    if (third) box.setEscapeButton(third);
    else if (second) box.setEscapeButton(second);
    box.exec();
    // Buttons are told apart by pointer, not by role or text. Whatever is not a known button falls
    // through to the refusing answer.
    bool firstChosen = box.clickedButton() == first;
    switch (buttons) {
    case MsgButtons::ok: return MsgAnswer::ok;
    case MsgButtons::okCancel: return firstChosen ? MsgAnswer::ok : MsgAnswer::cancel;
    case MsgButtons::yesNo: return firstChosen ? MsgAnswer::yes : MsgAnswer::no;
    case MsgButtons::yesNoCancel:
        if (firstChosen) return MsgAnswer::yes;
        return box.clickedButton() == second ? MsgAnswer::no : MsgAnswer::cancel;
    }
    return MsgAnswer::ok;
}

MsgAnswer ShowMessageCp932(const std::string& text, MsgButtons buttons, MsgIcon icon,
                           QWidget* parent) {
    return ShowMessage(FromCp932(text), buttons, icon, parent);
}

ScriptedMessages::ScriptedMessages(std::vector<MsgAnswer> answers) : m_answers(std::move(answers)) {
    // The hook captures this, so the object must stay in place while installed. The record is
    // stored before the answer is picked, so boxes beyond the end of the script are kept too: with
    // the script {yes}, two Yes/No boxes get yes, then no.
    m_previous = SetMessageHook([this](const MessageRecord& rec) {
        m_shown.push_back(rec);
        if (m_next < m_answers.size()) return m_answers[m_next++];
        return DefaultAnswer(rec.buttons);
    });
}

ScriptedMessages::~ScriptedMessages() { SetMessageHook(std::move(m_previous)); }

QStringList ScriptedMessages::Texts() const {
    QStringList out;
    for (const MessageRecord& r : m_shown) out << r.text;
    return out;
}

}  // namespace kel
