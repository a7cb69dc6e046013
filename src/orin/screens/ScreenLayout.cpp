/*
 * Builds the shared widgets as node trees whose wiring waits until their objects exist. While a
 * tree is built, child steps store raw pointers in a small shared block, and the parent's After
 * step then reads them to add and connect the slider or toggle component. The caller's reference
 * is filled in that same step, so it stays empty until the tree has been built, and the variable
 * it names must live that long. Localized text uses the same kind of late step, while the on/off
 * words are kept in step by a per-frame component.
 */
#include "orin/screens/ScreenLayout.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "orin/localization/LocalizationLabel.h"
#include "orin/ui/PhoneLayout.h"

namespace Orin::ScreenLayout {

namespace {
constexpr float CaptionHeight = 60;
constexpr float TrackHeight = 16;
constexpr float HandleWidth = 28;
constexpr float Frame = 2;  // the gold line around tracks, handles and boxes
}  // namespace

Ui::Node Caption(const std::string& key, float windowWidth, Engine::Ref<Engine::Label>* bind) {
  const float width = windowWidth - 2 * Inset;
  Ui::Node caption = Ui::Text("Caption", "", Style::Caption).At(Ui::Anchor::Top, {0, -Style::CaptionTop}).Size(width, CaptionHeight);
  if (bind) caption.Bind(*bind);
  // With an empty key no localizing component is added, so text that the caller sets through bind
  // is not tied to a table key. The credits window does this, because its caption is only known
  // when it opens.
  if (!key.empty()) Localized(caption, key);
  return std::move(Ui::Group("Header").Children({
      caption,
      Ui::Image("Separator", Style::Gold)
          .At(Ui::Anchor::Top, {0, -(Style::CaptionTop + CaptionHeight + Style::SeparatorBelowCaption)})
          .Size(width, 1),
  }));
}

Ui::Node& Localized(Ui::Node& node, const std::string& key) {
  // The key is captured by value because this step runs when the node is built, after the caller's
  // string may have gone. It has to be a late step, since the label it points to does not exist
  // before then.
  return node.After([key](Ui::Built& b) {
    auto* localized = b.object.AddComponent<Localizations::LocalizationLabel>();
    localized->key = key;
    localized->text = Engine::Ref<Engine::Label>(b.label);
  });
}

// Takes a temporary node, so that a whole chain can be wrapped in place. The named parameter picks
// the overload above, and returning by value keeps the result valid once the temporary has ended.
Ui::Node Localized(Ui::Node&& node, const std::string& key) {
  Localized(node, key);
  return std::move(node);
}

// The track is one handle width shorter than the row, and the handle area is inset by half a
// handle at each end, so both span the same stretch. With a row 400 wide they are 372 wide, from
// 14 to 386, which leaves 14 units at each end for half the handle. Change one and the other must
// follow.
Ui::Node Slider(const std::string& name, Engine::Vector2 size, float minimum, float maximum,
                Engine::Ref<Engine::Slider>& bind, std::function<void()> onChanged) {
  struct Parts {
    Engine::RectTransform* fill = nullptr;
    Engine::RectTransform* handle = nullptr;
    Engine::Image* handleFace = nullptr;
  };
  // Shared ownership keeps this block alive in the stored steps after the function has returned.
  auto parts = std::make_shared<Parts>();
  return std::move(
      Ui::Node(name)
          .Size(size)
          .Children({
              // The track: a gold line around a dark groove, the gold fill inside it.
              Ui::Image("Track", Style::Gold).At(Ui::Anchor::Center).Size(size.x - HandleWidth, TrackHeight).Children({
                  Ui::Image("Groove", Style::WalnutDeep).Fill(Frame),
                  Ui::Group("FillArea").Fill(Frame).Child(Ui::Image("Fill", Style::Gold).Then([parts](Engine::GameObject& o) {
                    parts->fill = &Engine::RectTransform::Of(o);
                  })),
              }),
              Ui::Group("HandleArea").Fill(HandleWidth / 2, 0, HandleWidth / 2, 0).Child(
                  Ui::Image("Handle", Style::Gold).Size(HandleWidth, 0).Raycast(true).Then([parts](Engine::GameObject& o) {
                    parts->handle = &Engine::RectTransform::Of(o);
                  }).Child(Ui::Image("Face", Style::Ivory).Fill(Frame).Then([parts](Engine::GameObject& o) {
                    parts->handleFace = o.GetComponent<Engine::Image>();
                  }))),
          })
          .After([parts, minimum, maximum, &bind, onChanged](Ui::Built& b) {
            // The whole row takes presses, so a press beside the track still moves the value.
            auto* hit = b.object.AddComponent<Engine::Image>();
            hit->SetColor(Engine::Color::clear());
            auto* slider = b.object.AddComponent<Engine::Slider>();
            slider->SetMinValue(minimum);
            slider->SetMaxValue(maximum);
            slider->SetFillRect(parts->fill);
            slider->SetHandleRect(parts->handle);
            slider->SetTargetGraphic(parts->handleFace);
            slider->SetColors(Ui::ButtonColors());  // the handle answers like a button
            // Added after the range is set, so a value moved by the new limits does not reach
            // onChanged. The new value is dropped here, and the callback reads it from the bound
            // slider. An empty function is not hooked up, since calling one would throw.
            if (onChanged) slider->onValueChanged.AddPersistentListener([onChanged](float) { onChanged(); });
            bind = Engine::Ref<Engine::Slider>(slider);
          }));
}

namespace {

// The word beside a toggle that says which way it stands ("オン" / "オフ"): the box alone
// left a reader guessing whether an empty box meant on or off.
class ToggleStateCaption : public Engine::Component {
 public:
  Engine::Ref<Engine::Toggle> toggle;
  Engine::Ref<Engine::GameObject> on, off;

