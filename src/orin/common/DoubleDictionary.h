#pragma once
// A container utility: a two-level map (language -> key -> text) that remembers insertion
// order at both levels, so a sheet walked into it comes back out in the order it was written.
//
//   Orin::DoubleDictionary<LanguageCode, std::string, std::string> d;
//   d.Add(LanguageCode::English, "Title.Quit", "Quit");
//   for (auto [language, key, text] : d) ...
#include <cstddef>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Orin {

// A second value under a key that a container holds only once.
class DuplicateKeyException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

template <class Key1, class Key2, class Value>
class DoubleDictionary {
 public:
  struct Inner {
    std::vector<std::pair<Key2, Value>> pairs;  // in the order they were added
    std::map<Key2, std::size_t> index;
  };
  using Triple = std::tuple<const Key1&, const Key2&, const Value&>;

  // Throws DuplicateKeyException when (key1, key2) is already there; the old value stays.
  void Add(const Key1& key1, const Key2& key2, Value value) {
    auto outer = outerIndex_.find(key1);
    if (outer == outerIndex_.end()) {
      outer = outerIndex_.emplace(key1, outer_.size()).first;
      outer_.emplace_back(key1, Inner{});
    }
    Inner& inner = outer_[outer->second].second;
    if (inner.index.contains(key2)) throw DuplicateKeyException("an item with the same key has already been added");
    inner.index.emplace(key2, inner.pairs.size());
    inner.pairs.emplace_back(key2, std::move(value));
  }

  // The outer map, in the order its keys were first added.
  const std::vector<std::pair<Key1, Inner>>& Outer() const { return outer_; }
  const Value* Find(const Key1& key1, const Key2& key2) const {
    auto outer = outerIndex_.find(key1);
    if (outer == outerIndex_.end()) return nullptr;
    const Inner& inner = outer_[outer->second].second;
    auto it = inner.index.find(key2);
    return it == inner.index.end() ? nullptr : &inner.pairs[it->second].second;
  }
  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& [k, inner] : outer_) n += inner.pairs.size();
    return n;
  }

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Triple;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Triple;

    iterator() = default;
    Triple operator*() const {
      const auto& [key1, inner] = (*outer_)[o_];
      const auto& [key2, value] = inner.pairs[i_];
      return Triple(key1, key2, value);
    }
    iterator& operator++() {
      ++i_;
      SkipEmpty();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& o) const { return o_ == o.o_ && i_ == o.i_; }

   private:
    friend class DoubleDictionary;
    iterator(const std::vector<std::pair<Key1, Inner>>* outer, std::size_t o) : outer_(outer), o_(o) { SkipEmpty(); }
    void SkipEmpty() {
      while (o_ < outer_->size() && i_ >= (*outer_)[o_].second.pairs.size()) ++o_, i_ = 0;
    }
    const std::vector<std::pair<Key1, Inner>>* outer_ = nullptr;
    std::size_t o_ = 0, i_ = 0;
  };
  iterator begin() const { return iterator(&outer_, 0); }
  iterator end() const { return iterator(&outer_, outer_.size()); }

  // The enumerator form: one pass, forwards only. Walking again means asking for a new one.
  class Enumerator {
   public:
    explicit Enumerator(const DoubleDictionary& d) : it_(d.begin()), end_(d.end()) {}
    bool MoveNext() {
      if (started_ && it_ != end_) ++it_;
      started_ = true;
      return it_ != end_;
    }
    Triple Current() const {
      if (!started_ || it_ == end_) throw std::logic_error("the enumerator is not on an element");
      return *it_;
    }
    [[noreturn]] void Reset() { throw std::logic_error("this enumeration cannot be restarted"); }

   private:
    iterator it_, end_;
    bool started_ = false;
  };
  Enumerator GetEnumerator() const { return Enumerator(*this); }

 private:
  std::vector<std::pair<Key1, Inner>> outer_;
  std::map<Key1, std::size_t> outerIndex_;
};

}  // namespace Orin
