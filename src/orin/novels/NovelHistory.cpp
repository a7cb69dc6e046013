#include "orin/novels/NovelHistory.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "orin/common/Utf.h"
#include "orin/input/KeyNames.h"
#include "orin/input/KeyNavigator.h"
#include "orin/input/KeyBindButtons.h"
#include "orin/localization/Localization.h"
#include "orin/localization/LocalizationLabel.h"
#include "orin/novels/Novel.h"
#include "orin/novels/Setting.h"
#include "orin/novels/Talk.h"
#include "orin/novels/TalkWindow.h"
#include "orin/sound/SoundPlayer.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/RubyText.h"
#include "orin/ui/Layout.h"
#include "orin/ui/PhoneLayout.h"
#include "orin/ui/Style.h"
#include "orin/ui/UIUtil.h"

namespace Orin {

namespace {

using Engine::Vector2;
using M = NovelHistory::Metrics;

constexpr Vector2 WindowSize = Style::FullWindowSize;
constexpr float Inset = Style::PanelPaddingX + Style::PanelOuterLine + Style::PanelGap;
constexpr float CaptionHeight = 60;
constexpr float SeparatorY = Style::CaptionTop + CaptionHeight + Style::SeparatorBelowCaption;
constexpr float ListTop = SeparatorY + 16;
constexpr float CloseBottom = 40;
// On a phone the voice buttons are larger and an entry with one is at least a fingertip high,
// so the buttons of two lines in a row stand a fingertip apart; the list stands further above
// the close button for the same reason.
float ListBottom() { return CloseBottom + Style::ButtonSize.y + Ui::ForScreen(24.0f, 56.0f); }
Vector2 VoiceButtonSize() { return Ui::ForScreen(Vector2{88, 52}, Vector2{96, 72}); }
float VoicedEntryHeight() { return Ui::ForScreen(0.0f, Engine::TouchTargets::FingerSize + 4); }

// The history's text is smaller than the talk window's, in the same face: Japanese and Chinese
// 36, English 32.
int FontSizeOf(LanguageCode language) { return language == LanguageCode::English ? 32 : 36; }

// A rectangle pinned to the top left of its parent: x from the left, y down from the top.
void PlaceTopLeft(Engine::GameObject& object, float x, float y, Vector2 size) {
  auto& rect = Engine::RectTransform::Of(object);
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetAnchoredPosition({x, -y});
  rect.SetSizeDelta(size);
}

}  // namespace

void NovelHistory::Build(Engine::GameObject& root, Engine::Ref<Novel> novel) {
  Engine::GameObject* object = root.CreateChild("History");
  Engine::RectTransform::Of(*object).StretchToParent();
  auto* history = object->AddComponent<NovelHistory>();
  history->novel = std::move(novel);
  Engine::Ref<NovelHistory> self(history);
  Engine::RectTransform* viewport = nullptr;

  Ui::Build(*object, Ui::Image("Shade", Style::Shade).Fill().Raycast(true));
  Ui::Build(*object,
            Ui::Panel("Window")
                .At(Ui::Anchor::Center)
                .Size(WindowSize)
                .Bind(history->window)
                .Children({
                    Ui::Text("Caption", "", Style::Caption)
                        .At(Ui::Anchor::Top, {0, -Style::CaptionTop})
                        .Size(WindowSize.x - 2 * Inset, CaptionHeight)
                        .Then([](Engine::GameObject& o) {
                          auto* localized = o.AddComponent<Localizations::LocalizationLabel>();
                          localized->key = "Novel.History";
                        }),
                    Ui::Image("Separator", Style::Gold).At(Ui::Anchor::Top, {0, -SeparatorY}).Size(WindowSize.x - 2 * Inset, 1),
                    Ui::Image("Viewport", Engine::Color::clear())
                        .Fill(Inset, ListBottom(), Inset, ListTop)
                        .Raycast(true)
                        .With<Engine::RectMask2D>()
                        .Then([&viewport](Engine::GameObject& o) { viewport = &Engine::RectTransform::Of(o); })
                        .Child(Ui::Group("Content").Then([history](Engine::GameObject& o) {
                          // Pinned to the top of the viewport, as wide as it; its height is the list's.
                          auto& rect = Engine::RectTransform::Of(o);
                          rect.SetAnchors({0, 1}, {1, 1});
                          rect.SetPivot({0.5f, 1});
                          rect.SetAnchoredPosition({0, 0});
                          rect.SetSizeDelta({0, 0});
                          history->content = Engine::Ref<Engine::RectTransform>(&rect);
                        })),
                    Ui::Button("CloseButton", "", [self] {
                      if (NovelHistory* h = self.Get()) h->OnClickedCloseButton();
                    })
                        .At(Ui::Anchor::Bottom, {0, CloseBottom})
                        .With<CancelKeyButton>()
                        .Then([](Engine::GameObject& o) {
                          auto* label = o.GetComponentInChildren<Engine::Label>(true);
                          auto* localized = label->gameObject().AddComponent<Localizations::LocalizationLabel>();
                          localized->key = "Config.Close";
                          localized->text = Engine::Ref<Engine::Label>(label);
                        })
                        .Bind(history->closeButton),
                }));

  auto* scroll = viewport->gameObject().AddComponent<Engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->scrollSensitivity = 120;
  scroll->SetViewport(viewport);
  scroll->SetContent(history->content.Get());
  history->scroll = Engine::Ref<Engine::ScrollRect>(scroll);

  object->AddComponent<NovelHistoryPointer>()->history = self;
  KeyNavigator& nav = KeyNavigator::Attach(*object);
  nav.firstSelected = Engine::Ref<Engine::Selectable>(history->closeButton.Get());
  auto* keys = nav.gameObject().AddComponent<NovelHistoryKeys>();
  keys->history = self;
  keys->navigator = Engine::Ref<KeyNavigator>(&nav);
  keys->orderInObject = 1;  // before the navigator on the same object
  object->SetActive(false);
}

NovelHistory::Entry NovelHistory::MakeEntry(int record) {
  Entry entry;
  entry.record = record;
  Novel* n = novel.Get();
  const auto& records = n->compiledScript.records();
  auto talk = std::dynamic_pointer_cast<Novels::Talk>(records[static_cast<std::size_t>(record)].command);
  Engine::GameObject* object = content->gameObject().CreateChild("Entry" + std::to_string(record));
  entry.object = Engine::Ref<Engine::GameObject>(object);
  if (!talk) return entry;

  const LanguageCode language = TalkWindow::LanguageOf(talk->Text());
  const int fontSize = FontSizeOf(language);
  // The voice button, when there is one, and the name after it, both at the column's left.
  Ui::Build(*object, Ui::Text("Name", talk->CharacterName().Localize(), Style::Caption)
                         .Align(Engine::TextAnchor::UpperLeft)
                         .FontSize(M::NameFontSize)
                         .Bind(entry.name));
  PlaceTopLeft(entry.name->gameObject(), VoiceButtonSize().x + 20, M::Padding, {M::NameWidth - VoiceButtonSize().x - 20, 44});

  Engine::GameObject* messageObject = object->CreateChild("Message");
  PlaceTopLeft(*messageObject, M::TextLeft, M::Padding + 8, {M::TextWidth, 400});
  auto* message = messageObject->AddComponent<Engine::Label>();
  Ui::ApplyTextStyle(*message, Style::Body);
  TalkWindow::ConfigureMessageLabel(*message, fontSize);
  message->SetLineSpacing(M::LineSpacing);
  message->SetLanguage(TalkWindow::FontLanguageOf(language));
  message->raycastTarget = false;
  entry.message = Engine::Ref<Engine::Label>(message);

  Engine::GameObject* rubyObject = object->CreateChild("Ruby");
  PlaceTopLeft(*rubyObject, M::TextLeft, M::Padding + 8, {M::TextWidth, 400});
  auto* rubyLabel = rubyObject->AddComponent<Engine::Label>();
  Ui::ApplyTextStyle(*rubyLabel, Style::Body);
  rubyLabel->SetFontSize(M::RubyFontSize);
  rubyLabel->SetLineSpacing(1);
  rubyLabel->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
  rubyLabel->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
  rubyLabel->SetRichText(false);
  rubyLabel->SetLanguage(TalkWindow::FontLanguageOf(language));
  rubyLabel->raycastTarget = false;
  auto* ruby = rubyObject->AddComponent<RubyText>();
  ruby->positionY = M::RubyPositionY;
  ruby->bodyText = entry.message;

  RichTextBuilder line = TalkWindow::Parse(talk->Text().Localize()).WrapWithHyphenation(*message, ruler_, false);
  const StringWithRuby text = line.ToStringWithRuby();
  message->SetText(ToUtf8(text.body()));
  ruby->Set(text);
  const float textHeight = message->preferredHeight();

  float height = M::Padding + 8 + textHeight + M::Padding;
  if (talk->Voice()) {
    const int r = record;
    Engine::Ref<NovelHistory> self(this);
    Ui::Build(*object, Ui::Button("VoiceButton", "♪", [self, r] {
                         if (NovelHistory* h = self.Get()) h->OnClickedVoiceButton(r);
                       })
                           .Size(VoiceButtonSize())
                           .FontSize(30)
                           .Bind(entry.voiceButton));
    // Beside the name, at the left end of its column: its frame, when the keys choose it,
    // stays clear of the name and of the line below.
    PlaceTopLeft(entry.voiceButton->gameObject(), 0, M::Padding - 4, VoiceButtonSize());
    height = std::max({height, M::Padding - 4 + VoiceButtonSize().y + M::Padding, VoicedEntryHeight()});
  }
  height = std::max(height, M::Padding + 44 + M::Padding);
  // A faint rule under each line parts it from the next.
  Ui::Build(*object, Ui::Image("Rule", Engine::Color{Style::Gold.r, Style::Gold.g, Style::Gold.b, 0.5f})
                         .At(Ui::Anchor::Bottom, {0, 1})
                         .Size(WindowSize.x - 2 * Inset, 2));
  entry.height = std::ceil(height);
  auto& rect = Engine::RectTransform::Of(*object);
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, entry.height});
  return entry;
}

