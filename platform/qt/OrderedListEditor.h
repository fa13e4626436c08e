// An ordered list of records edited in a dialog on a working copy: line i of the list box shows
// record i and the selected line is the current record, whatever the buttons do. OK copies the
// working list back; Cancel leaves the caller's list as it was, since nothing else touches it.
//
// The dialog keeps its fields; the editor calls back to write them into a record (after a
// successful read-back) and to show a record, or none. The list box belongs to the editor:
// leave it out of the dialog's exchange.
#pragma once

#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/OwnedList.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/MessageBox.h"

namespace kel {

// When "modify" tests the typed key against the other records.
enum class KeyCheck {
    whenChanged,  // only when it differs from the current record's key (names, symbols)
    always,       // also when unchanged, so retyping the same key is refused (combinations)
};

template <class R>
struct OrderedListPolicy {
    // The list line of a record.
    std::function<QString(const R&)> line;
    // Writes the dialog's fields (just read back) into a record.
    std::function<void(R&)> write;
    // Shows a record in the fields; null: there is none (clear them, or keep them).
    std::function<void(const R*)> show;
    // A cleared record for "add", and the copies made on opening and on OK.
    std::function<std::unique_ptr<R>()> create = [] { return std::make_unique<R>(); };
    std::function<std::unique_ptr<R>(const R&)> copy = [](const R& r) {
        return std::make_unique<R>(r);
    };

    // Records with a key (a name, a symbol): without key no key is tested. An empty typed key is
    // refused on add and modify, with emptyKeyMessage or silently when it is empty; a key equal
    // to another record's (exact bytes) is refused with duplicateMessage.
    std::function<std::string(const R&)> key;
    std::function<std::string()> typedKey;  // the key in the fields, after the read-back
    QString emptyKeyMessage;
    QString duplicateMessage;
    KeyCheck modifyCheck = KeyCheck::whenChanged;
    // Whether a typed key clashes with a record; unset: when it equals the record's key.
    std::function<bool(const R&, const std::string& typed)> clashes;

    QString deletePrompt = QStringLiteral("削除します。");  // OK / Cancel
};

template <class R>
class OrderedListEditor {
public:
    OrderedListEditor(Dialog& dialog, QListWidget* list, OrderedListPolicy<R> policy)
        : m_dialog(dialog), m_list(list), m_policy(std::move(policy)) {
        QObject::connect(m_list, &QListWidget::currentRowChanged, &m_dialog, [this](int row) {
            if (!m_dialog.locked()) selectRow(row);
        });
    }
    OrderedListEditor(const OrderedListEditor&) = delete;
    OrderedListEditor& operator=(const OrderedListEditor&) = delete;

    // Wires the buttons (any may be null) to add, modify, remove, up and down.
    void connectButtons(QPushButton* add, QPushButton* modify, QPushButton* remove,
                        QPushButton* up, QPushButton* down) {
        wire(add, &OrderedListEditor::add);
        wire(modify, &OrderedListEditor::modify);
        wire(remove, &OrderedListEditor::remove);
        wire(up, &OrderedListEditor::moveUp);
        wire(down, &OrderedListEditor::moveDown);
    }

    // Opening: copies of the caller's records, one line each; the first is current and shown.
    void load(const OwnedList<R>& source) {
        m_work.Clear();
        for (R* r : source) m_work.Append(m_policy.copy(*r));
        reload();
    }

    // After the working list was replaced as a whole: lines anew, the first current and shown.
    void reload() {
        {
            Dialog::Lockout lock(m_dialog);
            m_list->clear();
            for (R* r : m_work) m_list->addItem(m_policy.line(*r));
        }
        setCurrent(m_work.empty() ? -1 : 0);
        m_policy.show(current());
    }

    // "Add": reads the fields, tests the key, and inserts a new record after the current one (at
    // the end when there is none); it becomes current. The fields keep what was typed.
    bool add() {
        if (!m_dialog.updateData(true)) return false;
        if (!acceptKey(nullptr)) return false;
        std::unique_ptr<R> record = m_policy.create();
        m_policy.write(*record);
        const int at = m_current < 0 ? static_cast<int>(m_work.size()) : m_current + 1;
        const QString text = m_policy.line(*record);
        m_work.InsertAt(static_cast<std::size_t>(at), std::move(record));
        {
            Dialog::Lockout lock(m_dialog);
            m_list->insertItem(at, text);
        }
        setCurrent(at);
        return true;
    }

