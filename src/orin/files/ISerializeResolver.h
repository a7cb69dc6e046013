#pragma once
// Turns an object into stored bytes and back. The typed front goes through the formatters
// (JsonInitializer); a resolver only decides how the JSON value becomes bytes. Resolvers keep
// no mutable state, so a worker thread may use one while the main thread uses it too.
#include <optional>

#include "orin/files/Bytes.h"
#include "orin/files/JsonInitializer.h"
#include "orin/files/Value.h"

namespace Orin::Files {

class ISerializeResolver {
 public:
  virtual ~ISerializeResolver() = default;

  template <JsonSerializable T>
  Bytes Serialize(const T& obj) const {
    return SerializeValue(JsonInitializer::ToValue(obj));
  }
  // A stored JSON null gives nullopt (a null object). Throws for bytes that cannot be
  // decrypted, inflated or parsed, and for JSON of the wrong shape.
  template <JsonSerializable T>
  std::optional<T> Deserialize(ByteView bytes) const {
    Value value = DeserializeValue(bytes);
    if (value.IsNull()) return std::nullopt;
    return JsonInitializer::FromValue<T>(value);
  }

  virtual Bytes SerializeValue(const Value& value) const = 0;
  virtual Value DeserializeValue(ByteView bytes) const = 0;
};

}  // namespace Orin::Files
