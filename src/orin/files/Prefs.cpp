/*
 * Keeps the game's values in one Dictionary held by the running app, filled from the stored entry
 * and written back whole by Save. Getters and setters go through Values(), which loads
 * synchronously if nothing is held yet; LoadAsync fills the same place without blocking. The
 * number and boolean getters convert what they find, and log a warning when a value cannot be
 * converted.
 */
#include "orin/files/Prefs.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/App.h"
#include "engine/platform/PreferenceStore.h"
#include "orin/files/BrokenEntry.h"
#include "orin/files/FileFactory.h"
#include "orin/files/JsonText.h"
#include "orin/files/SaveNotice.h"

namespace Orin::Files {

namespace {

// The progress the running app holds; it ends with the app.
struct Loaded {
  // None means not read yet. An empty dictionary means the read took place and gave nothing, so it
  // is not repeated.
  std::optional<Dictionary> values;
};
std::optional<Dictionary>& loaded() { return Engine::AppServices::OfCurrentApp().Get<Loaded>().values; }

bool IsLoaded() { return loaded().has_value(); }

// Keeps what a load gave; anything but a stored dictionary is empty progress.
void Take(LoadResult<Dictionary>&& result) {
  // NotFound is left out because there is no text to keep. This comes before the empty values take
  // over, as the next Save writes over the entry.
  if (result.state() == LoadResult<>::State::Error || result.state() == LoadResult<>::State::FailedDeserialize)
    BrokenEntry::Keep(Prefs::Filename);
  Dictionary fresh;
  if (result.Succeeded() && result.value()) fresh = *std::move(result).value();
  loaded() = std::move(fresh);
}

void LogUnconvertible(const std::string& key, const Value& value, const char* wanted) {
  Engine::Log::Warning(std::string(Prefs::Filename) + ": the " + KindName(value.kind()) + " under " + key +
                       " is not " + wanted);
}

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// The whole text must be the number: " 12 " gives 12, but "12px" gives none, and so does "1.5"
// when N is an integer.
template <class N>
std::optional<N> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  N n{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

// Round half to even, as the store's numbers are converted to integers.
std::optional<std::int32_t> RoundToInt(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  double r = std::round(d);
  // std::round sends halves away from zero, so exact halves are redone: 2.5 gives 2 * round(1.25)
  // = 2, and 3.5 gives 2 * round(1.75) = 4.
  if (std::fabs(d - std::trunc(d)) == 0.5) r = 2.0 * std::round(d / 2.0);
  // Checked after rounding and while still a double, because casting a value outside the target
  // range is undefined.
  if (r < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      r > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return static_cast<std::int32_t>(r);
}

template <class N>
std::string ShortestText(N n) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

// The reference points into the held values, so it must not be used after Unload.
Dictionary& Prefs::Values() {
  if (!IsLoaded()) {
    Engine::Log::Warning("load system.dat sync");
    Take(FileFactory::Instance()->Load<Dictionary>(Filename));
  }
  return *loaded();
}

Engine::Task<> Prefs::LoadAsync() {
  // Reading again here would throw away values set since the first load.
  if (IsLoaded()) co_return;
  LoadResult<Dictionary> result = co_await FileFactory::Instance()->LoadAsync<Dictionary>(Filename);
  // A synchronous first use while we waited has won; its values may have changed since.
  if (IsLoaded()) co_return;
  const bool succeeded = result.Succeeded();
  Take(std::move(result));
  Engine::Log::Info(succeeded ? "loaded system.dat" : "new prefs");
}

void Prefs::Save() {
  try {
    // Values() may itself load first, so saving before any other use writes back what was stored,
    // and a failure in that load is caught here too.
    FileFactory::Instance()->Save(Filename, Values());
  } catch (...) {
    // The values stay here; the next save writes them again.
    SaveNotice::Failed(Filename, std::current_exception());
    return;
  }
  SaveNotice::Succeeded();
  Engine::Log::Info("saved system.dat");
}

// Changes not yet saved are lost.
void Prefs::Unload() { loaded().reset(); }

bool Prefs::HasKey(const std::string& key) { return Values().ContainsKey(key); }

float Prefs::GetFloat(const std::string& key) {
  const Value* v = Values().Find(key);
  if (!v) return 0;
  if (const bool* b = v->TryGet<bool>()) return *b ? 1.0f : 0.0f;
  if (std::optional<double> d = v->AsDouble()) return static_cast<float>(*d);
  if (const std::string* s = v->TryGet<std::string>()) {
    if (auto f = ParseNumber<float>(*s)) return *f;
  }
  // A stored null counts as 0 without a warning.
  if (v->IsNull()) return 0;
  LogUnconvertible(key, *v, "a number");
  return 0;
}

std::int32_t Prefs::GetInt(const std::string& key) {
  const Value* v = Values().Find(key);
  if (!v) return 0;
  if (const bool* b = v->TryGet<bool>()) return *b ? 1 : 0;
  if (const std::int32_t* i = v->TryGet<std::int32_t>()) return *i;
  // A double from the store is rounded, so 2.5 gives 2. One outside the 32-bit range, such as 3e9,
  // falls through to the warning and gives 0.
  if (std::optional<double> d = v->AsDouble()) {
    if (auto i = RoundToInt(*d)) return *i;
  }
  if (const std::string* s = v->TryGet<std::string>()) {
    if (auto i = ParseNumber<std::int32_t>(*s)) return *i;
  }
  if (v->IsNull()) return 0;
  LogUnconvertible(key, *v, "a 32-bit integer");
  return 0;
}

std::optional<std::string> Prefs::GetString(const std::string& key) {
  const Value* v = Values().Find(key);
  if (!v) return std::nullopt;
  switch (v->kind()) {
    // A key that holds null gives an empty string, while an absent key gives none.
    case Value::Kind::Null: return std::string();
    case Value::Kind::Bool: return *v->TryGet<bool>() ? "True" : "False";
    case Value::Kind::Int: return ShortestText(*v->TryGet<std::int32_t>());
    case Value::Kind::Float: return ShortestText(*v->TryGet<float>());
    // Shortest form again: a stored 3.0 reads as "3".
    case Value::Kind::Double: return ShortestText(*v->TryGet<double>());
    case Value::Kind::String: return *v->TryGet<std::string>();
    case Value::Kind::List:
    case Value::Kind::Dictionary: return JsonText::Write(*v, /*indented=*/false);
  }
  return std::nullopt;
}

bool Prefs::GetBool(const std::string& key, bool defaultValue) {
  const Value* v = Values().Find(key);
  if (!v) return defaultValue;
  if (const bool* b = v->TryGet<bool>()) return *b;
  if (std::optional<double> d = v->AsDouble()) return *d != 0;
  if (const std::string* s = v->TryGet<std::string>()) {
    // " TRUE " reads as true, but "1" is not accepted as a string and ends in the warning and
    // defaultValue.
    const std::string_view t = Trim(*s);
    if (EqualsIgnoringCase(t, "true")) return true;
    if (EqualsIgnoringCase(t, "false")) return false;
  }
  // Null is false even when defaultValue is true.
  if (v->IsNull()) return false;
  LogUnconvertible(key, *v, "a boolean");
  return defaultValue;
}

// The first setter also triggers the load, so a later Save writes the new value together with the
// stored ones.
void Prefs::SetFloat(const std::string& key, float value) { Values().Set(key, Value(value)); }
void Prefs::SetInt(const std::string& key, std::int32_t value) { Values().Set(key, Value(value)); }
void Prefs::SetString(const std::string& key, std::string value) { Values().Set(key, Value(std::move(value))); }
void Prefs::SetBool(const std::string& key, bool value) { Values().Set(key, Value(value)); }

}  // namespace Orin::Files
