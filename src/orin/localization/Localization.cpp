/*
 * Looks up translated text by key or by index, in a given language or the current one, from a
 * table loaded by the first lookup that needs it. The instance (loader, table, current language)
 * and the refresh listeners share one state object taken from the current app's services. Create
 * has to run before a lookup. The overloads with arguments fetch the text first, then fill its
 * placeholders.
 */
#include "orin/localization/Localization.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/AppServices.h"
#include "engine/ui/Label.h"

namespace Orin {

namespace {
// Labels draw with the face of the current language (the Chinese scripts and Japanese share
// code points but not glyph shapes); a language without a face of its own uses Japanese's.
void ApplyFontLanguage(LanguageCode language) {
  switch (language) {
    case LanguageCode::English: Engine::Label::SetDefaultLanguage(Engine::FontLanguage::English); break;
    case LanguageCode::ChineseSimplified: Engine::Label::SetDefaultLanguage(Engine::FontLanguage::SimplifiedChinese); break;
    case LanguageCode::ChineseTraditional: Engine::Label::SetDefaultLanguage(Engine::FontLanguage::TraditionalChinese); break;
    default: Engine::Label::SetDefaultLanguage(Engine::FontLanguage::Japanese); break;
  }
}
}  // namespace

Localization::State& Localization::state() { return Engine::AppServices::OfCurrentApp().Get<State>(); }

// Starts afresh: a table loaded earlier goes with the old instance, while the listeners, kept
// beside it, stay registered. The loader isn't run yet.
void Localization::Create(TableLoadTask tableLoadTask, LanguageCode language) {
  auto instance = std::make_unique<Instance>();
  instance->tableLoadTask = std::move(tableLoadTask);
  instance->currentLanguage = language;
  state().instance = std::move(instance);
  ApplyFontLanguage(language);
}

bool Localization::Exists() { return static_cast<bool>(state().instance); }

Localization::Instance& Localization::Require() {
  if (!state().instance) throw std::logic_error("Localization is used before it was created");
  return *state().instance;
}

LanguageCode Localization::CurrentLanguage() { return Require().currentLanguage; }
// Switches lookups and the label face, but calls no listener; texts already shown change when
// ForceRefresh runs.
void Localization::SetCurrentLanguage(LanguageCode language) {
  Require().currentLanguage = language;
  ApplyFontLanguage(language);
}

const Localizations::Table* Localization::GetTable() {
  Instance& self = Require();
  if (self.table) return &*self.table;
  // Without a loader there is simply no table, and nothing is logged.
  if (!self.tableLoadTask) return nullptr;
  // The loader may set the current language (the default language is chosen here), so the
  // instance is read again afterwards rather than through a reference held across the call.
  auto table = self.tableLoadTask();
  Instance& now = Require();
  if (table) {
    now.table = std::move(table);
    // A loader that succeeded is dropped; one that failed stays, so the next lookup tries again.
    now.tableLoadTask = nullptr;
    return &*now.table;
  }
  if (!now.reportedMissing) {
    // Packaging error: keys will show as themselves until a table turns up.
    Engine::Log::Error("the localisation table is not available");
    now.reportedMissing = true;
  }
  return nullptr;
}

// An empty key comes back as it is without loading the table, and without a table the key stands
// in for its text. Once there is a table, its answer is final, even if that is none.
std::optional<std::string> Localization::Get(LanguageCode language, std::string_view key) {
  Require();
  if (key.empty()) return std::string(key);
  const Localizations::Table* table = GetTable();
  if (!table) return std::string(key);
  return table->Get(language, key);
}

std::optional<std::string> Localization::Get(LanguageCode language, std::int32_t index) {
  const Localizations::Table* table = GetTable();
  if (!table) return std::nullopt;
  return table->Get(language, index);
}

std::optional<std::string> Localization::Get(std::string_view key) {
  Require();
  if (key.empty()) return std::string(key);
  const Localizations::Table* table = GetTable();
  if (!table) return std::string(key);
  // The language is read after GetTable, because loading may have just set it.
  return table->Get(CurrentLanguage(), key);
}

std::optional<std::string> Localization::Get(std::int32_t index) {
  const Localizations::Table* table = GetTable();
  if (!table) return std::nullopt;
  return table->Get(CurrentLanguage(), index);
}

std::optional<std::string> Localization::Substitute(std::optional<std::string> text, const Args& args) {
  if (!text) return text;
  for (const auto& [placeholder, value] : args) {
    // An empty placeholder would match at every position and the loop below would never end.
    if (placeholder.empty()) throw std::invalid_argument("a text argument has an empty placeholder");
    std::string::size_type at = text->find(placeholder);
    if (at == std::string::npos) continue;
    // Localized once per argument, and not at all if the placeholder doesn't occur.
    const std::string replacement = value.Localize();
    while (at != std::string::npos) {
      text->replace(at, placeholder.size(), replacement);
      // Searching on behind the inserted text lets a value contain its own placeholder: with "A"
      // replaced by "AA", "xA" becomes "xAA" and the search resumes at 3, finding nothing.
      at = text->find(placeholder, at + replacement.size());
    }
  }
  return text;
}

std::optional<std::string> Localization::Get(LanguageCode language, std::string_view key, const Args& args) {
  return Substitute(Get(language, key), args);
}
std::optional<std::string> Localization::Get(LanguageCode language, std::int32_t index, const Args& args) {
  return Substitute(Get(language, index), args);
}
std::optional<std::string> Localization::Get(std::string_view key, const Args& args) {
  return Substitute(Get(key), args);
}
std::optional<std::string> Localization::Get(std::int32_t index, const Args& args) {
  return Substitute(Get(index), args);
}

// Gives none instead of throwing before Create. Otherwise it loads the table, which FontSizeSetter
// relies on before it reads the current language.
std::optional<std::vector<LanguageCode>> Localization::Languages() {
  if (!state().instance) return std::nullopt;
  const Localizations::Table* table = GetTable();
  if (!table) return std::nullopt;
  return table->Languages();
}

// One callback per owner: registering again replaces the old one and moves it to the end of the
// calling order.
void Localization::AddRefreshListener(const void* owner, std::function<void()> refresh) {
  RemoveRefreshListener(owner);
  state().listeners.emplace_back(owner, std::move(refresh));
}

void Localization::RemoveRefreshListener(const void* owner) {
  std::erase_if(state().listeners, [owner](const auto& l) { return l.first == owner; });
}

void Localization::ForceRefresh() {
  // A refresh may enable or disable other labels; only those still registered are called.
  std::vector<const void*> owners;
  owners.reserve(state().listeners.size());
  for (const auto& l : state().listeners) owners.push_back(l.first);
  for (const void* owner : owners) {
    auto it = std::find_if(state().listeners.begin(), state().listeners.end(), [owner](const auto& l) { return l.first == owner; });
    if (it == state().listeners.end()) continue;
    // Called through a copy, since the callback may remove or replace its own entry while it runs.
    auto refresh = it->second;
    refresh();
  }
}

}  // namespace Orin
