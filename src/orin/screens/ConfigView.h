#pragma once
// The settings window: volumes of music, sound effects and voice, the speed of automatic
// text, the language and the credits. Every change is applied at once through Config and
// stored when the window closes, changed or not.
//
//   Engine::Resources::Load<Engine::Template>(ConfigView::WindowName)->Instantiate();
//
// The window opens itself with the window animation and destroys itself after closing.
#include <memory>
#include <optional>

#include "engine/async/Task.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "orin/localization/LanguageCode.h"

namespace Engine {
class Button;
class GameObject;
class Label;
class Slider;
class Template;
class Toggle;
struct TextAsset;
}  // namespace Engine

namespace Orin {

class SoundPlayer;

class ConfigView : public Engine::Component {
 public:
  static constexpr const char* WindowName = "ConfigView";
  // The credits, a text asset of the game.
  static constexpr const char* CreditAssetName = "credits/credits";

  // The language choice: literal labels, shown the same in every language.
  struct LanguageChoice {
    const char* label;
    LanguageCode code;
  };
  static constexpr LanguageChoice Languages[] = {
      {"日本語", LanguageCode::Japanese},
      {"English", LanguageCode::English},
      {"简体中文", LanguageCode::ChineseSimplified},
      {"繁体中文", LanguageCode::ChineseTraditional},
  };

  // The story text's first choice, a literal: the story as it is written.
  static constexpr const char* StoryTextJapanese = "日本語";

  // Set in the window asset.
  Engine::Ref<Engine::Slider> seSlider, musicSlider, voiceSlider, autoPlaySlider, textSpeedSlider;
  Engine::Ref<Engine::Toggle> glassesToggle, skipUnreadToggle;
  Engine::Ref<Engine::Button> selectLanguageButton;
  Engine::Ref<Engine::Button> storyTextButton;
  std::shared_ptr<Engine::Template> selectDialogViewTemplate;
  Engine::Ref<Engine::GameObject> window;
  std::shared_ptr<Engine::TextAsset> credit;

  void OnChangedSlider();
  void OnChangedGlassesToggle();
  void OnChangedSkipUnreadToggle();
  void OnClickedLanguageButton();
  // Flips the story text between Japanese and the interface language.
  void OnClickedStoryTextButton();
  void OnClickedCreditButton();
  void OnClickedCloseButton();

  // The window asset "ConfigView".
  static void Build(Engine::GameObject& root);

 protected:
  void Start() override;

 private:
  static Engine::Task<> ChooseLanguage(Engine::Ref<ConfigView> self);
  static Engine::Task<> Close(Engine::Ref<ConfigView> self);
  // The language button shows the current language's label.
  void ShowLanguage();
  // The story text button shows "日本語" or the interface language's name for itself.
  void ShowStoryText();

  Engine::Ref<Engine::GameObject> languageRow;  // the button with its row label
  Engine::Ref<Engine::Label> languageCaption;
  Engine::Ref<Engine::Label> storyTextCaption;
  bool busy = false;  // a language choice or the closing is under way
  Engine::Ref<SoundPlayer> voicePreview;  // made when the voice slider first moves
};

}  // namespace Orin
