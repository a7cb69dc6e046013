#pragma once
// Fills an array whose final size is known up front. The text model counts what it keeps
// first and then fills exactly that many, so the filled array is handed on as it is: one
// allocation per array, never a grow-and-copy.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace Orin {

template <class T>
class ArrayBuilder {
 public:
  // An array of `count` default elements, none of them added yet.
  explicit ArrayBuilder(int count) : capacity_(count) {
    if (count < 0) {
      throw std::invalid_argument("ArrayBuilder: negative capacity " + std::to_string(count));
    }
    if (count > 0) {
#if __cpp_lib_shared_ptr_arrays >= 201707L
      array_ = std::make_shared<T[]>(static_cast<size_t>(count));
#else  // an older standard library (the browser build's)
      array_ = std::shared_ptr<T[]>(new T[static_cast<size_t>(count)]());
#endif
    }
  }

  // Stores the value at Length. The array never grows: adding past the capacity is an error.
  void Add(T value) {
    if (length_ >= capacity_) {
      throw std::out_of_range("ArrayBuilder: add past capacity " + std::to_string(capacity_));
    }
    array_[static_cast<size_t>(length_)] = std::move(value);
    ++length_;
  }

  // The underlying array (empty when the capacity is 0). Copies of a builder share it.
  const std::shared_ptr<T[]>& Array() const { return array_; }
  int Length() const { return length_; }
  int Capacity() const { return capacity_; }

  // Enumerates the elements added so far, as they were when begin() was called.
  const T* begin() const { return array_.get(); }
  const T* end() const { return array_.get() + length_; }

 private:
  std::shared_ptr<T[]> array_;
  int capacity_ = 0;
  int length_ = 0;
};

}  // namespace Orin
