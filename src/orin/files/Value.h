#pragma once
// A value of the universal object type that the progress store holds: none, a boolean, a
// 32-bit integer or float, a double, a string, a list or a dictionary. Values set by the game
// keep their C++ type; values read back from JSON have numbers as doubles and objects as
// dictionaries. Lists and dictionaries inside a value are shared and immutable.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Orin::Files {

class Dictionary;
class Value;
using ValueList = std::vector<Value>;

class Value {
 public:
  enum class Kind { Null, Bool, Int, Float, Double, String, List, Dictionary };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool v) : data_(v) {}
  Value(std::int32_t v) : data_(v) {}
  Value(float v) : data_(v) {}
  Value(double v) : data_(v) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(ValueList v);
  Value(Dictionary v);

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Float || kind() == Kind::Double; }

  // The held value when it has exactly this type, else nullptr. T is one of bool,
  // std::int32_t, float, double, std::string, ValueList, Dictionary.
  template <class T>
  const T* TryGet() const {
    if constexpr (std::is_same_v<T, ValueList>) {
      auto* p = std::get_if<std::shared_ptr<const ValueList>>(&data_);
      return p ? p->get() : nullptr;
    } else if constexpr (std::is_same_v<T, Dictionary>) {
      auto* p = std::get_if<std::shared_ptr<const Dictionary>>(&data_);
      return p ? p->get() : nullptr;
    } else {
      return std::get_if<T>(&data_);
    }
  }
  // Any number as a double; nullopt for other kinds.
  std::optional<double> AsDouble() const;

  // Same kind and equal contents (an int 1 and a double 1 differ).
  friend bool operator==(const Value& a, const Value& b);

 private:
  std::variant<std::monostate, bool, std::int32_t, float, double, std::string, std::shared_ptr<const ValueList>,
               std::shared_ptr<const Dictionary>>
      data_;
};

const char* KindName(Value::Kind kind);

}  // namespace Orin::Files