void NovelHistory::Open() {
  Novel* n = novel.Get();
  if (!n || !content || IsOpen()) return;
  closing_ = false;
  gameObject().SetActive(true);

  // Entries are kept from one opening to the next; the story text language may have changed
  // in between (the settings open from the story), and then they are made again.
  const int language = Localization::Exists() ? static_cast<int>(Localization::CurrentLanguage()) : -1;
  const int storyLanguage = language * 2 + (Novels::Setting::storyTextInInterfaceLanguage ? 1 : 0);
  if (storyLanguage != builtLanguage_) {
    for (auto& [record, entry] : built_)
      if (Engine::GameObject* o = entry.object.Get()) Engine::Object::Destroy(o);
    built_.clear();
    builtLanguage_ = storyLanguage;
  }

  shown_.clear();
  const std::vector<int> records = n->ShownRecords();
  const int current = n->CurrentRecord();
  float top = 0, currentBottom = 0;
  for (int record : records) {
    auto found = built_.find(record);
    if (found == built_.end()) found = built_.emplace(record, MakeEntry(record)).first;
    Entry& entry = found->second;
    if (Engine::GameObject* o = entry.object.Get()) {
      o->SetActive(true);
      Engine::RectTransform::Of(*o).SetAnchoredPosition({0, -top});
    }
    top += entry.height;
    if (record <= current) currentBottom = top;
    shown_.push_back(entry);
  }

  Engine::RectTransform& list = *content;
  list.SetSizeDelta({0, top});
  // The line the story shows now sits at the bottom of the view, the lines before it above.
  if (Engine::ScrollRect* s = scroll.Get()) {
    s->StopMovement();
    const float view = s->viewport() ? s->viewport()->rect().height : 0;
    list.SetAnchoredPosition({0, std::clamp(currentBottom - view, 0.0f, std::max(0.0f, top - view))});
  }
  StartTask(Animate(true)).Forget();
}

