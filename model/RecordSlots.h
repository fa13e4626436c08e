// The result records of many joints or members, one per result set, found by the set's slot
// instead of by a search of names: the record of object o and set s is the first record of
// o's list named like set s, exactly as the search by name finds it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kel {

template <class Record>
class RecordSlots {
public:
    // names: the sets in slot order (load-case symbols or combination texts); listOf(object):
    // an object's record list. Object o of the table is objects[o].
    template <class Object, class ListOf>
    void Build(const std::vector<std::string>& names, const std::vector<Object*>& objects, ListOf listOf) {
        m_count = names.size();
        m_objects = objects.size();
        m_owners.assign(objects.begin(), objects.end());
        m_slotOfName.clear();
        m_first.assign(m_count, 0);
        for (std::size_t s = 0; s < m_count; ++s)
            m_first[s] = m_slotOfName.emplace(names[s], s).first->second;
        m_table.assign(m_count * m_objects, nullptr);
        m_lastName.clear();
        m_lastSlot = -1;
        if (m_count == 0) return;
        for (std::size_t o = 0; o < m_objects; ++o) {
            Record** row = &m_table[o * m_count];
            std::size_t i = 0;
            for (Record* r : listOf(objects[o])) {
                // Records mostly stand in the order of their sets: a comparison, not a hash.
                std::size_t slot;
                if (i < m_count && r->m_strName == names[i]) {
                    slot = m_first[i];
                } else {
                    auto it = m_slotOfName.find(r->m_strName);
                    slot = it == m_slotOfName.end() ? m_count : it->second;
                }
                ++i;
                if (slot < m_count && !row[slot]) row[slot] = r;
            }
        }
    }

    bool Empty() const { return m_table.empty(); }
    std::size_t Count() const { return m_count; }
    // Gives the storage back.
    void Release() {
        std::vector<Record*>().swap(m_table);
        std::vector<const void*>().swap(m_owners);
        std::vector<std::size_t>().swap(m_first);
        m_slotOfName.clear();
        m_count = m_objects = 0;
        m_lastSlot = -1;
    }

    // Slot of a set name; -1 when no set has it. The last name asked is kept: callers ask for
    // the same set object after object.
    int SlotOf(std::string_view name) const {
        if (m_lastSlot >= 0 && name == m_lastName) return m_lastSlot;
        auto it = m_slotOfName.find(std::string(name));
        if (it == m_slotOfName.end()) return -1;
        m_lastName = name;
        m_lastSlot = static_cast<int>(it->second);
        return m_lastSlot;
    }

    // The record of object o in set s (any slot of a name gives that name's record); null
    // when the object has none or lies outside the table.
    Record* At(std::size_t o, std::size_t s) const {
        if (o >= m_objects || s >= m_count) return nullptr;
        return m_table[o * m_count + m_first[s]];
    }
    // The same for an object that should be object o of the table; null when it is not.
    Record* At(const void* owner, std::size_t o, std::size_t s) const {
        return o < m_objects && m_owners[o] == owner ? At(o, s) : nullptr;
    }
    // A record appended to the object's list after the table was built.
    void Added(std::size_t o, std::size_t s, Record* r) {
        if (o >= m_objects || s >= m_count) return;
        Record*& slot = m_table[o * m_count + m_first[s]];
        if (!slot) slot = r;
    }

private:
    std::size_t m_count = 0, m_objects = 0;
    std::vector<Record*> m_table;
    std::vector<const void*> m_owners;
    std::vector<std::size_t> m_first;  // slot -> first slot of the same name
    std::unordered_map<std::string, std::size_t> m_slotOfName;
    mutable std::string m_lastName;
    mutable int m_lastSlot = -1;
};

}  // namespace kel
