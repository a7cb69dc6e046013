/*
 * Turns JSON text into a Value and a Value into JSON text. Reading gives nlohmann's parser a
 * builder that holds one stack entry per open object or array and folds each finished container
 * into the one around it. Writing recurses over the Value and appends to a single string. Both
 * directions allow the same nesting and report trouble by throwing SerializationException, so a
 * caller gets a whole result or none.
 */
#include "orin/files/JsonText.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Utf.h"
#include "orin/files/Dictionary.h"
#include "orin/files/FileExceptions.h"

namespace Orin::Files::JsonText {

namespace {

// Builds the Value as nlohmann's (iterative) parser walks the text.
class ValueBuilder {
 public:
  using json = nlohmann::json;

  bool null() { return Put(Value()); }
  bool boolean(bool v) { return Put(Value(v)); }
  // Doubles hold whole numbers exactly only up to 2^53, so 9007199254740993 comes back as
  // 9007199254740992.
  bool number_integer(json::number_integer_t v) { return Put(Value(static_cast<double>(v))); }
  bool number_unsigned(json::number_unsigned_t v) { return Put(Value(static_cast<double>(v))); }
  bool number_float(json::number_float_t v, const json::string_t&) {
    if (!std::isfinite(v)) throw SerializationException("JSON number out of range");
    return Put(Value(v));
  }
  bool string(json::string_t& v) { return Put(Value(std::move(v))); }
  bool binary(json::binary_t&) { throw SerializationException("binary data in JSON"); }
  bool start_object(std::size_t) { return Open(true); }
  // The name waits in its own object's entry until the value arrives. A nested object has an entry
  // of its own, so its names do not disturb this one.
  bool key(json::string_t& k) {
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_array() { return Close(); }
  // Throwing, instead of returning false, is what lets Parse ignore the parser's result.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    throw SerializationException(std::string("invalid JSON: ") + e.what());
  }

  Value Take() { return std::move(result_); }

 private:
  // A container whose closing bracket has not been read yet. An object fills dict and key, an
  // array fills list.
  struct Open_ {
    bool object;
    Dictionary dict;
    ValueList list;
    std::string key;
  };

  bool Open(bool object) {
    // Tested before the push, so 64 containers may be open at once and the 65th throws.
    if (static_cast<int>(stack_.size()) >= MaxDepth)
      throw SerializationException("JSON nested deeper than " + std::to_string(MaxDepth) + " levels");
    stack_.push_back(Open_{object, {}, {}, {}});
    return true;
  }
  bool Close() {
    // The entry must leave the stack before Put runs, because Put stores into whatever is on top.
    // For [[1]] the inner list is popped first and then lands in the outer one.
    Open_ top = std::move(stack_.back());
    stack_.pop_back();
    return top.object ? Put(Value(std::move(top.dict))) : Put(Value(std::move(top.list)));
  }
  bool Put(Value v) {
    // With no container open, the value is the whole document.
    if (stack_.empty()) {
      result_ = std::move(v);
    } else if (stack_.back().object) {
      stack_.back().dict.Set(stack_.back().key, std::move(v));
    } else {
      stack_.back().list.push_back(std::move(v));
    }
    return true;
  }

  std::vector<Open_> stack_;
  Value result_;
};

void AppendNumber(std::string& out, double v) {
  // to_chars would write "inf" or "nan", which no JSON reader accepts.
  if (!std::isfinite(v)) throw SerializationException("JSON cannot hold a non-finite number");
  char buf[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same double, at
  // most 24 characters, so the buffer is large enough.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void AppendNumber(std::string& out, float v) {
  if (!std::isfinite(v)) throw SerializationException("JSON cannot hold a non-finite number");
  // The float's own shortest form, so 0.1f is written as 0.1 and reads back as that float.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Length of the UTF-8 sequence at s[i], or 0 when it is not well formed. The engine's decoder
// is total: a malformed sequence comes back as a replacement one byte long, while a real
// U+FFFD in the text takes its three bytes.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  std::size_t next = i;
  const char32_t cp = Engine::Utf::Next(s, next);
  if (cp == Engine::Utf::Replacement && next - i != 3) return 0;
  return next - i;
}

void AppendString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    // Where char is signed, a byte such as 0xC3 is negative and would miss the test for non-ASCII
    // below.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      std::size_t n = Utf8Length(s, i);
      if (n == 0) throw SerializationException("a string to write as JSON is not valid UTF-8");
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

class Writer {
 public:
  explicit Writer(bool indented) : indented_(indented) {}

  // depth counts the containers around v. It sets the indentation and the nesting limit.
  void Write(const Value& v, int depth) {
    switch (v.kind()) {
      case Value::Kind::Null: out_ += "null"; break;
      case Value::Kind::Bool: out_ += *v.TryGet<bool>() ? "true" : "false"; break;
      case Value::Kind::Int: {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, *v.TryGet<std::int32_t>());
        out_.append(buf, r.ptr);
        break;
      }
      case Value::Kind::Float: AppendNumber(out_, *v.TryGet<float>()); break;
      case Value::Kind::Double: AppendNumber(out_, *v.TryGet<double>()); break;
      case Value::Kind::String: AppendString(out_, *v.TryGet<std::string>()); break;
      case Value::Kind::List: {
        const auto& list = *v.TryGet<ValueList>();
        Enter(depth);
        out_ += '[';
        bool first = true;
        for (const auto& item : list) {
          Separate(first, depth + 1);
          Write(item, depth + 1);
        }
        // Puts the closing bracket on a line of its own, at the container's own indentation. An
        // empty list stays "[]".
        if (!list.empty()) Break(depth);
        out_ += ']';
        break;
      }
      case Value::Kind::Dictionary: {
        const auto& dict = *v.TryGet<Dictionary>();
        Enter(depth);
        out_ += '{';
        bool first = true;
        for (const auto& [key, item] : dict) {
          Separate(first, depth + 1);
          AppendString(out_, key);
          out_ += indented_ ? ": " : ":";
          Write(item, depth + 1);
        }
        if (!dict.empty()) Break(depth);
        out_ += '}';
        break;
      }
    }
  }
  std::string Take() { return std::move(out_); }

 private:
  static void Enter(int depth) {
    // Depth 63 is the 64th level and still passes, the same limit as in ValueBuilder::Open, so
    // nesting that can be written can also be read back.
    if (depth >= MaxDepth) throw SerializationException("value nested deeper than " + std::to_string(MaxDepth) + " levels");
  }
  // Called before each item, so there is no comma after the last one. Indented, [1,2] becomes "[",
  // "    1,", "    2" and "]" on four lines.
  void Separate(bool& first, int depth) {
    if (!first) out_ += ',';
    first = false;
    Break(depth);
  }
  void Break(int depth) {
    if (!indented_) return;
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth) * 4, ' ');
  }

  bool indented_;
  std::string out_;
};

}  // namespace

Value Parse(std::string_view text) {
  ValueBuilder builder;
  // The final true makes the parser reject text after the value.
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
  return builder.Take();
}

std::string Write(const Value& value, bool indented) {
  Writer w(indented);
  w.Write(value, 0);
  return w.Take();
}

}  // namespace Orin::Files::JsonText
