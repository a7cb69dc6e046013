#pragma once
// The box that shows one line of dialogue: the speaker's name, and the line typed out
// character by character with its ruby, wrapped by the Japanese line-breaking rules first.
//
// Every line starts a new generation; a typing loop that sees a newer generation ends
// without touching the labels, so a line shown over another never fights with it.
//
//   window->Set(talker.get());
//   co_await window->Talk(LocalizationKey::CreateRaw("{放課後:ほうかご}の教室。"), 0.02f);
//
// Whether a line fits the window (three lines of text, a name that fits its plate) is asked
// with LineFits, measured with the same label settings the window draws with.
#include <map>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/text/FontLibrary.h"
#include "orin/localization/LanguageCode.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/Ruler.h"
#include "orin/text/StringWithRuby.h"

namespace Engine {
class GameObject;
class Label;
}  // namespace Engine

namespace Orin {

class ITalker;
class RubyText;

class TalkWindow : public Engine::Component {
 public:
  // The measures of the window's text, shared by the window's layout and LineFits.
  struct Metrics {
    static constexpr int MaxLines = 3;
    static constexpr float MessageWidth = 1240;
    // A line's glyphs hang from the top of its pitch and the spacing falls under them, so a
    // line's readings sit just over its ideographs (whose tops lie about 12 units under
    // the line's top at 48), and the space under the line above is what parts the two.
    static constexpr float LineSpacing = 1.4f;
    // Three lines at that pitch (48-pixel Japanese: 97 units each).
    static constexpr float MessageHeight = 292;
    static constexpr float RubyFontSize = 22;
    // From the top of a line to the middle of its readings: close to it, so a reading's
    // foot is about five units over its base and reads as that line's, with some thirty
    // units clear between its head and the line above.
    static constexpr float RubyPositionY = 2;
    static constexpr int NameFontSize = 34;
    static constexpr float NameWidth = 300;
  };

  // Japanese 48, English 40, both Chinese 48.
  static std::map<LanguageCode, int> DefaultFontSizes();

  // Set in the window. Keyed by language; a language missing here keeps the label's size.
  std::map<LanguageCode, int> FontSizes = DefaultFontSizes();
  std::map<LanguageCode, float> VibrateDistances{{LanguageCode::Japanese, 4},
                                                 {LanguageCode::English, 4},
                                                 {LanguageCode::ChineseSimplified, 4},
                                                 {LanguageCode::ChineseTraditional, 4}};
  Engine::Ref<Engine::Label> messageLabel;
  Engine::Ref<RubyText> rubyLabel;
  Engine::Ref<Engine::Label> characterNameLabel;
  // Shown only for a line with a speaker's name, so narration has no empty plate.
  Engine::Ref<Engine::GameObject> namePlate;
  bool enableHyphenation = true;
  bool changeFontSizeDependingOnLanguage = true;

  HyphenationJpns::Ruler ruler;
  // Step k: the line up to and including its k-th character that is not a line feed.
  std::vector<StringWithRuby> progressingTexts;
  int progress = 0;
  int generation = 0;

  // The speaker's name, localised now; none clears it.
  void Set(const ITalker* talker);
  // One colour for name, line and ruby.
  void SetTextColor(Engine::Color color);
  void SetVibrate(bool enable, float interval);
  // Ends when the whole line is shown, or when a newer line has started. A secondsPerCharacter
  // of exactly 0 shows the line at once.
  Engine::Task<> Talk(const LocalizationKey& text, float secondsPerCharacter);
  bool Finished() const { return progress >= static_cast<int>(progressingTexts.size()) - 1; }
  // Shows the last step at once.
  void Finish();

  // Whether the line fits this window in that language: the text wrapped as the window
  // wraps it takes at most three lines, and the name fits its plate. Malformed markup does
  // not fit. Needs the game's fonts; measures without any scene.
  static bool LineFits(const std::string& name, const std::string& text, LanguageCode language);
  // The message label's look for a language, as the window and LineFits set it.
  static void ConfigureMessageLabel(Engine::Label& label, int fontSize);
  // The line taken apart; malformed markup is shown as it is written, with one log line.
  static RichTextBuilder Parse(const std::string& text);
  static Engine::FontLanguage FontLanguageOf(LanguageCode language);
  // The language a talk line is shown in now.
  static LanguageCode LanguageOf(const LocalizationKey& text);

 protected:
  void Start() override;

 private:
  Engine::Task<> Type(int generation, float secondsPerCharacter, double start);
  void Show(const StringWithRuby& step);
  static LanguageCode CurrentLanguage();
  // The message label takes the size and face of the language a line is written in (a story
  // line in Japanese keeps the Japanese size under an English interface, and the other way).
  void ApplyLanguage(LanguageCode language);
};

}  // namespace Orin
