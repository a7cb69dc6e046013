#pragma once
// The frame's axis position per key name, kept in the order the names were first set (the
// order in which controls are offered them).
#include <string>
#include <utility>
#include <vector>

namespace Orin {

class AxisPositions {
 public:
  using Entry = std::pair<std::string, float>;

  // nullptr when the name has no entry.
  const float* Find(const std::string& name) const {
    for (const auto& e : entries_)
      if (e.first == name) return &e.second;
    return nullptr;
  }
  float Get(const std::string& name) const {
    const float* v = Find(name);
    return v ? *v : 0.0f;
  }
  void Set(const std::string& name, float value) {
    for (auto& e : entries_)
      if (e.first == name) {
        e.second = value;
        return;
      }
    entries_.emplace_back(name, value);
  }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace Orin
