/*
 * Builds the sample page in code when its registered scene is loaded. Small helpers place panels
 * and labels by centre and size, and the builder lays out the title, a line for each language, an
 * emblem, a button and a slider with them. The controls answer through listeners that outlive the
 * builder, so these hold checked references to the components they touch and share ownership of
 * the click count.
 */
#include "preview/SampleScene.h"

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"

namespace Orin::SampleScene {

namespace {
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// A child placed by its centre in canvas units from the parent's bottom left.
GameObject* Place(GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
  GameObject* o = parent->CreateChild(name);
  auto& rt = RectTransform::Of(*o);
  // With both anchors on the parent's bottom left corner, the size delta is the size itself and
  // the position is measured from that corner. Nested parts therefore use their own parent's
  // coordinates, not the canvas's.
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(center);
  return o;
}

Engine::Label* AddLabel(GameObject* parent, const std::string& name, Vector2 center, Vector2 size, const std::string& text,
                        int fontSize, Engine::FontLanguage language, Engine::TextAnchor anchor = Engine::TextAnchor::MiddleLeft) {
  auto* label = Place(parent, name, center, size)->AddComponent<Engine::Label>();
  label->SetFontSize(fontSize);
  label->SetLanguage(language);
  label->SetAlignment(anchor);
  label->SetText(text);
  return label;
}

Engine::Image* AddPanel(GameObject* parent, const std::string& name, Vector2 center, Vector2 size, Color color) {
  auto* image = Place(parent, name, center, size)->AddComponent<Engine::Image>();
  image->SetColor(color);
  return image;
}
}  // namespace

// The builder is only handed over here; the objects are made when the scene is loaded by this
// name.
void Register(Engine::App& app) { app.scenes().Register(Name, Build); }

void Build(Engine::Scene& scene) {
  using Engine::FontLanguage;
  GameObject* root = GameObject::CreateRoot(scene, "Canvas");
  root->AddComponent<Engine::Canvas>();
  AddPanel(root, "Background", {960, 540}, {1920, 1080}, {0.09f, 0.11f, 0.18f, 1});
  // Covers 80 to 1840 across and 110 to 890 up, which leaves the title, spanning 930 to 1050,
  // clear above it.
  AddPanel(root, "Card", {960, 500}, {1760, 780}, {0.15f, 0.18f, 0.28f, 1});

  auto* title = AddLabel(root, "Title", {960, 990}, {1600, 120}, "Orin", 88, FontLanguage::English,
                         Engine::TextAnchor::MiddleCenter);
  title->SetFontStyle(Engine::FontStyle::Bold);
  title->SetColor({1.0f, 0.83f, 0.47f, 1});
  auto* shadow = title->gameObject().AddComponent<Engine::Shadow>();
  // Right and down, as y grows upwards.
  shadow->SetEffectDistance({4, -4});

  // Each line carries its own language, because the label is told which one to set its text in and
  // does not take it from the characters.
  struct Line {
    const char* name;
    const char* text;
    FontLanguage language;
  } lines[] = {
      {"Japanese", "カードとことばの物語へ、ようこそ。", FontLanguage::Japanese},
      {"English", "Welcome to a story of cards and words.", FontLanguage::English},
      {"SimplifiedChinese", "欢迎来到纸牌与话语的故事。", FontLanguage::SimplifiedChinese},
      {"TraditionalChinese", "歡迎來到紙牌與話語的故事。", FontLanguage::TraditionalChinese},
  };
  // The four lines fall at 820, 720, 620 and 520. The loop leaves y at 420, where the rich text
  // line goes.
  float y = 820;
  for (auto& line : lines) {
    AddLabel(root, line.name, {1200, y}, {1100, 80}, line.text, 48, line.language);
    y -= 100;
  }
  AddLabel(root, "RichText", {1200, y}, {1100, 80},
           "<b>太字</b>と<i>斜体</i>、<color=#ff6b6b>色</color>と<size=64>大きさ</size>", 44, FontLanguage::Japanese);

  auto* emblem = Place(root, "Emblem", {360, 640}, {400, 400})->AddComponent<Engine::Image>();
  emblem->SetSprite(Engine::Resources::Load<Engine::Sprite>("sample/emblem"));
  emblem->SetPreserveAspect(true);

  // A button: a panel tinted by the button's states, with its caption.
  auto* buttonImage = AddPanel(root, "Button", {360, 290}, {420, 110}, {0.98f, 0.84f, 0.47f, 1});
  auto* button = buttonImage->gameObject().AddComponent<Engine::Button>();
  Engine::ColorBlock colors;
  colors.highlightedColor = {0.8f, 0.9f, 1.0f, 1};
  colors.pressedColor = {0.55f, 0.55f, 0.6f, 1};
  colors.selectedColor = {0.95f, 0.95f, 0.95f, 1};
  button->SetColors(colors);
  button->SetTargetGraphic(buttonImage);
  // The caption is a child of the button, so its centre is half the button's size: 210 of 420 and
  // 55 of 110.
  auto* caption = AddLabel(&buttonImage->gameObject(), "Caption", {210, 55}, {420, 110}, "ボタン / Button", 44,
                           FontLanguage::Japanese, Engine::TextAnchor::MiddleCenter);
  caption->SetColor({0.11f, 0.17f, 0.33f, 1});
  // The caption covers the whole button; leaving it out of hit tests lets the pointer reach the
  // button's own image.
  caption->raycastTarget = false;
  auto* clicks = AddLabel(root, "Clicks", {1000, 290}, {640, 80}, "押した回数: 0", 40, FontLanguage::Japanese);
  Engine::Ref<Engine::Label> clicksRef(clicks);
  // Shared because clicks arrive after this function has returned, when a local counter would be
  // gone.
  auto count = std::make_shared<int>(0);
  // The button also rings the sample chime (silent when the audio is not installed).
  auto* chime = button->gameObject().AddComponent<Engine::AudioSource>();
  chime->SetClip(Engine::Resources::Load<Engine::AudioClip>("sample/chime"));
  Engine::Ref<Engine::AudioSource> chimeRef(chime);
  button->onClick.AddPersistentListener([clicksRef, chimeRef, count] {
    // The count goes up only while the label exists.
    if (auto* l = clicksRef.Get()) l->SetText("押した回数: " + std::to_string(++*count));
    if (auto* c = chimeRef.Get()) c->Play();
  });

  // A slider: track, fill and handle; its value is written beside it.
  GameObject* slider = Place(root, "Slider", {480, 170}, {660, 40});
  AddPanel(slider, "Track", {330, 20}, {660, 16}, {0.3f, 0.33f, 0.45f, 1});
  GameObject* fillArea = Place(slider, "FillArea", {330, 20}, {640, 16});
  // Starts with no width at the left edge of its area; the slider is given this rectangle below
  // and sets how far it reaches.
  auto* fill = AddPanel(fillArea, "Fill", {0, 8}, {0, 16}, {1.0f, 0.83f, 0.47f, 1});
  // Narrower than the track by one handle width. The area spans 20 to 640, so a 40 wide handle
  // centred at either end stays within 0 to 660.
  GameObject* handleArea = Place(slider, "HandleArea", {330, 20}, {620, 40});
  auto* handle = AddPanel(handleArea, "Handle", {0, 20}, {40, 40}, {0.96f, 0.96f, 1, 1});
  auto* sliderControl = slider->AddComponent<Engine::Slider>();
  sliderControl->SetFillRect(&fill->rectTransform());
  sliderControl->SetHandleRect(&handle->rectTransform());
  sliderControl->SetTargetGraphic(handle);
  // Written by hand to match the starting value, which is set below without calling the listener.
  // Change the two together.
  auto* valueLabel = AddLabel(root, "SliderValue", {1160, 170}, {640, 80}, "音量: 50%", 40, FontLanguage::Japanese);
  Engine::Ref<Engine::Label> valueRef(valueLabel);
  sliderControl->onValueChanged.AddPersistentListener([valueRef](float v) {
    // Rounded, not cut off: 0.496 shows as 50%, where a plain cast would give 49%.
    if (auto* l = valueRef.Get()) l->SetText("音量: " + std::to_string(static_cast<int>(std::lround(v * 100))) + "%");
  });
  sliderControl->SetValueWithoutNotify(0.5f);
}

}  // namespace Orin::SampleScene