void NovelHistory::Close() {
  if (!IsOpen() || closing_) return;
  closing_ = true;
  StartTask(Animate(false)).Forget();
}

bool NovelHistory::IsOpen() const { return gameObject().activeSelf(); }

Engine::Task<> NovelHistory::Animate(bool open) {
  Engine::Ref<NovelHistory> self(this);
  Engine::Ref<Engine::GameObject> panel = window;
  if (open) {
    co_await UIUtil::OpenWindow(panel);
    co_return;
  }
  co_await UIUtil::CloseWindow(panel);
  if (!self || !self->closing_) co_return;
  self->closing_ = false;
  if (Engine::GameObject* p = panel.Get()) p->transform().SetLocalScale({1, 1, 1});
  self->gameObject().SetActive(false);
}

void NovelHistory::OnClickedVoiceButton(int record) {
  Novel* n = novel.Get();
  if (!n || record < 0 || record >= static_cast<int>(n->compiledScript.records().size())) return;
  auto talk = std::dynamic_pointer_cast<Novels::Talk>(n->compiledScript.records()[static_cast<std::size_t>(record)].command);
  SoundPlayer* voices = n->voiceManager.Get();
  if (!talk || !talk->Voice() || !voices) return;
  // Once, even for a line whose voice loops: the reader asked to hear it again.
  voices->Play(talk->Voice(), false, Novels::Setting::voiceCannel);
}

