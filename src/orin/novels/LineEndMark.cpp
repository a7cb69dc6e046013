#include "orin/novels/LineEndMark.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/novels/TalkWindow.h"
#include "orin/text/RubyText.h"

namespace Orin {

namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\n' || c == u'\u3000' || c == u'\t'; }

}  // namespace

bool LineEndMark::Waiting() const {
  const TalkWindow* w = window.Get();
  return w && w->gameObject().activeInHierarchy() && !w->progressingTexts.empty() && w->Finished();
}

void LineEndMark::Follow() {
  TalkWindow* w = window.Get();
  Engine::Label* label = w ? w->messageLabel.Get() : nullptr;
  if (!label) return;
  const StringWithRuby& line = w->progressingTexts.back();
  const std::u16string& body = line.body();
  const Engine::TextGenerator& layout = label->cachedTextGenerator();
  const auto& characters = layout.characters();
  const float ppu = label->pixelsPerUnit();
  // The last character that draws something: a line may end in spaces or tags.
  int last = -1;
  for (int i = std::min<int>(static_cast<int>(body.size()), static_cast<int>(characters.size())) - 1; i >= 0; --i) {
    if (characters[static_cast<std::size_t>(i)].charWidth > 0 && !IsSpace(body[static_cast<std::size_t>(i)])) {
      last = i;
      break;
    }
  }
  const float size = label->fontSize();
  if (last < 0) {
    at_ = {Gap, -size * 0.8f};
  } else {
    const Engine::UICharInfo& c = characters[static_cast<std::size_t>(last)];
    float right = (c.cursorPos.x + c.charWidth) / ppu;
    // A reading wider than its base overhangs the base's end: the mark goes past it. Its
    // glyphs are about as wide as they are tall, spread over the base's middle.
    for (const Ruby& ruby : line.rubies()) {
      if (last < ruby.bodyStringRange.start || last >= ruby.bodyStringRange.End()) continue;
      const int from = std::clamp(ruby.bodyStringRange.start, 0, last);
      const float left = characters[static_cast<std::size_t>(from)].cursorPos.x / ppu;
      float rubySize = size * 0.46f;
      if (auto* rubyLabel = w->rubyLabel.Get())
        if (auto* l = rubyLabel->gameObject().GetComponent<Engine::Label>()) rubySize = l->fontSize();
      right = std::max(right, (left + right) / 2 + rubySize * static_cast<float>(ruby.textLength) / 2);
    }
    // The glyphs hang from the top of their line: the mark rests on their lower half, about
    // 0.8 of the size under the line's top, and rises from there.
    at_ = {right + Gap, c.cursorPos.y / ppu - size * 0.8f};
  }
}

void LineEndMark::LateUpdate() {
  Engine::GameObject* p = place.Get();
  if (!p) return;
  const bool waiting = Waiting();
  if (p->activeSelf() != waiting) p->SetActive(waiting);
  if (!waiting) {
    generation_ = -1;
    return;
  }
  const TalkWindow* w = window.Get();
  if (w->generation != generation_) {
    generation_ = w->generation;
    waitedSince_ = Engine::Time::realtimeSinceStartup();
    Follow();
    // Pinned to the label's pivot, so the label's own layout space is the place's.
    auto& rect = Engine::RectTransform::Of(*p);
    if (const Engine::Label* label = w->messageLabel.Get()) {
      const Engine::Vector2 pivot = Engine::RectTransform::Of(const_cast<Engine::GameObject&>(label->gameObject())).pivot();
      rect.SetAnchors(pivot, pivot);
    }
    rect.SetAnchoredPosition(at_);
  }
  const Engine::Image* g = gauge.Get();
  const bool gaugeShown = g && g->gameObject().activeSelf();
  if (Engine::GameObject* under = groove.Get(); under && under->activeSelf() != gaugeShown) under->SetActive(gaugeShown);
  if (Engine::GameObject* m = mark.Get()) {
    if (m->activeSelf() == gaugeShown) m->SetActive(!gaugeShown);
    // Whole units only: the screen is drawn again only when the mark has really moved. After
    // a few bobs it rests, and a reader who has looked away costs the machine nothing.
    const double waited = Engine::Time::realtimeSinceStartup() - waitedSince_;
    const double phase = waited < Bobs * Period ? std::fmod(waited, Period) / Period : 0;
    const float rise = std::round(Bob * 0.5f * static_cast<float>(1 - std::cos(2 * std::numbers::pi * phase)));
    auto& rect = Engine::RectTransform::Of(*m);
    if (rect.anchoredPosition().y != rise) rect.SetAnchoredPosition({0, rise});
  }
}

}  // namespace Orin
