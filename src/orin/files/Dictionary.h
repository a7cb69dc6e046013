#pragma once
// A string -> value dictionary that remembers the order in which keys were first set, so the
// stored JSON lists members in that order. Lookups are hashed: a stored object with many
// members still loads in linear time.
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orin/files/Value.h"

namespace Orin::Files {

class Dictionary {
 public:
  using Entry = std::pair<std::string, Value>;
  using const_iterator = std::vector<Entry>::const_iterator;

  Dictionary() = default;
  Dictionary(std::initializer_list<Entry> entries);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool ContainsKey(const std::string& key) const { return index_.count(key) != 0; }
  // nullptr when the key is absent.
  const Value* Find(const std::string& key) const;
  // Replaces the value of a key in its place, or adds the key at the end.
  void Set(const std::string& key, Value value);
  bool Remove(const std::string& key);
  void Clear();

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Same keys in the same order with equal values.
  friend bool operator==(const Dictionary& a, const Dictionary& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace Orin::Files
