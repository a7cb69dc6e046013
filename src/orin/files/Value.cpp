/*
 * Implements nested values and a dictionary that keeps insertion order. Lists and dictionaries sit
 * behind shared pointers to const, so copies of a Value share them. Dictionary holds its entries
 * in a vector and maps each key to a position there; every change must keep the two in step.
 */
#include "orin/files/Value.h"

#include "orin/files/Dictionary.h"

namespace Orin::Files {

Value::Value(ValueList v) : data_(std::make_shared<const ValueList>(std::move(v))) {}
Value::Value(Dictionary v) : data_(std::make_shared<const Dictionary>(std::move(v))) {}

std::optional<double> Value::AsDouble() const {
  switch (kind()) {
    case Kind::Int: return static_cast<double>(*TryGet<std::int32_t>());
    case Kind::Float: return static_cast<double>(*TryGet<float>());
    case Kind::Double: return *TryGet<double>();
    default: return std::nullopt;
  }
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    // Compares contents; the variant's own comparison would see only pointers, and equal lists
    // built separately would differ.
    case Value::Kind::List: return *a.TryGet<ValueList>() == *b.TryGet<ValueList>();
    case Value::Kind::Dictionary: return *a.TryGet<Dictionary>() == *b.TryGet<Dictionary>();
    default: return a.data_ == b.data_;
  }
}

const char* KindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return "boolean";
    case Value::Kind::Int: return "integer";
    case Value::Kind::Float: return "float";
    case Value::Kind::Double: return "double";
    case Value::Kind::String: return "string";
    case Value::Kind::List: return "array";
    case Value::Kind::Dictionary: return "object";
  }
  return "?";
}

// A repeated key keeps its first position and takes the later value.
Dictionary::Dictionary(std::initializer_list<Entry> entries) {
  for (const auto& [k, v] : entries) Set(k, v);
}

const Value* Dictionary::Find(const std::string& key) const {
  auto it = index_.find(key);
  // Points into the vector, so adding or removing entries can invalidate it.
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void Dictionary::Set(const std::string& key, Value value) {
  // For a new key, the current size is the position that the append below fills.
  auto [it, added] = index_.try_emplace(key, entries_.size());
  if (added) {
    entries_.emplace_back(key, std::move(value));
  } else {
    entries_[it->second].second = std::move(value);
  }
}

bool Dictionary::Remove(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  std::size_t at = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  // Later entries have moved down one: after removing position 1 of three, index 2 becomes 1.
  for (auto& [k, i] : index_)
    if (i > at) --i;
  return true;
}

void Dictionary::Clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace Orin::Files