    // "Modify": the fields into the current record, when they read back and the key passes.
    bool modify() {
        R* record = current();
        if (!record) return false;
        if (!m_dialog.updateData(true)) return false;
        if (!acceptKey(record)) return false;
        m_policy.write(*record);
        m_list->item(m_current)->setText(m_policy.line(*record));
        return true;
    }

    // "Delete", after the prompt: the record before becomes current, after the first one the
    // new first, after the only one none; the new current (or none) is shown.
    bool remove() {
        if (!current()) return false;
        if (ShowMessage(m_policy.deletePrompt, MsgButtons::okCancel, MsgIcon::warning,
                        &m_dialog) != MsgAnswer::ok)
            return false;
        const int gone = m_current;
        {
            Dialog::Lockout lock(m_dialog);
            delete m_list->takeItem(gone);
        }
        m_work.RemoveAt(static_cast<std::size_t>(gone));
        setCurrent(m_work.empty() ? -1 : gone > 0 ? gone - 1 : 0);
        m_policy.show(current());
        return true;
    }

    // "↑" / "↓": swaps the current record with its neighbour; it stays current at its new line.
    bool moveUp() { return swapWith(-1); }
    bool moveDown() { return swapWith(+1); }

    // The user selected a line: its record becomes current and is shown.
    void selectRow(int row) {
        if (row < 0 || row >= static_cast<int>(m_work.size())) return;
        m_current = row;
        m_policy.show(current());
    }

    // OK: the caller's list becomes copies of the working records, in order.
    void storeInto(OwnedList<R>& target) const {
        target.Clear();
        for (R* r : m_work) target.Append(m_policy.copy(*r));
    }

    // The key test of add (modified null) or modify, with its message: false when refused.
    bool keyAccepted(const R* modified = nullptr) { return acceptKey(modified); }

    R* current() const { return m_work.GetAt(m_current); }
    int currentRow() const { return m_current; }
    OwnedList<R>& records() { return m_work; }
    const OwnedList<R>& records() const { return m_work; }

private:
    void wire(QPushButton* button, bool (OrderedListEditor::*op)()) {
        if (!button) return;
        QObject::connect(button, &QPushButton::clicked, &m_dialog, [this, op] {
            if (!m_dialog.locked()) (this->*op)();
        });
    }

    void setCurrent(int row) {
        m_current = row;
        Dialog::Lockout lock(m_dialog);
        if (row < 0) {
            m_list->clearSelection();
            m_list->setCurrentRow(-1);
        } else {
            m_list->setCurrentRow(row);
        }
    }

    bool swapWith(int step) {
        const int other = m_current + step;
        if (m_current < 0 || other < 0 || other >= static_cast<int>(m_work.size())) return false;
        m_work.Swap(static_cast<std::size_t>(m_current), static_cast<std::size_t>(other));
        {
            Dialog::Lockout lock(m_dialog);
            m_list->item(m_current)->setText(m_policy.line(*m_work[m_current]));
            m_list->item(other)->setText(m_policy.line(*m_work[other]));
        }
        setCurrent(other);
        return true;
    }

    // The typed key for a new record (modified: the record being changed).
    bool acceptKey(const R* modified) {
        if (!m_policy.key) return true;
        const std::string typed = m_policy.typedKey();
        if (typed.empty()) {
            if (!m_policy.emptyKeyMessage.isEmpty())
                ShowMessage(m_policy.emptyKeyMessage, MsgButtons::ok, MsgIcon::warning, &m_dialog);
            return false;
        }
        if (modified && m_policy.modifyCheck == KeyCheck::whenChanged &&
            typed == m_policy.key(*modified))
            return true;
        for (R* r : m_work) {
            if (m_policy.clashes ? m_policy.clashes(*r, typed) : m_policy.key(*r) == typed) {
                ShowMessage(m_policy.duplicateMessage, MsgButtons::ok, MsgIcon::warning,
                            &m_dialog);
                return false;
            }
        }
        return true;
    }

    Dialog& m_dialog;
    QListWidget* m_list;
    OrderedListPolicy<R> m_policy;
    OwnedList<R> m_work;
    int m_current = -1;
};

}  // namespace kel
