#pragma once
// A list of at most N small values kept inline: no heap, so that copying a hand's state is a
// plain copy of bytes (a search copies many). Pushing beyond N is a fault of the caller and
// throws, never writes past the end.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace quorvell {

template <class T, size_t N>
class FixedList {
  public:
    static constexpr size_t kCapacity = N;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& back() const { return items_[size_ - 1]; }
    T& back() { return items_[size_ - 1]; }
    const T& operator[](size_t i) const { return items_[i]; }
    T& operator[](size_t i) { return items_[i]; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

    void push_back(T value) {
        if (size_ >= N) throw std::length_error("FixedList: full");
        items_[size_++] = value;
    }
    void pop_back() {
        if (size_ > 0) --size_;
    }
    void clear() { size_ = 0; }

    bool operator==(const FixedList& other) const {
        if (size_ != other.size_) return false;
        for (size_t i = 0; i < size_; ++i)
            if (!(items_[i] == other.items_[i])) return false;
        return true;
    }

  private:
    std::array<T, N> items_{};
    uint8_t size_ = 0;
    static_assert(N <= 255, "the size is kept in one byte");
};

}  // namespace quorvell