 protected:
  // Reads the state each frame instead of listening for changes, so a value set without
  // notification still shows the right word. A missing toggle counts as off.
  void LateUpdate() override {
    const Engine::Toggle* t = toggle.Get();
    const bool isOn = t && t->isOn();
    if (Engine::GameObject* o = on.Get(); o && o->activeSelf() != isOn) o->SetActive(isOn);
    // Off must be the opposite of the toggle, so being equal to isOn is the wrong state here: with
    // the toggle on and this word still active, both are true and the word is hidden.
    if (Engine::GameObject* o = off.Get(); o && o->activeSelf() == isOn) o->SetActive(!isOn);
  }
};

// Measured from the box's right edge: with a 40 unit box the word starts 64 units from the box's
// left edge, with the phone's 56 unit box at 80.
constexpr float StateGap = 24;
// On a phone the box is larger, to be seen as the thing to tap.
float ToggleSide() { return Ui::ForScreen(ToggleSize, PhoneToggleSize); }

Ui::Node StateWord(const std::string& name, const std::string& key, bool active) {
  return Localized(Ui::Text(name, "", Style::Body)
                       .At(Ui::Anchor::Left, {ToggleSide() + StateGap, 0})
                       .Size(240, ToggleSide())
                       .Align(Engine::TextAnchor::MiddleLeft)
                       .Active(active),
                   key);
}

}  // namespace

Ui::Node Toggle(const std::string& name, Engine::Ref<Engine::Toggle>& bind, std::function<void()> onChanged) {
  // A pointer to a pointer, because the images are only created when the children are built; the
  // steps share the slot and the parent reads it afterwards.
  auto check = std::make_shared<Engine::Image*>(nullptr);
  auto face = std::make_shared<Engine::Image*>(nullptr);
  return std::move(Ui::Image(name, Style::Gold)
                       .Size(ToggleSide(), ToggleSide())
                       .Raycast(true)
                       .Children({
                           Ui::Image("Box", Style::Ivory).Fill(Frame).Then([face](Engine::GameObject& o) {
                             *face = o.GetComponent<Engine::Image>();
                           }),
                           // Ink on the ivory face: plain to see, also on the gold of a framed box.
                           Ui::Image("Check", Style::Ink).Fill(10).Then([check](Engine::GameObject& o) {
                             *check = o.GetComponent<Engine::Image>();
                           }),
                           StateWord("On", "Config.On", false),
                           StateWord("Off", "Config.Off", true),
                       })
                       .After([check, face, &bind, onChanged](Ui::Built& b) {
                         auto* toggle = b.object.AddComponent<Engine::Toggle>();
                         // The face takes the button colours, while the check mark is the graphic
                         // that shows the value.
                         toggle->SetTargetGraphic(*face);
                         toggle->SetGraphic(*check);
                         Engine::ColorBlock colors;
                         colors.normalColor = Style::Ivory;
                         colors.highlightedColor = Style::GoldLight;
                         colors.pressedColor = Style::GoldDeep;
                         colors.selectedColor = Style::GoldLight;
                         colors.fadeDuration = Style::ButtonFadeSeconds;
                         toggle->SetColors(colors);
                         // Matches the words' starting state, where Off is active and On is not,
                         // so the first frame agrees with the toggle.
                         toggle->SetIsOnWithoutNotify(false);
                         if (onChanged) toggle->onValueChanged.AddPersistentListener([onChanged](bool) { onChanged(); });
                         bind = Engine::Ref<Engine::Toggle>(toggle);
                         auto* state = b.object.AddComponent<ToggleStateCaption>();
                         // Copies the reference assigned just above, so bind has to be set first.
                         state->toggle = bind;
                         // Found by name: these must stay the names given to the two StateWord
                         // children, or the lookup misses them and LateUpdate leaves the words as
                         // they started.
                         state->on = Engine::Ref<Engine::GameObject>(b.object.Find("On"));
                         state->off = Engine::Ref<Engine::GameObject>(b.object.Find("Off"));
                       }));
}

// The viewport and content must already exist, so call this from a step that runs after the
// children are built, as the credits window does. The returned component belongs to the object,
// and the reference is good only as long as that lives.
Engine::ScrollRect& VerticalScroll(Engine::GameObject& object, Engine::RectTransform* viewport,
                                   Engine::RectTransform* content) {
  auto* scroll = object.AddComponent<Engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->scrollSensitivity = 120;  // a wheel notch moves a little over one line of text
  scroll->SetViewport(viewport);
  scroll->SetContent(content);
  return *scroll;
}

}  // namespace Orin::ScreenLayout
