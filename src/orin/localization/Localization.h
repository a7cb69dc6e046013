#pragma once
// The current language and the game's table, reached from anywhere through static members
// (held by the running app).
// The table is loaded on first use by the function given to Create (the start-up step of
// LocalizationInitializer supplies it), so nothing waits for it before a text is needed.
//
// Main thread only. Looking anything up before Create is a programming error (logic_error).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orin/localization/LanguageCode.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/localization/Table.h"

namespace Orin {

class Localization {
 public:
  // Returns the table, or none when it cannot be had yet (asked again on the next lookup).
  using TableLoadTask = std::function<std::optional<Localizations::Table>()>;
  using Args = LocalizationKey::Args;

  // Replaces any earlier instance.
  static void Create(TableLoadTask tableLoadTask, LanguageCode language);
  static bool Exists();

  static LanguageCode CurrentLanguage();
  // Changes no text on screen by itself (call ForceRefresh); labels do switch to the font
  // face of the language at their next draw.
  static void SetCurrentLanguage(LanguageCode language);

  // Lookups. An empty key comes back unchanged without touching the table; a key the table
  // lacks comes back as itself; a language or text the table lacks gives none. The forms
  // without a language load the table first, then use the current language, so the default
  // language chosen at that first load already applies to them.
  static std::optional<std::string> Get(std::string_view key);
  static std::optional<std::string> Get(LanguageCode language, std::string_view key);
  static std::optional<std::string> Get(std::int32_t index);
  static std::optional<std::string> Get(LanguageCode language, std::int32_t index);
  // The same, then each (placeholder, value) in order replaces every occurrence of the
  // placeholder by the value's text in the current language. Nothing is replaced in a text
  // that is none. An empty placeholder is a programming error (invalid_argument).
  static std::optional<std::string> Get(std::string_view key, const Args& args);
  static std::optional<std::string> Get(LanguageCode language, std::string_view key, const Args& args);
  static std::optional<std::string> Get(std::int32_t index, const Args& args);
  static std::optional<std::string> Get(LanguageCode language, std::int32_t index, const Args& args);

  // Every active LocalizationLabel reads its text again. Inactive ones do when enabled.
  static void ForceRefresh();
  // What ForceRefresh reaches: a label adds itself while it is active and enabled and
  // removes itself when it stops being so. One entry per owner.
  static void AddRefreshListener(const void* owner, std::function<void()> refresh);
  static void RemoveRefreshListener(const void* owner);

  // The codes of the table's columns; none without an instance or without a table. Loads the
  // table when needed (and with it the default language).
  static std::optional<std::vector<LanguageCode>> Languages();

 private:
  struct Instance {
    TableLoadTask tableLoadTask;
    std::optional<Localizations::Table> table;
    LanguageCode currentLanguage;
    bool reportedMissing = false;
  };
  static Instance& Require();
  static const Localizations::Table* GetTable();
  static std::optional<std::string> Substitute(std::optional<std::string> text, const Args& args);

  // What the running app holds: the instance and the labels to refresh; they end with it.
  struct State {
    std::unique_ptr<Instance> instance;
    std::vector<std::pair<const void*, std::function<void()>>> listeners;
  };
  static State& state();
};

}  // namespace Orin
