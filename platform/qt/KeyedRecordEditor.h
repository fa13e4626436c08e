// Records named by a key (a load-case symbol, a combination text), edited in a dialog on a
// working copy: choosing a key finds its record or creates it, each keystroke goes into the
// current record, and OK copies the working records back. A record is never created for an
// empty key: with nothing to choose from there is no current record and the fields are disabled.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/OwnedList.h"

namespace kel {

template <class R>
struct KeyedRecordPolicy {
    std::function<std::string(const R&)> key;
    // A new record of a key, with the values a new record starts from.
    std::function<std::unique_ptr<R>(const std::string&)> create;
    // The working copies made on opening and the copies handed back on OK.
    std::function<std::unique_ptr<R>(const R&)> copy;
};

// Copies the values of every record of from into the record of the same key in into (the first
// one), creating it at the end of into when missing. Records of into that from lacks stay.
template <class R, class CopyValues>
void MergeByKey(const OwnedList<R>& from, OwnedList<R>& into, const KeyedRecordPolicy<R>& policy,
                CopyValues copyValues) {
    for (R* source : from) {
        const std::string key = policy.key(*source);
        R* target = nullptr;
        for (R* r : into) {
            if (policy.key(*r) == key) {
                target = r;
                break;
            }
        }
        if (!target) target = into.Append(policy.create(key));
        copyValues(*source, *target);
    }
}

template <class R>
class KeyedRecordEditor {
public:
    explicit KeyedRecordEditor(KeyedRecordPolicy<R> policy) : m_policy(std::move(policy)) {}
    KeyedRecordEditor(const KeyedRecordEditor&) = delete;
    KeyedRecordEditor& operator=(const KeyedRecordEditor&) = delete;

    // The controls that edit the current record: enabled exactly while there is one.
    void setFields(std::vector<QWidget*> fields) {
        m_fields = std::move(fields);
        enableFields();
    }

    // Opening: working copies of the caller's records, in order; no record is current yet.
    void load(const OwnedList<R>& source) {
        m_work.Clear();
        m_current = nullptr;
        for (R* r : source) m_work.Append(m_policy.copy(*r));
        enableFields();
    }

    // The record of the key becomes current, created and appended when missing. An empty key
    // (nothing chosen, or nothing to choose from) leaves no current record.
    R* select(const std::string& key) {
        m_current = nullptr;
        if (!key.empty()) {
            for (R* r : m_work) {
                if (m_policy.key(*r) == key) {
                    m_current = r;
                    break;
                }
            }
            if (!m_current) m_current = m_work.Append(m_policy.create(key));
        }
        enableFields();
        return m_current;
    }

    R* current() const { return m_current; }

    // One edit of the current record (a keystroke's value); nothing without one.
    template <class Edit>
    bool edit(Edit&& change) {
        if (!m_current) return false;
        change(*m_current);
        return true;
    }

    // OK, replacing: the caller's records become copies of the working ones, in order.
    void replaceInto(OwnedList<R>& target) const {
        target.Clear();
        for (R* r : m_work) target.Append(m_policy.copy(*r));
    }

    // OK, merging: the working records' values go into the caller's records of the same keys.
    template <class CopyValues>
    void mergeInto(OwnedList<R>& target, CopyValues copyValues) const {
        MergeByKey(m_work, target, m_policy, copyValues);
    }

    const OwnedList<R>& records() const { return m_work; }
    const KeyedRecordPolicy<R>& policy() const { return m_policy; }

private:
    void enableFields() {
        for (QWidget* w : m_fields) w->setEnabled(m_current != nullptr);
    }

    KeyedRecordPolicy<R> m_policy;
    OwnedList<R> m_work;
    R* m_current = nullptr;
    std::vector<QWidget*> m_fields;
};

}  // namespace kel
