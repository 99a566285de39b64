#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// A list filled anew every frame. Emptying it keeps its elements, so the next frame writes over
// them instead of making new ones, and a shape's many points get their room with one check
// instead of one each.
template <class T> class ReusedList {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return slots_.data(); }
    const T* data() const { return slots_.data(); }
    T& operator[](std::size_t i) { return slots_[i]; }
    const T& operator[](std::size_t i) const { return slots_[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& back() { return slots_[size_ - 1]; }
    const T& back() const { return slots_[size_ - 1]; }
    operator std::span<const T>() const { return {data(), size_}; }

    void clear() { size_ = 0; }
    void push_back(const T& value) { *Extend(1) = value; }
    // Room for count more at the end, still holding what they held last: the caller writes each.
    T* Extend(std::size_t count) {
        if (made_ - size_ < count) {
            made_ = std::max(2 * made_, size_ + count);
            slots_.resize(made_);
        }
        T* added = slots_.data() + size_;
        size_ += count;
        return added;
    }

private:
    std::vector<T> slots_;
    std::size_t size_ = 0;
    std::size_t made_ = 0; // slots_.size(), kept so the check needs no division
};

} // namespace engine
