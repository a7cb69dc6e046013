// The story window's layout (the window asset "Novel"): the still over its backdrop across
// the whole screen, the speaker's picture standing at the left beside the talk box, the talk
// box across the rest of the bottom with its name plate, and under it one quiet row of
// controls that never covers the text. Cancel (Escape, gamepad B) presses the quit button
// while the caller shows it, as it closes every other window.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/localization/LocalizationLabel.h"
#include "orin/novels/AdventureTalkSystem.h"
#include "orin/novels/CopyButton.h"
#include "orin/novels/LineEndMark.h"
#include "orin/novels/Novel.h"
#include "orin/novels/NovelHistory.h"
#include "orin/novels/NovelInput.h"
#include "orin/novels/TalkWindow.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/SoundPlayer.h"
#include "orin/text/RubyText.h"
#include "orin/text/Vibrate.h"
#include "orin/ui/Layout.h"
#include "orin/ui/PhoneLayout.h"
#include "orin/ui/LocalFade.h"
#include "orin/ui/Style.h"
#include "orin/ui/SystemScene.h"

namespace Orin {

namespace {

using Engine::Vector2;
using Metrics = TalkWindow::Metrics;

// The talk box: from the picture's column to the right margin, above the control row.
constexpr float BoxLeft = 520, BoxRight = 1880, BoxHeight = 380;
constexpr float BoxWidth = BoxRight - BoxLeft;
// The text's place inside the box: centred across it; from its top, the padding over the
// first line's readings (which sit inside the line's own pitch), about as much as is left
// under three full lines.
constexpr float MessageLeft = (BoxWidth - Metrics::MessageWidth) / 2;
constexpr float MessageTop = 62;
// The name plate rides on the box's upper edge, over its left end.
constexpr Vector2 PlateSize{Metrics::NameWidth + 40, 60};
constexpr float PlateLeft = 40, PlateRise = 8;
// The speaker's picture, waist up (720 × 900 drawn at three quarters), feet under the box.
constexpr Vector2 TalkerSize{540, 675};
constexpr float TalkerLeft = 0;
// The control row under the box, and where the box stands above it. On the desktop the row is
// low and quiet; on a phone each control is a fingertip's tap (its region reaches the screen's
// bottom edge), so the row stands taller, its captions larger and its seek bar shorter.
struct RowMeasures {
  float rowY;
  Vector2 controlSize;
  float fontSize;
  float sliderWidth;
  float boxBottom;
};
const RowMeasures& Row() {
  static constexpr RowMeasures desktop{42, {120, 48}, 26, 432, 84}, phone{66, {128, 64}, 30, 360, 148};
  return Ui::PhoneLayout() ? phone : desktop;
}
// The end-of-line mark's place, and the automatic mode's gauge drawn there.
constexpr Vector2 MarkSize{40, 28};
constexpr int MarkFontSize = 22;
constexpr float GaugeHeight = 5;

// A full-screen catcher of clicks that draws nothing, with the wheel and right button beside
// its own left click.
Ui::Node ScreenButton(const std::string& name, Engine::Ref<Novel> novel, std::function<void()> onClick) {
  return std::move(Ui::Image(name, Engine::Color::clear()).Fill().Raycast(true).After([novel, onClick](Ui::Built& b) {
    auto* button = b.object.AddComponent<Engine::Button>();
    button->transition = Engine::Selectable::Transition::None;
    button->onClick.AddPersistentListener(onClick);
    b.object.AddComponent<NovelPointer>()->novel = novel;
  }));
}

// A control of the row: a caption alone, with the same state colours and fade as every other
// button of the game, but no face, so the row stays quiet over the still.
// Its caption is a table key, so the row follows the interface language.
Ui::Node QuietButton(const std::string& name, const std::string& captionKey, Vector2 at, std::function<void()> onClick) {
  return std::move(Ui::Image(name, Engine::Color::clear())
                       .At(at)
                       .Size(Row().controlSize)
                       .Raycast(true)
                       .Child(Ui::Text("Caption", "", Style::ButtonText).Fill().FontSize(static_cast<int>(Row().fontSize)))
                       .After([onClick, captionKey](Ui::Built& b) {
                         auto* label = b.object.GetComponentInChildren<Engine::Label>(true);
                         label->SetColor(Engine::Color::white());
                         auto* localized = label->gameObject().AddComponent<Localizations::LocalizationLabel>();
                         localized->key = captionKey;
                         localized->text = Engine::Ref<Engine::Label>(label);
                         auto* button = b.object.AddComponent<Engine::Button>();
                         button->SetTargetGraphic(label);
                         button->SetColors(Ui::ButtonColors());
                         if (onClick) button->onClick.AddPersistentListener(onClick);
                         Ui::AddButtonFeedback(*button);
                       }));
}

// The seek bar: a thin gold groove, its fill, and a small handle; the whole row takes presses.
Ui::Node SeekBar(Vector2 at, Engine::Ref<Novel> novel, Engine::Ref<Engine::Slider>& bind) {
  struct Parts {
    Engine::RectTransform* fill = nullptr;
    Engine::RectTransform* handle = nullptr;
    Engine::Image* face = nullptr;
  };
  auto parts = std::make_shared<Parts>();
  constexpr float Handle = 20, Track = 6;
  const float SliderWidth = Row().sliderWidth;
  return std::move(
      Ui::Node("Slider")
          .At(at)
          .Size(SliderWidth, Row().controlSize.y)
          .Children({
              Ui::Image("Track", Style::Gold).At(Ui::Anchor::Center).Size(SliderWidth - Handle, Track).Children({
                  Ui::Image("Groove", Style::WalnutDeep).Fill(1),
                  Ui::Group("FillArea").Fill(1).Child(Ui::Image("Fill", Style::Gold).Then([parts](Engine::GameObject& o) {
                    parts->fill = &Engine::RectTransform::Of(o);
                  })),
              }),
              Ui::Group("HandleArea").Fill(Handle / 2, 0, Handle / 2, 0).Child(
                  Ui::Image("Handle", Style::Gold).Size(Handle, 24).Raycast(true).Then([parts](Engine::GameObject& o) {
                    parts->handle = &Engine::RectTransform::Of(o);
                  }).Child(Ui::Image("Face", Style::Ivory).Fill(2).Then([parts](Engine::GameObject& o) {
                    parts->face = o.GetComponent<Engine::Image>();
                  }))),
          })
          .After([parts, novel, &bind](Ui::Built& b) {
            auto* hit = b.object.AddComponent<Engine::Image>();
            hit->SetColor(Engine::Color::clear());
            auto* slider = b.object.AddComponent<Engine::Slider>();
            slider->SetWholeNumbers(true);
            slider->SetFillRect(parts->fill);
            slider->SetHandleRect(parts->handle);
            slider->SetTargetGraphic(parts->face);
            slider->SetColors(Ui::ButtonColors());  // the handle answers like a button
            slider->onValueChanged.AddPersistentListener([novel](float v) {
              if (Novel* n = novel.Get()) n->OnSliderValueChanged(v);
            });
            bind = Engine::Ref<Engine::Slider>(slider);
          }));
}

// After the line's last character once it waits: the mark, or in automatic mode the gauge of
// the wait, running out from the right.
Ui::Node LineEnd(Engine::Ref<Engine::Image>& gauge) {
  return std::move(Ui::Group("LineEnd")
                       .Size(MarkSize)
                       .Pivot({0, 0.5f})
                       .Active(false)
                       .Children({
                           Ui::Group("MarkPlace").Fill().Child(
                               Ui::Text("Mark", "▼", Style::Caption)
                                   .Fill()
                                   .FontSize(MarkFontSize)
                                   .Align(Engine::TextAnchor::MiddleLeft)),
                           // The gauge's groove: the whole wait, so the bar reads as time running out.
                           Ui::Image("GaugeGroove", Engine::Color{Style::Gold.r, Style::Gold.g, Style::Gold.b, 0.3f})
                               .At(Ui::Anchor::Left)
                               .Size(MarkSize.x, GaugeHeight)
                               .Active(false),
                           Ui::Image("AutoPlayGauge", Style::Gold)
                               .At(Ui::Anchor::Left)
                               .Size(MarkSize.x, GaugeHeight)
                               .Active(false)
                               .Then([](Engine::GameObject& o) {
                                 auto* image = o.GetComponent<Engine::Image>();
                                 image->SetType(Engine::Image::Type::Filled);
                                 image->SetFillMethod(Engine::Image::FillMethod::Horizontal);
                               })
                               .Bind(gauge),
                       }));
}

// The box with the name plate, the line and its readings.
Ui::Node TalkBox(TalkWindow*& window, Engine::Ref<Engine::Label>& message, Engine::Ref<Engine::Label>& name,
                 Engine::Ref<Engine::GameObject>& plate, Engine::Ref<Engine::Image>& gauge) {
  return std::move(
      Ui::Panel("TalkWindow")
          .At({BoxLeft + BoxWidth / 2, Row().boxBottom + BoxHeight / 2})
          .Size(BoxWidth, BoxHeight)
          .Children({
              Ui::Text("Message", "", Style::Body)
                  .At(Ui::Anchor::TopLeft, {MessageLeft, -MessageTop})
                  .Size(Metrics::MessageWidth, Metrics::MessageHeight)
                  .Then([](Engine::GameObject& o) {
                    auto* label = o.GetComponent<Engine::Label>();
                    TalkWindow::ConfigureMessageLabel(*label, 48);
                    o.AddComponent<Vibrate>()->SetEnabled(false);
                  })
                  .Child(LineEnd(gauge))
                  .Bind(message),
              Ui::Text("Ruby", "", Style::Body)
                  .At(Ui::Anchor::TopLeft, {MessageLeft, -MessageTop})
                  .Size(Metrics::MessageWidth, Metrics::MessageHeight)
                  .Then([](Engine::GameObject& o) {
                    auto* label = o.GetComponent<Engine::Label>();
                    label->SetFontSize(Metrics::RubyFontSize);
                    label->SetLineSpacing(1);
                    label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
                    label->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
                    label->SetRichText(false);
                    o.AddComponent<RubyText>()->positionY = Metrics::RubyPositionY;
                  }),
              Ui::Panel("NamePlate")
                  .At(Ui::Anchor::TopLeft, {PlateLeft, PlateSize.y / 2 + PlateRise})
                  .Size(PlateSize)
                  .Child(Ui::Text("Name", "", Style::Caption)
                             .Fill(20, 0, 20, 0)
                             .FontSize(Metrics::NameFontSize)
                             .Bind(name))
                  .Bind(plate),
          })
          .After([&window](Ui::Built& b) {
            // Clicks on the box go on to the buttons beneath it (the screen, the typing button).
            for (auto* image : b.object.GetComponentsInChildren<Engine::Image>(true)) image->raycastTarget = false;
            window = b.object.AddComponent<TalkWindow>();
            auto* mark = b.object.AddComponent<LineEndMark>();
            mark->window = Engine::Ref<TalkWindow>(window);
            if (Engine::GameObject* place = b.object.Find("Message/LineEnd")) {
              mark->place = Engine::Ref<Engine::GameObject>(place);
              mark->mark = Engine::Ref<Engine::GameObject>(place->Find("MarkPlace/Mark"));
              mark->gauge = Engine::Ref<Engine::Image>(place->Find("AutoPlayGauge")->GetComponent<Engine::Image>());
              mark->groove = Engine::Ref<Engine::GameObject>(place->Find("GaugeGroove"));
            }
          }));
}

}  // namespace

void Novel::BuildTemplate(Engine::GameObject& root) {
  auto* novel = root.AddComponent<Novel>();
  Engine::Ref<Novel> self(novel);
  auto call = [self](void (Novel::*handler)()) {
    return [self, handler] {
      if (Novel* n = self.Get()) (n->*handler)();
    };
  };

  TalkWindow* window = nullptr;
  Engine::Ref<Engine::Label> message, name;
  Engine::Ref<Engine::GameObject> plate, typingButton;
  Engine::Button* autoButton = nullptr;
  Engine::GameObject* copyButton = nullptr;

  // Left to right under the box: automatic mode, back, history, the seek bar, hide, copy,
  // settings, quit.
  const Vector2 ControlSize = Row().controlSize;
  const float SliderWidth = Row().sliderWidth, RowY = Row().rowY;
  const float x0 = BoxLeft + ControlSize.x / 2;
  const float step = ControlSize.x + Style::Unit;
  const float sliderX = x0 + 3 * step - ControlSize.x / 2 + Style::ButtonGap / 2 + SliderWidth / 2;
  const float afterSlider = sliderX + SliderWidth / 2 + Style::ButtonGap / 2 + ControlSize.x / 2;

  Ui::Canvas(AssetName, SystemScene::WindowSortOrder)
      .Fill()
      .Children({
          Ui::Image("Background", Style::Hex(0x140C08)).Fill().Active(false).Bind(novel->background),
          Ui::Image("Still").Fill().Active(false).Then([](Engine::GameObject& o) {
            o.GetComponent<Engine::Image>()->SetPreserveAspect(true);
          }).Bind(novel->still),
          ScreenButton("Screen", self, call(&Novel::OnClickedScreen)),
          Ui::Group("UI")
              .With<Engine::CanvasGroup>()
              .Children({
                  Ui::Image("Talker")
                      .At(Ui::Anchor::BottomLeft, {TalkerLeft, 0})
                      .Size(TalkerSize)
                      .Active(false)
                      .Then([](Engine::GameObject& o) { o.GetComponent<Engine::Image>()->SetPreserveAspect(true); })
                      .Bind(novel->talker),
                  Ui::Group("TalkSystem")
                      .Active(false)
                      .Children({
                          ScreenButton("TypingButton", self, [] {}).Active(false).Bind(typingButton),
                          TalkBox(window, message, name, plate, novel->autoPlayGauge),
                      })
                      .Then([](Engine::GameObject& o) { o.AddComponent<AdventureTalkSystem>(); })
                      .Bind(novel->talkSystem),
                  // A soft band under the row keeps its captions readable over a bright, busy still.
                  Ui::Image("ControlBand", Engine::Color{Style::Walnut.r, Style::Walnut.g, Style::Walnut.b, 0.75f})
                      .At({BoxLeft + BoxWidth / 2, RowY})
                      .Size(BoxWidth, ControlSize.y + Style::Unit),
                  Ui::Group("Controls").Children({
                      QuietButton("AutoButton", "Novel.Auto", {x0, RowY}, call(&Novel::OnClickedAutoButton)).Bind(autoButton),
                      QuietButton("SuspendAutoButton", "Novel.Auto", {x0, RowY}, call(&Novel::OnClickedSuspendAutoButton))
                          .Active(false)
                          .Then([](Engine::GameObject& o) {
                            // Lit while the mode is on, so the reader sees how to stop it.
                            o.GetComponentInChildren<Engine::Label>(true)->SetColor(Style::GoldLight);
                          })
                          .Bind(novel->suspendAutoButton),
                      QuietButton("RevertButton", "Novel.Back", {x0 + step, RowY}, call(&Novel::OnClickedRevertButton)),
                      QuietButton("HistoryButton", "Novel.History", {x0 + 2 * step, RowY}, call(&Novel::OnClickedHistoryButton)),
                      SeekBar({sliderX, RowY}, self, novel->slider),
                      QuietButton("HideUIButton", "Novel.Hide", {afterSlider, RowY}, call(&Novel::OnClickedHideUIButton)),
                      QuietButton("CopyButton", "Novel.Copy", {afterSlider + step, RowY}, {}).Bind(copyButton),
                      QuietButton("ConfigButton", "Novel.Settings", {afterSlider + 2 * step, RowY}, call(&Novel::OnClickedConfigButton)),
                      QuietButton("QuitButton", "Novel.Quit", {afterSlider + 3 * step, RowY}, call(&Novel::OnClickedQuitButton))
                          .With<CancelKeyButton>()
                          .Active(false)
                          .Bind(novel->quitButton),
                  }),
              })
              .Bind(novel->ui),
          ScreenButton("ShowUIButton", self, call(&Novel::OnClickedShowUIButton)).Active(false).Bind(novel->showUIButton),
          Ui::Image("White", Engine::Color{1, 1, 1, 0}).Fill().With<LocalFade>().Bind(novel->white),
      })
      .ApplyTo(root);

  // Wiring that needs the whole tree.
  AdventureTalkSystem* talkSystem = novel->talkSystem.Get();
  talkSystem->talkWindow = Engine::Ref<TalkWindow>(window);
  talkSystem->button = typingButton;
  Engine::Ref<AdventureTalkSystem> talk(talkSystem);
  typingButton->GetComponent<Engine::Button>()->onClick.AddPersistentListener([talk] {
    if (AdventureTalkSystem* t = talk.Get()) t->OnClickedScreen();
  });
  window->messageLabel = message;
  window->characterNameLabel = name;
  window->namePlate = plate;
  if (auto* ruby = message->gameObject().parent()->Find("Ruby")) {
    auto* effect = ruby->GetComponent<RubyText>();
    effect->bodyText = message;
    window->rubyLabel = Engine::Ref<RubyText>(effect);
  }
  auto* copy = copyButton->AddComponent<Novels::CopyButton>();
  copy->text = message;
  Engine::Ref<Novels::CopyButton> copyRef(copy);
  copyButton->GetComponent<Engine::Button>()->onClick.AddPersistentListener([copyRef] {
    if (Novels::CopyButton* c = copyRef.Get()) c->OnClicked();
  });
  (void)autoButton;

  // The window's own voice and sound players: their sounds end with the window.
  auto mixers = MixerManager::Instance();
  novel->voiceManager = root.CreateChild("Voice")->AddComponent<SoundPlayer>(
      SoundPlayer::ObjectTemplate(mixers ? mixers->storyVoiceGroup() : nullptr));
  novel->soundManager = root.CreateChild("Sound")->AddComponent<SoundPlayer>(
      SoundPlayer::ObjectTemplate(mixers ? mixers->soundGroup() : nullptr));
  root.AddComponent<NovelKeys>()->novel = self;
  if (Engine::GameObject* row = root.Find("UI/Controls")) NovelRowNavigator::Attach(root, *row, self);
  // Over everything else, and in front of the row's keys.
  NovelHistory::Build(root, self);
  novel->history = Engine::Ref<NovelHistory>(root.Find("History")->GetComponent<NovelHistory>());
  // The wheel over the control row, and anywhere else without a handler of its own.
  root.AddComponent<NovelPointer>()->novel = self;
}

}  // namespace Orin
