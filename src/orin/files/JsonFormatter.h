#pragma once
// How a C++ type becomes a JSON value and back. Both of the game's JSON writers go through
// these formatters; JsonInitializer picks the one for a type.
//
// A type declares its serialisable fields, in the order they are written, with a static
// JsonFields():
//
//   class Config {
//     float music = 1;
//     int language = 0;
//    public:
//     static auto JsonFields() {
//       return std::tuple{Orin::Files::JsonField("music", &Config::music),
//                         Orin::Files::JsonField("language", &Config::language)};
//     }
//   };
//
// Reading makes a default-constructed object and overwrites the members the JSON has, so a
// member missing from the text keeps its default; unknown members are ignored. A type with a
// private default constructor befriends Orin::Files::JsonAccess.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "orin/files/Dictionary.h"
#include "orin/files/FileExceptions.h"
#include "orin/files/Value.h"

namespace Orin::Files {

template <class C, class M>
struct JsonFieldOf {
  const char* name;
  M C::*member;
};

template <class C, class M>
constexpr JsonFieldOf<C, M> JsonField(const char* name, M C::*member) {
  return {name, member};
}

struct JsonAccess {
  template <class T>
  static T Create() {
    return T{};
  }
};

template <class T>
concept HasJsonFields = requires { T::JsonFields(); };

// Primary: chosen by JsonInitializer's order of precedence.
template <class T>
struct JsonFormatter;

namespace detail {
[[noreturn]] inline void WrongShape(const char* expected, const Value& got) {
  throw SerializationException(std::string("expected a JSON ") + expected + ", found " + KindName(got.kind()));
}
}  // namespace detail

// The object formatter: the universal type is written as it is and read as parsed (numbers
// as doubles, objects as dictionaries).
template <>
struct JsonFormatter<Value> {
  static Value ToValue(const Value& v) { return v; }
  static Value FromValue(const Value& v) { return v; }
};

// Formatters of the game's serialisable types: their declared fields, in order.
template <HasJsonFields T>
struct JsonFormatter<T> {
  static Value ToValue(const T& obj) {
    Dictionary d;
    std::apply([&](const auto&... f) { (d.Set(f.name, JsonFormatter<FieldType<decltype(f)>>::ToValue(obj.*(f.member))), ...); },
               T::JsonFields());
    return Value(std::move(d));
  }
  static T FromValue(const Value& v) {
    const Dictionary* d = v.TryGet<Dictionary>();
    if (!d) detail::WrongShape("object", v);
    T obj = JsonAccess::Create<T>();
    std::apply(
        [&](const auto&... f) {
          auto readOne = [&](const auto& field) {
            if (const Value* member = d->Find(field.name)) {
              try {
                obj.*(field.member) = JsonFormatter<FieldType<decltype(field)>>::FromValue(*member);
              } catch (const SerializationException& e) {
                throw SerializationException(std::string("member \"") + field.name + "\": " + e.what());
              }
            }
          };
          (readOne(f), ...);
        },
        T::JsonFields());
    return obj;
  }

