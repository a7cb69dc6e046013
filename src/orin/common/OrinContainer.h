#pragma once
// Container utilities shared by the game: the exact-size ArrayBuilder and SharedArray, the
// immutable array that text values hand on to each other without copying.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "orin/common/ArrayBuilder.h"

namespace Orin {

// An immutable array shared between values. Copying one copies a pointer; nothing can change
// the elements once the array is built, so every value holding it sees the same contents.
// The empty array holds nothing at all.
template <class T>
class SharedArray {
 public:
  SharedArray() = default;
  SharedArray(std::shared_ptr<const T[]> data, int length) : data_(std::move(data)), length_(length) {
    if (length < 0 || (length > 0 && !data_)) {
      throw std::invalid_argument("SharedArray: bad length " + std::to_string(length));
    }
  }
  SharedArray(std::initializer_list<T> items) : SharedArray(std::vector<T>(items)) {}
  explicit SharedArray(const std::vector<T>& items) {
    if (items.empty()) {
      return;
    }
#if __cpp_lib_shared_ptr_arrays >= 201707L
    auto data = std::make_shared<T[]>(items.size());
#else  // an older standard library (the browser build's)
    auto data = std::shared_ptr<T[]>(new T[items.size()]());
#endif
    std::copy(items.begin(), items.end(), data.get());
    data_ = std::move(data);
    length_ = static_cast<int>(items.size());
  }
  // Takes the builder's array; only the elements added so far belong to the result.
  static SharedArray FromBuilder(const ArrayBuilder<T>& builder) {
    if (builder.Length() == 0) {
      return {};
    }
    return SharedArray(builder.Array(), builder.Length());
  }

  int Length() const { return length_; }
  bool Empty() const { return length_ == 0; }
  const T& operator[](int i) const { return data_[static_cast<size_t>(i)]; }
  const T& At(int i) const {
    if (i < 0 || i >= length_) {
      throw std::out_of_range("SharedArray: index " + std::to_string(i) + " outside 0.." +
                              std::to_string(length_));
    }
    return data_[static_cast<size_t>(i)];
  }
  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + length_; }
  std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }
  // Whether both hold the very same storage (not just equal elements).
  bool SharesStorageWith(const SharedArray& other) const { return data_ == other.data_; }

  friend bool operator==(const SharedArray& a, const SharedArray& b) {
    return a.length_ == b.length_ && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  std::shared_ptr<const T[]> data_;
  int length_ = 0;
};

}  // namespace Orin
