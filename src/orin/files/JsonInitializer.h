#pragma once
// The JSON serializer's choice of formatter for a type, in this order of precedence:
//   1. the object formatter: Value, the universal type, written as the JSON primitive it
//      holds and read back with numbers as doubles and objects as Dictionary;
//   2. the formatters of the game's serialisable types (those that declare JsonFields());
//   3. the built-in formatters of primitives (bool, integers, floats, strings, enumerations);
//   4. the formatters of collections (Dictionary, std::vector, std::map, std::optional).
// The choice is made when the game is compiled, so there is no start-up step to run and the
// encrypted pipeline can never meet an unconfigured serializer.
#include "orin/files/JsonFormatter.h"

namespace Orin::Files {

template <class T>
concept JsonSerializable = requires(const T& obj, const Value& v) {
  { JsonFormatter<T>::ToValue(obj) } -> std::convertible_to<Value>;
  { JsonFormatter<T>::FromValue(v) } -> std::convertible_to<T>;
};

struct JsonInitializer {
  template <JsonSerializable T>
  static Value ToValue(const T& obj) {
    return JsonFormatter<T>::ToValue(obj);
  }
  template <JsonSerializable T>
  static T FromValue(const Value& value) {
    return JsonFormatter<T>::FromValue(value);
  }
};

}  // namespace Orin::Files