 private:
  template <class F>
  struct FieldTypeOf;
  template <class C, class M>
  struct FieldTypeOf<JsonFieldOf<C, M>> {
    using type = M;
  };
  template <class F>
  using FieldType = typename FieldTypeOf<std::remove_cvref_t<F>>::type;
};

// Built-in formatters of primitive types.
template <>
struct JsonFormatter<bool> {
  static Value ToValue(bool v) { return Value(v); }
  static bool FromValue(const Value& v) {
    if (const bool* b = v.TryGet<bool>()) return *b;
    detail::WrongShape("boolean", v);
  }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct JsonFormatter<T> {
  static Value ToValue(T v) {
    if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
      return Value(static_cast<std::int32_t>(v));
    } else {
      if (std::in_range<std::int32_t>(v)) return Value(static_cast<std::int32_t>(v));
      return Value(static_cast<double>(v));
    }
  }
  static T FromValue(const Value& v) {
    if (const auto* i = v.TryGet<std::int32_t>()) {
      if (std::in_range<T>(*i)) return static_cast<T>(*i);
      throw SerializationException("integer out of range");
    }
    std::optional<double> d = v.AsDouble();
    if (!d) detail::WrongShape("integer", v);
    if (std::trunc(*d) != *d) throw SerializationException("expected an integer, found a fraction");
    // Compared in double: the bounds of a 64-bit type are not exact doubles, so the upper one
    // is open.
    if (*d < static_cast<double>(std::numeric_limits<T>::min()) ||
        *d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
      throw SerializationException("integer out of range");
    return static_cast<T>(*d);
  }
};

template <std::floating_point T>
struct JsonFormatter<T> {
  static Value ToValue(T v) {
    if constexpr (std::is_same_v<T, float>) return Value(v);
    else return Value(static_cast<double>(v));
  }
  static T FromValue(const Value& v) {
    if (const float* f = v.TryGet<float>()) return static_cast<T>(*f);
    std::optional<double> d = v.AsDouble();
    if (!d) detail::WrongShape("number", v);
    if constexpr (std::is_same_v<T, float>) {
      if (std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max()))
        throw SerializationException("number out of the range of a float");
    }
    return static_cast<T>(*d);
  }
};

template <>
struct JsonFormatter<std::string> {
  static Value ToValue(const std::string& v) { return Value(v); }
  static std::string FromValue(const Value& v) {
    if (const auto* s = v.TryGet<std::string>()) return *s;
    detail::WrongShape("string", v);
  }
};

// Enumerations as their integer code.
template <class T>
  requires std::is_enum_v<T>
struct JsonFormatter<T> {
  using Underlying = std::underlying_type_t<T>;
  static Value ToValue(T v) { return JsonFormatter<Underlying>::ToValue(static_cast<Underlying>(v)); }
  static T FromValue(const Value& v) { return static_cast<T>(JsonFormatter<Underlying>::FromValue(v)); }
};

// Formatters of collections.
template <>
struct JsonFormatter<Dictionary> {
  static Value ToValue(const Dictionary& v) { return Value(v); }
  static Dictionary FromValue(const Value& v) {
    if (const auto* d = v.TryGet<Dictionary>()) return *d;
    detail::WrongShape("object", v);
  }
};

template <class E>
struct JsonFormatter<std::vector<E>> {
  static Value ToValue(const std::vector<E>& v) {
    ValueList list;
    list.reserve(v.size());
    for (const auto& e : v) list.push_back(JsonFormatter<E>::ToValue(e));
    return Value(std::move(list));
  }
  static std::vector<E> FromValue(const Value& v) {
    const ValueList* list = v.TryGet<ValueList>();
    if (!list) detail::WrongShape("array", v);
    std::vector<E> out;
    out.reserve(list->size());
    for (const auto& e : *list) out.push_back(JsonFormatter<E>::FromValue(e));
    return out;
  }
};

template <class E>
struct JsonFormatter<std::map<std::string, E>> {
  static Value ToValue(const std::map<std::string, E>& v) {
    Dictionary d;
    for (const auto& [k, e] : v) d.Set(k, JsonFormatter<E>::ToValue(e));
    return Value(std::move(d));
  }
  static std::map<std::string, E> FromValue(const Value& v) {
    const Dictionary* d = v.TryGet<Dictionary>();
    if (!d) detail::WrongShape("object", v);
    std::map<std::string, E> out;
    for (const auto& [k, e] : *d) out.emplace(k, JsonFormatter<E>::FromValue(e));
    return out;
  }
};

// An optional is null when empty.
template <class E>
struct JsonFormatter<std::optional<E>> {
  static Value ToValue(const std::optional<E>& v) { return v ? JsonFormatter<E>::ToValue(*v) : Value(); }
  static std::optional<E> FromValue(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    return JsonFormatter<E>::FromValue(v);
  }
};

}  // namespace Orin::Files
