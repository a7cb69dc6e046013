/*
 * Starts localisation in Japanese and supplies the function that fetches the table. A background
 * load and that function share one holder, and either may fill it. The function also picks the
 * default language from the table's columns, so that choice is made when the table is handed over,
 * not when the background load ends.
 */
#include "orin/localization/LocalizationInitializer.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "orin/files/WeakCachedResource.h"
#include "orin/localization/Localization.h"
#include "orin/localization/Table.h"
#include "orin/localization/TableAsset.h"

namespace Orin::Localizations {

namespace {

// Whichever comes first, the background load or the first lookup, puts the table here. A
// table that could not be read is not read again at every lookup (each would log it again).
struct Holder {
  std::optional<Table> table;
  bool failed = false;
};

// The holder is taken by value, so the coroutine keeps it alive across the co_await even if the
// lookup function is gone by then.
Engine::Task<> LoadInBackground(std::shared_ptr<Holder> holder) {
  try {
    auto asset = co_await Files::WeakCachedResource<TableAsset>::LoadAsync(LocalizationInitializer::TableAssetName);
    if (!asset) {
      holder->failed = true;
      Engine::Log::Error("cannot load TableAsset");
      co_return;
    }
    // A lookup may have loaded the table during the wait; its table stays.
    if (!holder->table) holder->table = asset->Table();
  } catch (const Engine::OperationCanceledException&) {
    // The app closed first; nobody needs the table any more.
  } catch (const std::exception& e) {
    holder->failed = true;
    Engine::Log::Error(std::string("cannot load TableAsset: ") + e.what());
  }
}

}  // namespace

void LocalizationInitializer::Initialize() {
  auto holder = std::make_shared<Holder>();
  Localization::Create(
      [holder]() -> std::optional<Table> {
        // The failed flag only stops another read here: a table the background load puts in later
        // is still returned.
        if (!holder->table && !holder->failed) {
          if (auto asset = Files::WeakCachedResource<TableAsset>::Load(TableAssetName)) holder->table = asset->Table();
          else holder->failed = true;
        }
        if (!holder->table) return std::nullopt;
        const auto languages = holder->table->Languages();
        // Set before the table is returned, because lookups without a language read the current
        // language right after the load.
        Localization::SetCurrentLanguage(GetDefaultLanguage(languages));
        return holder->table;
      },
      LanguageCode::Japanese);
  LoadInBackground(holder).Forget();
}

LanguageCode LocalizationInitializer::SystemLanguage() {
  return static_cast<LanguageCode>(static_cast<std::int32_t>(Engine::Application::systemLanguage()));
}

// With Japanese and English columns, any other system language gives English. Japanese is returned
// unchecked, so an empty list gives it whatever the system language is.
LanguageCode LocalizationInitializer::GetDefaultLanguage(std::span<const LanguageCode> languages,
                                                         LanguageCode systemLanguage) {
  auto has = [&](LanguageCode code) { return std::find(languages.begin(), languages.end(), code) != languages.end(); };
  if (has(systemLanguage)) return systemLanguage;
  if (has(LanguageCode::English)) return LanguageCode::English;
  return LanguageCode::Japanese;
}

LanguageCode LocalizationInitializer::GetDefaultLanguage(std::span<const LanguageCode> languages) {
  return GetDefaultLanguage(languages, SystemLanguage());
}

LanguageCode LocalizationInitializer::DefaultLanguage() {
  const auto languages = Localization::Languages();
  if (!languages) return GetDefaultLanguage({});
  return GetDefaultLanguage(*languages);
}

}  // namespace Orin::Localizations
