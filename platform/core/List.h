#pragma once

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

/// Counts come from outside too. A range or a new list longer than this throws, before it can hang the game or fill
/// the memory.
inline constexpr int kLargestCount = 100'000;

namespace detail {

[[noreturn]] void failIndex(int index, int size);
[[noreturn]] void failCount(long long count);

constexpr int checkedCount(long long count) {
    if (count > kLargestCount) failCount(count);
    return count > 0 ? static_cast<int>(count) : 0;
}

}

/// The whole numbers from `first` to `last`, both included, for range-for.
class Range {
public:
    struct Iterator {
        int value;
        int step;
        int operator*() const { return value; }
        void operator++() { value += step; }
        bool operator!=(const Iterator& end) const { return step > 0 ? value <= end.value : value >= end.value; }
    };

    constexpr Range(int first, int last, int step) : first_(first), last_(last), step_(step) {}
    Iterator begin() const { return {first_, step_}; }
    Iterator end() const { return {last_, step_}; }

private:
    int first_, last_, step_;
};

/// `range(1, 5)` is 1 to 5, `range(5, 1, -1)` counts down, and `range(1, 0)` is empty.
constexpr Range range(int first, int last, int step = 1) {
    detail::checkedCount((static_cast<long long>(last) - first) / step + 1);
    return {first, last, step};
}

/// A sequence that counts from 1, like reels and rows on the wire. An index outside it throws.
template <class T>
class List {
    using Items = std::vector<T>;

public:
    using value_type = T;
    using iterator = typename Items::iterator;
    using const_iterator = typename Items::const_iterator;

    List() = default;
    List(std::initializer_list<T> items) : items_(items) {}
    explicit List(Items items) : items_(std::move(items)) {}
    static List filled(int count, const T& item) { return List(Items(detail::checkedCount(count), item)); }

    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    bool has(int index) const { return index >= 1 && index <= size(); }
    Range indices() const { return {1, size(), 1}; }

    typename Items::reference operator[](int index) { return items_[offset(index)]; }
    typename Items::const_reference operator[](int index) const { return items_[offset(index)]; }
    decltype(auto) front() { return (*this)[1]; }
    decltype(auto) front() const { return (*this)[1]; }
    decltype(auto) back() { return (*this)[size()]; }
    decltype(auto) back() const { return (*this)[size()]; }
    /// The item, or the fallback for an index outside the list.
    T valueOr(int index, T fallback = T()) const { return has(index) ? T((*this)[index]) : fallback; }
    /// The item, or the nearer end's for an index outside the list.
    decltype(auto) clamped(int index) const { return (*this)[index < 1 ? 1 : index > size() ? size() : index]; }

    std::optional<int> indexOf(const T& item) const {
        for (int index : indices())
            if ((*this)[index] == item) return index;
        return std::nullopt;
    }
    bool contains(const T& item) const { return indexOf(item).has_value(); }

    void push(T item) { items_.push_back(std::move(item)); }
    void append(const List& more) { items_.insert(items_.end(), more.begin(), more.end()); }
    /// The new item gets this index, which may be one past the end.
    void insert(int index, T item) {
        items_.insert(index == size() + 1 ? items_.end() : items_.begin() + offset(index), std::move(item));
    }
    T removeAt(int index) {
        T item = std::move((*this)[index]);
        items_.erase(items_.begin() + offset(index));
        return item;
    }
    T popFront() { return removeAt(1); }
    T popBack() { return removeAt(size()); }
    template <class Predicate>
    void removeIf(Predicate predicate) {
        std::erase_if(items_, predicate);
    }
    void resize(int count) { items_.resize(detail::checkedCount(count)); }
    void clear() { items_.clear(); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    bool operator==(const List& other) const { return items_ == other.items_; }

private:
    int offset(int index) const {
        if (!has(index)) detail::failIndex(index, size());
        return index - 1;
    }

    Items items_;
};

}
