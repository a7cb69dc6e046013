/*
 * Builds the rules card's window and sees it through from opening to closing. Build assembles the
 * object tree and gathers the right-hand texts in order into the card's column, which LateUpdate
 * later measures and stacks. Show makes a card from the window asset, gives it a completion source
 * and waits on that source. A click, a tap or a key ends in OnClicked, whose Close task plays the
 * closing, completes the source and destroys the object. OnDestroy completes the same source, so a
 * waiting caller is released by either way out.
 */
#include "orin/battle/HowToPlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/files/GameRecords.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/input/KeyBindEvent.h"
#include "orin/localization/LocalizationLabel.h"
#include "orin/ui/Layout.h"
#include "orin/ui/Style.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/TextFit.h"
#include "orin/ui/UIUtil.h"

namespace Orin::SpeedBattles {

namespace {

using Engine::Vector2;

// The small table: the real table's places at 0.42 of their size and distance, around the
// picture's centre, with the real card art.
constexpr float Scale = 0.42f;
// 63 by 88.2 units.
constexpr Vector2 MiniCard{150 * Scale, 210 * Scale};
constexpr float RowY = 150, LabelY = 214;
// Offsets from the picture's centre. Neighbours stand 75 or 76 apart, so cards 63 wide keep a gap
// of 12 or 13.
constexpr float SlotX[4] = {-113, -38, 38, 113};
constexpr float StockX = 206, PileX = 42;
constexpr Vector2 WindowSize{1760, 990};
constexpr Vector2 PictureSize{660, 560};
// With the picture 660 wide, it covers x from -800 to -140, which leaves 80 to the window's left
// edge at -880.
constexpr Vector2 PictureCentre{-470, -20};  // from the panel's centre
// Covers x from -80 to 820: 60 clear of the picture's right edge and 60 short of the window's. A
// change to one of these widths or centres needs the others checked.
constexpr float ColumnX = 370, ColumnWidth = 900;
// The column is laid out from its top down, each text as tall as its lines.
constexpr float ColumnTop = 150, HeadingGap = 14, LineGap = 6;
// Also the line between headings and texts: LateUpdate takes any larger font for a heading, so
// this must stay below the 32 that ColumnText gives headings.
constexpr int LineSize = 27;

// Nodes are made with empty text; the component added here supplies it from the key once the label
// exists. The key is captured by value because the callback runs when the tree is built, after
// this call has returned.
Ui::Node Localized(Ui::Node node, const std::string& key) {
  node.After([key](Ui::Built& b) {
    auto* localized = b.object.AddComponent<Localizations::LocalizationLabel>();
    localized->key = key;
    localized->text = Engine::Ref<Engine::Label>(b.label);
  });
  return node;
}

// A missing picture is only logged, and the null sprite goes on to the caller, so one absent card
// does not stop the window from being built.
std::shared_ptr<Engine::Sprite> Art(const std::string& name) {
  auto sprite = Engine::Resources::Load<Engine::Sprite>("cards/" + name);
  if (!sprite) Engine::Log::Warning("missing card art cards/" + name);
  return sprite;
}

Ui::Node MiniCardAt(const std::string& name, Vector2 at, const std::string& art) {
  return std::move(Ui::Image(name).At(at).Size(MiniCard).Sprite(Art(art)));
}

// The box is three lines tall (66 at size 22), and the overflow set below lets a longer
// translation run past it instead of being cut.
Ui::Node Label(const std::string& name, Vector2 at, float width, const std::string& key, int size = 22) {
  Style::TextStyle style = Style::Hint;
  style.size = size;
  return Localized(std::move(Ui::Text(name, "", style).At(at).Size(width, 3.0f * static_cast<float>(size)).Then(
                       [](Engine::GameObject& o) {
                         o.GetComponent<Engine::Label>()->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
                       })),
                   key);
}

// A stock's count, as the battle shows it.
Ui::Node MiniBadge(Vector2 at) {
  // The badge's centre lies 26 right of and 40 above the card's. Half a card is 31.5 by 44.1, so
  // the badge sits over the top right corner.
  Style::TextStyle style = Style::Caption;
  style.size = 22;
  return std::move(Ui::Image("Badge", Style::WalnutDeep).At({at.x + 26, at.y + 40}).Size(44, 32).Child(Ui::Text("Count", "22", style).Fill()));
}

// Places inside the picture count from its lower left corner, hence half the picture's size in
// each one: her stock is at 330 - 206 = 124 across and 280 + 150 = 430 up. Siblings draw in list
// order, so the bands must come before the cards, and the glow before the pile it surrounds.
Ui::Node Picture() {
  // The glow is 77 by 102.2 behind a card of 63 by 88.2, so only a rim of 7 shows.
  const float glowMargin = 7;
  return std::move(Ui::Image("Table", Style::Felt).At(Ui::Anchor::Center, PictureCentre).Size(PictureSize).Children({
      Ui::Image("Band", Style::FeltShade).At({PictureSize.x / 2, PictureSize.y / 2 + RowY}).Size(PictureSize.x, 110),
      Ui::Image("Band", Style::FeltShade).At({PictureSize.x / 2, PictureSize.y / 2 - RowY}).Size(PictureSize.x, 110),
      Ui::Group("Cards").Fill().Children({
          // Her side, above: the stock at the far end, the four cards of her hand.
          MiniCardAt("HerStock", {PictureSize.x / 2 - StockX, PictureSize.y / 2 + RowY}, "back"),
          MiniBadge({PictureSize.x / 2 - StockX, PictureSize.y / 2 + RowY}),
          MiniCardAt("HerHand0", {PictureSize.x / 2 + SlotX[0], PictureSize.y / 2 + RowY}, "heart_03"),
          MiniCardAt("HerHand1", {PictureSize.x / 2 + SlotX[1], PictureSize.y / 2 + RowY}, "diamond_12"),
          MiniCardAt("HerHand2", {PictureSize.x / 2 + SlotX[2], PictureSize.y / 2 + RowY}, "heart_09"),
          MiniCardAt("HerHand3", {PictureSize.x / 2 + SlotX[3], PictureSize.y / 2 + RowY}, "diamond_05"),
          // The centre: her pile on the left, the player's on the right, lit as a carried
          // 6 would light it.
          Ui::Image("Glow", Style::GoldLight)
              .At({PictureSize.x / 2 + PileX, PictureSize.y / 2})
              .Size(MiniCard.x + 2 * glowMargin, MiniCard.y + 2 * glowMargin),
          MiniCardAt("HerPile", {PictureSize.x / 2 - PileX, PictureSize.y / 2}, "diamond_10"),
          MiniCardAt("YourPile", {PictureSize.x / 2 + PileX, PictureSize.y / 2}, "club_07"),
          // The player's side, below.
          MiniCardAt("YourHand0", {PictureSize.x / 2 + SlotX[0], PictureSize.y / 2 - RowY}, "club_06"),
          MiniCardAt("YourHand1", {PictureSize.x / 2 + SlotX[1], PictureSize.y / 2 - RowY}, "spade_13"),
          MiniCardAt("YourHand2", {PictureSize.x / 2 + SlotX[2], PictureSize.y / 2 - RowY}, "spade_02"),
          MiniCardAt("YourHand3", {PictureSize.x / 2 + SlotX[3], PictureSize.y / 2 - RowY}, "club_11"),
          MiniCardAt("YourStock", {PictureSize.x / 2 + StockX, PictureSize.y / 2 - RowY}, "back"),
          MiniBadge({PictureSize.x / 2 + StockX, PictureSize.y / 2 - RowY}),
      }),
      Ui::Group("Labels").Fill().Children({
          Label("HerStock", {PictureSize.x / 2 - StockX, PictureSize.y / 2 + LabelY}, 170, "HowTo.HerStock"),
          Label("HerHand", {PictureSize.x / 2 + 20, PictureSize.y / 2 + LabelY}, 250, "HowTo.HerHand"),
          Label("Piles", {PictureSize.x / 2 - 205, PictureSize.y / 2}, 200, "HowTo.Piles"),
          Label("YourPile", {PictureSize.x / 2 + 205, PictureSize.y / 2}, 200, "HowTo.YourPile"),
          Label("YourHand", {PictureSize.x / 2 - 20, PictureSize.y / 2 - LabelY}, 250, "HowTo.YourHand"),
          Label("YourStock", {PictureSize.x / 2 + StockX, PictureSize.y / 2 - LabelY}, 170, "HowTo.YourStock"),
      }),
  }));
}

// A heading of the right-hand column, or one of its texts; HowToPlay places them.
Ui::Node ColumnText(const std::string& key, bool heading, std::vector<Engine::Label*>& column) {
  Style::TextStyle style = heading ? Style::Caption : Style::Body;
  style.size = heading ? 32 : LineSize;
  style.alignment = heading ? Engine::TextAnchor::MiddleLeft : Engine::TextAnchor::UpperLeft;
  style.lineSpacing = 1.05f;
  // The zero height offset and the 40 are placeholders until LateUpdate has measured the text.
  return Localized(std::move(Ui::Text(key, "", style).At(Ui::Anchor::Top, {ColumnX, 0}).Size(ColumnWidth, 40).Then(
                       [&column](Engine::GameObject& o) {
                         auto* label = o.GetComponent<Engine::Label>();
                         label->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
                         // The order of these calls becomes the order down the page. The vector is
                         // held by reference, so it must outlive the building of the tree.
                         column.push_back(label);
                       })),
                   key);
}

}  // namespace

// The component is added before the tree, since the tree binds its window field and the close
// callback refers to it.
void HowToPlay::Build(Engine::GameObject& root) {
  auto* card = root.AddComponent<HowToPlay>();
  std::vector<Engine::Label*> column;
  Engine::Ref<HowToPlay> self(card);
  auto close = [self] {
    if (self) self->OnClicked();
  };
  Style::TextStyle caption = Style::Caption;
  Style::TextStyle closing = Style::Small;
  closing.alignment = Engine::TextAnchor::MiddleCenter;
  Ui::Canvas(WindowName, SystemScene::WindowSortOrder)
      .Fill()
      .Children({
          // A click or a tap anywhere, on the shade or the card, reaches the card's handler.
          Ui::Image("Shade", Style::Shade).Fill().Raycast(true),
          Ui::Panel("Window").At(Ui::Anchor::Center).Size(WindowSize).Bind(card->window).Children({
              Localized(std::move(Ui::Text("Caption", "", caption).At(Ui::Anchor::Top, {0, -Style::CaptionTop}).Size(1400, 60)),
                        "HowTo.Caption"),
              Ui::Image("Separator", Style::Gold).At(Ui::Anchor::Top, {0, -(Style::CaptionTop + 60 + Style::SeparatorBelowCaption)}).Size(WindowSize.x - 120, 1),
              Picture(),
              ColumnText("HowTo.RulesHeading", true, column),
              ColumnText("HowTo.Step1", false, column),
              ColumnText("HowTo.Step2", false, column),
              ColumnText("HowTo.Step3", false, column),
              ColumnText("HowTo.ControlsHeading", true, column),
              ColumnText("HowTo.Mouse", false, column),
              ColumnText("HowTo.Keys", false, column),
              ColumnText("HowTo.SignsHeading", true, column),
              ColumnText("HowTo.Glow", false, column),
              ColumnText("HowTo.Counts", false, column),
              Localized(std::move(Ui::Text("Closing", "", closing).At(Ui::Anchor::Bottom, {ColumnX, 40}).Size(ColumnWidth, 40)),
                        "HowTo.Close"),
          }),
          // Enter and Escape close it too; nothing behind hears a key meanwhile.
          Ui::Button("CloseKeys", "", close)
              .At({0, 0})
              .Size(1, 1)
              .With<SubmitKeyButton>()
              .With<CancelKeyButton>([](CancelKeyButton& cancel) { cancel.orderInObject = 1; })
              .Then([](Engine::GameObject& o) {
                // The key button has to stay active to hear its keys, so it is made invisible by a
                // clear image and switched-off labels, not by hiding the object.
                if (auto* image = o.GetComponent<Engine::Image>()) image->SetColor({0, 0, 0, 0});
                for (auto* label : o.GetComponentsInChildren<Engine::Label>(true)) label->gameObject().SetActive(false);
              }),
      })
      .ApplyTo(root);
  // The labels exist only once ApplyTo has run, so the raw pointers are turned into references
  // here.
  for (Engine::Label* label : column) card->column.emplace_back(label);
  root.AddComponent<KeySignalBlocker>();
}

Engine::Task<> HowToPlay::Show() {
  Engine::Ref<HowToPlay> card;
  try {
    // A failure to make the window is logged and ends the task normally, so a battle or menu
    // waiting on it carries on.
    card = co_await UIUtil::InstantiateWindow<HowToPlay>(WindowName);
  } catch (const std::exception& e) {
    Engine::Log::Warning(std::string("no rules card: ") + e.what());
    co_return;
  }
  if (!card) co_return;
  Engine::CompletionSource<> closed;
  // Handed over before the opening is awaited, so a click during the opening already has a source
  // to complete. The local copy shares its state and is what gets awaited below, so the card may
  // be gone by then.
  card->closed_ = closed;
  co_await UIUtil::OpenWindow(card->window);
  co_await closed.Task();
}

Engine::Task<> HowToPlay::ShowFirstTime() {
  if (Files::GameRecords::RulesSeen()) co_return;
  // A game without the card (a test's bare battle) marks nothing.
  if (!Engine::Resources::Load<Engine::Template>(WindowName)) co_return;
  // Marked before the card opens, so leaving the scene while it is still up does not bring it back
  // at the next battle.
  Files::GameRecords::SetRulesSeen();
  co_await Show();
}

void HowToPlay::LateUpdate() {
  // A text set anew (its first fill, a language switch) is broken into lines by the Japanese
  // rules at the column's width, and the column laid out again from the top down.
  fitted_.resize(column.size());
  // fitted_ starts as empty strings, which match labels not yet filled, so nothing is laid out
  // until the first text arrives.
  bool changed = false;
  for (std::size_t i = 0; i < column.size(); ++i) {
    Engine::Label* label = column[i].Get();
    if (!label || label->text() == fitted_[i]) continue;
    const int size = static_cast<int>(label->fontSize());
    // The height is generous for the moment so that only the width limits the line breaking; the
    // real height is set in the second pass.
    Engine::RectTransform::Of(label->gameObject()).SetSizeDelta({ColumnWidth, 1000});
    TextFit::SetText(*label, ruler_, label->text(), size, size);
    // Read back from the label, not kept from before the call, because the fitting may have put in
    // line breaks. Remembering the unbroken text would make every frame see a change.
    fitted_[i] = label->text();
    changed = true;
  }
  if (!changed) return;
  // Every text is placed again even if one changed, as a new height moves all below it. A first
  // heading 44 tall runs from -150 to -194; the text after it starts at -200, and if that is 60
  // tall, a following heading starts at -274.
  float y = -ColumnTop;  // from the panel's top edge, where each text's top is anchored
  bool first = true;
  for (const auto& ref : column) {
    Engine::Label* label = ref.Get();
    // A destroyed label takes neither height nor gap.
    if (!label) continue;
    const bool heading = label->fontSize() > LineSize;
    if (!first) y -= heading ? HeadingGap : LineGap;
    first = false;
    auto& rect = Engine::RectTransform::Of(label->gameObject());
    const float height = std::max(heading ? 44.0f : 0.0f, label->preferredHeight());
    rect.SetSizeDelta({ColumnWidth, height});
    rect.SetAnchoredPosition({ColumnX, y});
    y -= height;
  }
}

// Mouse and keys both arrive here, and closing_ is never reset, so further clicks during the
// closing animation start no second Close.
void HowToPlay::OnClicked() {
  if (closing_) return;
  closing_ = true;
  StartTask(Close(Engine::Ref<HowToPlay>(this))).Forget();
}

// Static with a reference, so that it can tell after the await whether the card still exists
// before touching its members.
Engine::Task<> HowToPlay::Close(Engine::Ref<HowToPlay> self) {
  co_await UIUtil::CloseWindow(self->window);
  if (!self) co_return;
  // The caller goes on as the card goes.
  if (self->closed_) self->closed_->TrySetResult();
  // OnDestroy will try to set the result once more; the Try form makes that second attempt do
  // nothing.
  Engine::Object::Destroy(&self->gameObject());
}

// closed_ is empty for a card that did not come through Show, hence the test.
void HowToPlay::OnDestroy() {
  // Gone without being closed (its scene left): the caller goes on all the same.
  if (closed_) closed_->TrySetResult();
}

}  // namespace Orin::SpeedBattles
