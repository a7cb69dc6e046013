/*
 * Reports the user's language and the build's identity, and passes quit requests to whichever
 * handler is installed. systemLanguage walks SDL's preferred locales and hands each to
 * LanguageFromLocale until one is recognised. Quit and SetQuitHandler share one process-wide
 * handler without locking.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "BuildInfo.h"

namespace Engine::Application {

// Normalises case and separators, then splits at the first underscore. "zh-Hant-TW" becomes
// "zh_hant_tw", with lang "zh" and rest "hant_tw".
SystemLanguage LanguageFromLocale(const std::string& languageIn, const std::string& countryIn) {
  std::string tag = languageIn;
  std::replace(tag.begin(), tag.end(), '-', '_');
  std::string lower;
  // The cast to unsigned char matters: std::tolower is undefined for negative char values.
  for (char c : tag) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string lang = lower.substr(0, lower.find('_'));
  std::string rest = lower.find('_') == std::string::npos ? "" : lower.substr(lower.find('_') + 1);
  std::string country;
  for (char c : countryIn) country += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Chinese is settled before the table because script or region decides the result. The region
  // may come inside the tag or as the separate country argument. Plain "zh" counts as Simplified,
  // and the general Chinese value is never returned.
  if (lang == "zh") {
    if (rest.find("hant") != std::string::npos || country == "tw" || country == "hk" || country == "mo" ||
        rest == "tw" || rest == "hk" || rest == "mo")
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  // Built once, on the first call that gets past the Chinese branch. Several codes may share a
  // value, as nb, nn and no do for Norwegian.
  static const std::map<std::string, SystemLanguage> codes = {
      {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
      {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
      {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
      {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
      {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
      {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
      {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
      {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
      {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
      {"nn", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},
      {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian},
      {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
      {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},
      {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish},
      {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
  };
  auto it = codes.find(lang);
  return it == codes.end() ? SystemLanguage::Unknown : it->second;
}

SystemLanguage systemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  SystemLanguage result = SystemLanguage::Unknown;
  if (locales) {
    // SDL ends the array with an entry whose language is null. The country may be null as well,
    // and a std::string must not be built from that.
    for (SDL_Locale* l = locales; l->language; ++l) {
      SystemLanguage lang = LanguageFromLocale(l->language, l->country ? l->country : "");
      if (lang != SystemLanguage::Unknown) {
        result = lang;
        break;
      }
    }
    // The caller owns the list SDL returns; one SDL_free releases it, after the last use of its
    // strings.
    SDL_free(locales);
  }
  return result;
}

std::string version() { return ORIN_VERSION_STRING; }
std::string buildGUID() { return ORIN_BUILD_ID; }
std::string productName() { return "Orin"; }

namespace {
// A function-local static is created on first use, so a handler can be set even during static
// initialisation.
std::function<void()>& QuitHandler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void Quit() {
  // Does nothing while no handler is installed.
  if (QuitHandler()) QuitHandler()();
}

void SetQuitHandler(std::function<void()> handler) { QuitHandler() = std::move(handler); }

}  // namespace Engine::Application
