/*
 * Runs the body and reading animations from one elapsed time. The constructor hands the text to
 * both labels and builds a table from shown body glyphs to shown reading glyphs, which Update
 * indexes with the first body effect's delay.
 */
#include "orin/text/RubyTextTypingEffect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "orin/common/Utf.h"

namespace Orin {

RubyTextTypingEffect::RubyTextTypingEffect(const StringWithRuby& text, RubyText& ruby, TypingEffect* rubyTyping,
                                           std::vector<QuadByQuad*> bodyEffects) {
  if (!rubyTyping || bodyEffects.empty() || !bodyEffects[0])
    throw std::invalid_argument("RubyTextTypingEffect needs a ruby typing effect and a body effect");
  rubyTypingEffect = rubyTyping;
  for (QuadByQuad* e : bodyEffects) bodyTypingEffects.emplace_back(e);
  QuadByQuad& first = *bodyEffects[0];
  ruby.Set(text);
  if (Engine::Label* body = first.Text()) body->SetText(ToUtf8(text.body()));
  // Needs ruby.Set first, as the map is built from the text stored there.
  map_ = ruby.GetBodyQuadCountRubyQuadCountMap();
  // The last glyph starts after size - 2 delays: 5 entries, delay 0.1 and glyph time 0.3 give 0.6.
  duration_ = first.durationPerQuad + first.delayPerQuad * static_cast<float>(static_cast<int>(map_.size()) - 2);
  Update(0);
}

void RubyTextTypingEffect::Update(float elapsedTime) {
  for (const Engine::Ref<QuadByQuad>& e : bodyTypingEffects)
    if (e) e->SetElapsedTime(elapsedTime);
  if (!bodyTypingEffects[0] || !rubyTypingEffect) return;
  const float delay = bodyTypingEffects[0]->delayPerQuad;
  const int last = static_cast<int>(map_.size()) - 1;
  // Without a delay the final entry applies at once.
  const int k = delay != 0 ? std::clamp(static_cast<int>(std::floor(elapsedTime / delay)), 0, last) : last;
  rubyTypingEffect->SetVisibleQuadCount(map_[static_cast<std::size_t>(k)]);
}

}  // namespace Orin
