#pragma once
// A vector of at most N elements kept inside the object: copying or filling one never touches
// the heap. For small per-call lists (the four sides of a segment, say).
#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>

namespace engine {

template <typename T, size_t N>
class InlineVector {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() = default;
    InlineVector(std::initializer_list<T> items) {
        for (const T& v : items) push_back(v);
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    static constexpr size_t capacity() { return N; }
    void reserve([[maybe_unused]] size_t n) const { assert(n <= N); }
    void clear() { size_ = 0; }
    void push_back(const T& v) {
        assert(size_ < N);
        items_[size_++] = v;
    }
    T& operator[](size_t i) { return items_[i]; }
    const T& operator[](size_t i) const { return items_[i]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }
    // Removes one element, keeping the order of the rest.
    T* erase(const T* at) {
        size_t i = static_cast<size_t>(at - items_.data());
        for (size_t k = i; k + 1 < size_; ++k) items_[k] = items_[k + 1];
        --size_;
        return items_.data() + i;
    }

private:
    std::array<T, N> items_{};
    size_t size_ = 0;
};

}  // namespace engine
