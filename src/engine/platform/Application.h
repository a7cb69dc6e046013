#pragma once
// Facts about the platform and the build: the system language, the version, the build id.
#include <functional>
#include <string>

namespace Engine {

// The platform's language numbering (English 10, Japanese 22, Simplified Chinese 40,
// Traditional Chinese 41, ...).
enum class SystemLanguage : int {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
  Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
  French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
  Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
  Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
  Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37,
  Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
  Hindi = 43,
};

namespace Application {
// From the user's preferred locales (first one the numbering knows).
SystemLanguage systemLanguage();
// Maps a locale such as "ja_JP", "zh-Hant-TW" or "en" to the numbering.
SystemLanguage LanguageFromLocale(const std::string& language, const std::string& country = "");
std::string version();    // the project version of the build
std::string buildGUID();  // unique per configured build
std::string productName();
// Asks the running app to end after this frame (the app installs the handler).
void Quit();
// Whether a player can end the program from inside it: a page in a browser is closed by the
// browser, and an app that stopped there would leave a dead page.
constexpr bool CanQuit() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}
void SetQuitHandler(std::function<void()> handler);
}  // namespace Application

}  // namespace Engine
