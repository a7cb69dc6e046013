#pragma once
// The start-up step of localisation: the game starts in Japanese, the table loads in the
// background, and at the first lookup (or Languages query) the language switches to the
// default for the system -- whatever was set before that moment.
//
//   app.AddStartupHook(Engine::StartupStage::BeforeSceneLoad, Orin::Localizations::LocalizationInitializer::Initialize);
#include <span>

#include "orin/localization/LanguageCode.h"

namespace Orin::Localizations {

class LocalizationInitializer {
 public:
  // The stored table's resource name.
  static constexpr const char* TableAssetName = "TableAsset";

  // Creates Localization and starts the background load. Needs a running app.
  static void Initialize();

  // The default language for the loaded table's languages.
  static LanguageCode DefaultLanguage();
  // The system language if the table has it, else English if it has that, else Japanese.
  static LanguageCode GetDefaultLanguage(std::span<const LanguageCode> languages);
  static LanguageCode GetDefaultLanguage(std::span<const LanguageCode> languages, LanguageCode systemLanguage);
  // The operating system's language in the same numbering.
  static LanguageCode SystemLanguage();
};

}  // namespace Orin::Localizations
