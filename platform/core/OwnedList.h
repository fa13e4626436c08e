// A list that owns its elements: removing or clearing deletes them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace kel {

// Keeps its elements as unique_ptrs in a vector and hands out plain pointers that carry no
// ownership. Each element has its own heap allocation, so a pointer from Append or iteration stays
// good while the vector grows or shifts, until that element is deleted; iterators wrap the
// vector's own and are invalidated as those are. Ownership enters through Append, Emplace and
// InsertAt and leaves through Detach. Constness covers the list, not the elements: a const list
// still gives out T*.
template <class T>
class OwnedList {
    using Store = std::vector<std::unique_ptr<T>>;

public:
    // Iterates the elements as plain pointers: for (T* p : list).
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        const_iterator() = default;
        explicit const_iterator(typename Store::const_iterator it) : m_it(it) {}
        T* operator*() const { return m_it->get(); }
        // Reaches into the element itself, so it->x means the same as (*it)->x.
        T* operator->() const { return m_it->get(); }
        const_iterator& operator++() { ++m_it; return *this; }
        const_iterator operator++(int) { auto t = *this; ++m_it; return t; }
        const_iterator& operator--() { --m_it; return *this; }
        const_iterator& operator+=(difference_type n) { m_it += n; return *this; }
        const_iterator operator+(difference_type n) const { return const_iterator(m_it + n); }
        difference_type operator-(const const_iterator& o) const { return m_it - o.m_it; }
        bool operator==(const const_iterator& o) const { return m_it == o.m_it; }
        bool operator!=(const const_iterator& o) const { return m_it != o.m_it; }

    private:
        typename Store::const_iterator m_it;
    };

    OwnedList() = default;
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    OwnedList(OwnedList&&) noexcept = default;
    OwnedList& operator=(OwnedList&&) noexcept = default;

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // Unchecked: i must be below size(). GetAt is the checked form.
    T* operator[](std::size_t i) const { return m_items[i].get(); }
    // Null for a position outside the list.
    T* GetAt(std::ptrdiff_t i) const {
        // A -1 from IndexOf can be passed straight in and yields null.
        return i >= 0 && static_cast<std::size_t>(i) < m_items.size() ? m_items[i].get() : nullptr;
    }
    // front and back need a list that is not empty.
    T* front() const { return m_items.front().get(); }
    T* back() const { return m_items.back().get(); }

    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

    T* Append(std::unique_ptr<T> p) {
        m_items.push_back(std::move(p));
        return m_items.back().get();
    }
    template <class... A>
    T* Emplace(A&&... args) {
        return Append(std::make_unique<T>(std::forward<A>(args)...));
    }
    T* InsertAt(std::size_t i, std::unique_ptr<T> p) {
        // i may equal size(), which appends; a larger i is out of range.
        return m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(i), std::move(p))->get();
    }
    // Position of an element, or -1.
    std::ptrdiff_t IndexOf(const T* p) const {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].get() == p) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    // Takes an element out without deleting it.
    std::unique_ptr<T> Detach(std::size_t i) {
        // The move leaves a null slot, which the erase then closes, so later elements move down by
        // one position.
        std::unique_ptr<T> p = std::move(m_items[i]);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
        return p;
    }
    // Dropping the returned unique_ptr deletes the element, by which time it has already left the
    // list.
    void RemoveAt(std::size_t i) { Detach(i); }
    bool Remove(const T* p) {
        // Matches by address, not by value. After a true result p points to a deleted object.
        std::ptrdiff_t i = IndexOf(p);
        if (i < 0) return false;
        RemoveAt(static_cast<std::size_t>(i));
        return true;
    }
    // Survivors keep their order. The predicate must not look at the list itself, because slots
    // already passed may hold moved-from nulls while it runs.
    template <class Pred>
    void RemoveIf(Pred pred) {
        m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                     [&](const std::unique_ptr<T>& p) { return pred(p.get()); }),
                      m_items.end());
    }
    // Exchanges the pointers only; the objects stay where they are, so outside pointers remain
    // correct.
    void Swap(std::size_t a, std::size_t b) { std::swap(m_items[a], m_items[b]); }
    void Clear() { m_items.clear(); }
    void Reserve(std::size_t n) { m_items.reserve(n); }
    // Replaces the whole content with another list's elements.
    void TakeFrom(OwnedList& other) { m_items = std::move(other.m_items); other.m_items.clear(); }

private:
    Store m_items;
};

}  // namespace kel
