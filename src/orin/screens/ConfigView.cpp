#include "orin/screens/ConfigView.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "orin/config/Config.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyNavigator.h"
#include "orin/localization/Localization.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/sound/InterfaceSounds.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/SoundManager.h"
#include "orin/sound/SoundPlayer.h"
#include "orin/ui/DialogBase.h"
#include "orin/ui/PhoneLayout.h"
#include "orin/ui/SelectDialog.h"
#include "orin/ui/UIUtil.h"
#include "orin/screens/CreditWindow.h"
#include "orin/screens/ScreenLayout.h"

namespace Orin {

namespace {

using Files::Config;

// The window's measures: a full window, rows of a label and a control under the caption.
// On the desktop the nine rows stand in one column. On a phone each control needs a fingertip's
// tap and its rows stand further apart: the window fills the screen and the rows go in two
// columns, the five sliders on the left and the toggles and choices on the right.
struct Measures {
  Engine::Vector2 window;
  float rowTop;
  float rowStep;
  int rowsPerColumn;
  float columnX[2];  // where each column's labels start, from the window's left edge
  float labelWidth[2];
  Engine::Vector2 slider;
  Engine::Vector2 rowButton;
};
// The rows' controls are as tall as the boxes of the toggles: the keys' frame around one of
// them (its margin, edge and glow, 20 a side) stays clear of the rows above and below.
constexpr float ControlHeight = ScreenLayout::ToggleSize;
constexpr float LabelGap = 40;
const Measures& Measure() {
  // Nine rows fit the desktop's window with a step of 62 and leave the bottom buttons 40
  // clear, as a message leaves its buttons.
  static constexpr Measures desktop{Style::FullWindowSize, ScreenLayout::ContentTop + 28, 62, 9,
                                    {ScreenLayout::Inset + 40, 0}, {420, 0}, {800, ControlHeight}, {360, ControlHeight}};
  // On a phone the two choices' buttons are as tall as a caption needs to read at a glance.
  static constexpr Measures phone{{1840, 1040}, ScreenLayout::ContentTop + 60, 136, 5,
                                  {ScreenLayout::Inset + 24, 980}, {340, 420}, {400, ControlHeight}, {320, 64}};
  return Ui::PhoneLayout() ? phone : desktop;
}
constexpr float RowButtonFontSize = 28;
// The bottom edge of the credits and close buttons above the window's bottom edge.
constexpr float ButtonBottom = 56;
// The sliders' own range; the settings are 0..1 whatever it is.
constexpr float SliderMinimum = 0;
constexpr float SliderMaximum = 100;

// Where a row's label starts and its centre sits, from the window's top left corner.
Engine::Vector2 LabelAt(int row) {
  const Measures& m = Measure();
  const int column = row / m.rowsPerColumn, line = row % m.rowsPerColumn;
  return {m.columnX[column], -(m.rowTop + m.rowStep * static_cast<float>(line))};
}
// Where its control starts.
Engine::Vector2 ControlAt(int row) {
  const int column = row / Measure().rowsPerColumn;
  return LabelAt(row) + Engine::Vector2{Measure().labelWidth[column] + LabelGap, 0};
}

Ui::Node RowLabel(const std::string& name, const std::string& key, int row) {
  Ui::Node label = Ui::Text(name, "", Style::Body)
                       .At(Ui::Anchor::TopLeft, LabelAt(row))
                       .Pivot({0, 0.5f})
                       .Size(Measure().labelWidth[row / Measure().rowsPerColumn], 60)
                       .Align(Engine::TextAnchor::MiddleLeft);
  return ScreenLayout::Localized(std::move(label), key);
}

// The literal label of a language the choice offers, or none.
const char* LanguageLabel(LanguageCode code) {
  for (const auto& choice : ConfigView::Languages)
    if (choice.code == code) return choice.label;
  return nullptr;
}

}  // namespace

void ConfigView::Build(Engine::GameObject& root) {
  auto* view = root.AddComponent<ConfigView>();
  Engine::Ref<ConfigView> self(view);
  auto call = [self](void (ConfigView::*method)()) {
    return [self, method] {
      if (ConfigView* v = self.Get()) (v->*method)();
    };
  };
  auto slider = [&](const std::string& name, int row, Engine::Ref<Engine::Slider>& bind) {
    return ScreenLayout::Slider(name, Measure().slider, SliderMinimum, SliderMaximum, bind, call(&ConfigView::OnChangedSlider))
        .At(Ui::Anchor::TopLeft, ControlAt(row))
        .Pivot({0, 0.5f});
  };
  Ui::Node languageButton = Ui::Button("LanguageButton", "", call(&ConfigView::OnClickedLanguageButton))
                                .At(Ui::Anchor::TopLeft, ControlAt(7))
                                .Pivot({0, 0.5f})
                                .Size(Measure().rowButton)
                                .Bind(view->selectLanguageButton);
  languageButton.After([self](Ui::Built& b) {
    if (b.label) b.label->SetFontSize(RowButtonFontSize);
    if (self) self->languageCaption = Engine::Ref<Engine::Label>(b.label);
  });
  Ui::Node storyTextButton = Ui::Button("StoryTextButton", "", call(&ConfigView::OnClickedStoryTextButton))
                                 .At(Ui::Anchor::TopLeft, ControlAt(8))
                                 .Pivot({0, 0.5f})
                                 .Size(Measure().rowButton)
                                 .Bind(view->storyTextButton);
  storyTextButton.After([self](Ui::Built& b) {
    if (b.label) b.label->SetFontSize(RowButtonFontSize);
    if (self) self->storyTextCaption = Engine::Ref<Engine::Label>(b.label);
  });

  const Engine::Vector2 WindowSize = Measure().window;
  DialogLayout::Root(WindowName)
      .Child(Ui::Panel("Window").At(Ui::Anchor::Center).Size(WindowSize).Bind(view->window).Children({
          ScreenLayout::Caption("Title.Settings", WindowSize.x),
          RowLabel("MusicLabel", "Config.Music", 0),
          slider("MusicSlider", 0, view->musicSlider),
          RowLabel("SoundLabel", "Config.Sound", 1),
          slider("SoundSlider", 1, view->seSlider),
          RowLabel("VoiceLabel", "Config.Voice", 2),
          slider("VoiceSlider", 2, view->voiceSlider),
          RowLabel("TextSpeedLabel", "Config.TextSpeed", 3),
          slider("TextSpeedSlider", 3, view->textSpeedSlider),
          RowLabel("AutoPlayLabel", "Config.AutoPlaySpeed", 4),
          slider("AutoPlaySlider", 4, view->autoPlaySlider),
          RowLabel("SkipUnreadLabel", "Config.SkipUnread", 5),
          ScreenLayout::Toggle("SkipUnreadToggle", view->skipUnreadToggle, call(&ConfigView::OnChangedSkipUnreadToggle))
              .At(Ui::Anchor::TopLeft, ControlAt(5))
              .Pivot({0, 0.5f}),
          RowLabel("GlassesLabel", "Config.Glasses", 6),
          ScreenLayout::Toggle("GlassesToggle", view->glassesToggle, call(&ConfigView::OnChangedGlassesToggle))
              .At(Ui::Anchor::TopLeft, ControlAt(6))
              .Pivot({0, 0.5f}),
          Ui::Group("LanguageRow").Bind(view->languageRow).Children({
              RowLabel("LanguageLabel", "Config.Language", 7),
              languageButton,
          }),
          RowLabel("StoryTextLabel", "Config.StoryText", 8),
          storyTextButton,
          ScreenLayout::Localized(Ui::Button("CreditButton", "", call(&ConfigView::OnClickedCreditButton))
                                      .At(Ui::Anchor::Bottom, {-(Style::ButtonSize.x + Style::ButtonGap) / 2, ButtonBottom}),
                                  "Config.Credit"),
          ScreenLayout::Localized(Ui::Button("CloseButton", "", call(&ConfigView::OnClickedCloseButton))
                                      .At(Ui::Anchor::Bottom, {(Style::ButtonSize.x + Style::ButtonGap) / 2, ButtonBottom})
                                      .With<CancelKeyButton>(),
                                  "Config.Close"),
      }))
      .ApplyTo(root);
  // The arrows walk the controls from the music slider down; left and right move a slider.
  KeyNavigator::Attach(root).firstSelected = view->musicSlider;
  view->selectDialogViewTemplate = Engine::Resources::Load<Engine::Template>(SelectDialog::AssetName);
  view->credit = Engine::Resources::Load<Engine::TextAsset>(CreditAssetName);
}

void ConfigView::Start() {
  // Shown as they are: setting a control here must not write anything back.
  const Config& config = Config::Instance();
  auto show = [](const Engine::Ref<Engine::Slider>& slider, float value) {
    if (Engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(s->minValue() + (s->maxValue() - s->minValue()) * value);
  };
  show(seSlider, config.Sound());
  show(musicSlider, config.Music());
  show(voiceSlider, config.Voice());
  show(autoPlaySlider, config.AutoPlaySpeed());
  show(textSpeedSlider, config.TextSpeed());
  if (Engine::Toggle* toggle = glassesToggle.Get()) toggle->SetIsOnWithoutNotify(config.Glasses());
  if (Engine::Toggle* toggle = skipUnreadToggle.Get()) toggle->SetIsOnWithoutNotify(config.SkipUnread());

  const auto languages = Localization::Languages();
  if (!languages || languages->size() <= 1) {
    if (Engine::GameObject* row = languageRow.Get()) row->SetActive(false);
    if (Engine::Button* button = selectLanguageButton.Get()) button->gameObject().SetActive(false);
  }
  ShowLanguage();
  ShowStoryText();
  StartTask(UIUtil::OpenWindow(window)).Forget();
}

void ConfigView::ShowLanguage() {
  Engine::Label* caption = languageCaption.Get();
  if (!caption || !Localization::Exists()) return;
  const char* label = LanguageLabel(Localization::CurrentLanguage());
  caption->SetText(label ? label : "");
}

void ConfigView::ShowStoryText() {
  Engine::Label* caption = storyTextCaption.Get();
  if (!caption) return;
  caption->SetText(Config::Instance().StoryTextInInterfaceLanguage()
                       ? LocalizationKey("Config.StoryText.Interface").Localize()
                       : std::string(StoryTextJapanese));
}

void ConfigView::OnClickedStoryTextButton() {
  Config& config = Config::Instance();
  config.SetStoryTextInInterfaceLanguage(!config.StoryTextInInterfaceLanguage());
  config.Apply();
  ShowStoryText();
}

void ConfigView::OnChangedSlider() {
  Config& config = Config::Instance();
  const float soundBefore = config.Sound(), voiceBefore = config.Voice();
  if (Engine::Slider* s = musicSlider.Get()) config.SetMusic(s->normalizedValue());
  if (Engine::Slider* s = seSlider.Get()) config.SetSound(s->normalizedValue());
  if (Engine::Slider* s = voiceSlider.Get()) config.SetVoice(s->normalizedValue());
  if (Engine::Slider* s = autoPlaySlider.Get()) config.SetAutoPlaySpeed(s->normalizedValue());
  if (Engine::Slider* s = textSpeedSlider.Get()) config.SetTextSpeed(s->normalizedValue());
  config.Apply();
  // The effect and voice sliders play a sample at their new level as they move.
  if (config.Sound() != soundBefore) InterfaceSounds::Preview(SoundManager::Instance(), InterfaceSounds::SoundPreview);
  if (config.Voice() != voiceBefore) {
    if (!voicePreview) {
      auto mixers = MixerManager::Instance();
      voicePreview = gameObject().CreateChild("VoicePreview")->AddComponent<SoundPlayer>(
          SoundPlayer::ObjectTemplate(mixers ? mixers->voiceGroup() : nullptr));
    }
    InterfaceSounds::Preview(voicePreview.Get(), InterfaceSounds::VoicePreview);
  }
}

void ConfigView::OnChangedSkipUnreadToggle() {
  Engine::Toggle* toggle = skipUnreadToggle.Get();
  if (!toggle) return;
  Config& config = Config::Instance();
  config.SetSkipUnread(toggle->isOn());
  config.Apply();
}

// She puts them on (or takes them off) in the pictures on screen at once.
void ConfigView::OnChangedGlassesToggle() {
  Engine::Toggle* toggle = glassesToggle.Get();
  if (!toggle) return;
  Config& config = Config::Instance();
  config.SetGlasses(toggle->isOn());
  config.Apply();
}

void ConfigView::OnClickedLanguageButton() {
  if (busy) return;
  StartTask(ChooseLanguage(Engine::Ref<ConfigView>(this))).Forget();
}

Engine::Task<> ConfigView::ChooseLanguage(Engine::Ref<ConfigView> self) {
  if (!self->selectDialogViewTemplate) co_return;
  Engine::GameObject* root = self->selectDialogViewTemplate->Instantiate(nullptr);
  Engine::Ref<SelectDialog> dialog(root ? root->GetComponent<SelectDialog>() : nullptr);
  if (!dialog) {
    if (root) Engine::Object::Destroy(root);
    Engine::Log::Error("the language choice has no SelectDialog");
    co_return;
  }
  self->busy = true;
  std::vector<LocalizationKey> labels;
  for (const auto& choice : Languages) labels.push_back(LocalizationKey::CreateRaw(choice.label));
  for (std::size_t i = 0; i < std::size(Languages); ++i)
    if (Languages[i].code == Localization::CurrentLanguage()) dialog->focused = static_cast<std::int32_t>(i);
  std::optional<std::int32_t> chosen;
  try {
    chosen = co_await dialog->Show(LocalizationKey::CreateRaw("Option"), LocalizationKey::CreateRaw("select language"), labels);
  } catch (const Engine::TaskCancelled&) {
    throw;  // we are going away ourselves
  } catch (const Engine::OperationCanceledException&) {
    // The dialog went away unanswered: as good as a cancel.
  }
  if (!self) co_return;
  self->busy = false;
  if (!chosen || *chosen < 0 || *chosen >= static_cast<std::int32_t>(std::size(Languages))) co_return;
  Config& config = Config::Instance();
  config.SetLanguage(Languages[*chosen].code);
  config.Apply();
  self->ShowLanguage();
  self->ShowStoryText();
}

void ConfigView::OnClickedCreditButton() {
  const std::string text = credit ? credit->text : std::string();
  // Not bound to us: the credits lie above this window and close by themselves.
  CreditWindow::Instantiate(LocalizationKey::CreateRaw("クレジット"), LocalizationKey::CreateRaw(text)).Forget();
}

void ConfigView::OnClickedCloseButton() {
  if (busy) return;
  busy = true;
  StartTask(Close(Engine::Ref<ConfigView>(this))).Forget();
}

Engine::Task<> ConfigView::Close(Engine::Ref<ConfigView> self) {
  Config::Instance().Save();
  co_await UIUtil::CloseWindow(self->window);
  if (self) Engine::Object::Destroy(&self->gameObject());
}

}  // namespace Orin