float NovelHistory::ScrollPosition() const {
  Engine::ScrollRect* s = scroll.Get();
  return s ? s->verticalNormalizedPosition() : 1;
}

void NovelHistory::ScrollBy(float units) {
  Engine::ScrollRect* s = scroll.Get();
  if (!s || !s->content() || !s->viewport()) return;
  const float hidden = s->content()->rect().height - s->viewport()->rect().height;
  if (hidden <= 0) return;
  s->StopMovement();
  s->SetVerticalNormalizedPosition(std::clamp(s->verticalNormalizedPosition() + units / hidden, 0.0f, 1.0f));
}

void NovelHistoryPointer::OnPointerClick(Engine::PointerEventData& e) {
  if (e.button != Engine::PointerButton::Right) return;
  if (NovelHistory* h = history.Get()) h->Close();
}

void NovelHistoryPointer::OnScroll(Engine::PointerEventData& e) {
  // Over the caption or the frame rather than the list: the list scrolls all the same.
  if (NovelHistory* h = history.Get())
    if (Engine::ScrollRect* s = h->scroll.Get()) s->OnScroll(e);
}

bool NovelHistoryKeys::OnKeyDown(const std::string& key) {
  NovelHistory* h = history.Get();
  if (!h) return false;
  const auto viewHeight = [h] {
    Engine::ScrollRect* s = h->scroll.Get();
    return s && s->viewport() ? s->viewport()->rect().height : 0.0f;
  };
  if (key == KeyNames::History) {
    h->Close();
  } else if (key == KeyNames::PageUp || key == KeyNames::Back) {
    // Page Up is also the story's key for going back, and that name comes first.
    h->ScrollBy(viewHeight() * 0.9f);
  } else if (key == KeyNames::PageDown) {
    h->ScrollBy(-viewHeight() * 0.9f);
  } else if (key == KeyNames::Up || key == KeyNames::Down) {
    // The highlight moves between the voice buttons while there is one further that way; past
    // the last one the arrows scroll on through the lines without a voice.
    const float dy = key == KeyNames::Up ? 1.0f : -1.0f;
    KeyNavigator* nav = navigator.Get();
    if (nav && nav->selected() && nav->FindNext({0, dy})) return false;
    if (nav && !nav->selected()) return false;
    h->ScrollBy(dy * KeyStep);
  } else {
    return false;
  }
  return true;
}

bool NovelHistoryKeys::OnAxis(const AxisPositions& axes) {
  NovelHistory* h = history.Get();
  const float v = axes.Get(KeyNames::ScrollVertical);
  if (!h || std::fabs(v) < 0.2f) return false;
  h->ScrollBy(v * StickSpeed * static_cast<float>(Engine::Time::unscaledDeltaTime()));
  return true;
}

}  // namespace Orin
