#pragma once
// A fixed-length array that copies share: records are handed out by value, and
// every copy must see (and make) the same per-frame edits as the table's own.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tw {

template <class T>
class SharedArray {
public:
    // No array at all (a table that did not fill the field).
    SharedArray() = default;
    // An array of count value-initialised entries.
    explicit SharedArray(std::size_t count) : data_(new T[count]()), size_(count) {}
    SharedArray(std::initializer_list<T> values) : SharedArray(values.size()) {
        std::size_t i = 0;
        for (const T& v : values) data_[i++] = v;
    }

    explicit operator bool() const { return data_ != nullptr; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) const { return data_[i]; }
    T* begin() const { return data_.get(); }
    T* end() const { return data_.get() + size_; }

    // True when both refer to the very same storage.
    bool SharesWith(const SharedArray& other) const { return data_ == other.data_; }
    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

private:
    std::shared_ptr<T[]> data_;
    std::size_t size_ = 0;
};

}  // namespace tw
