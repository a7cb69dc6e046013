/*
 * Drives a body animation and its ruby from one elapsed time. The constructor sets both texts and
 * builds a map from body glyph count to ruby glyph count; Update hands the time to the body
 * effects, then looks up how many ruby glyphs to reveal.
 */
#include "orin/text/SdfRubyTextTypingEffect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "orin/common/Utf.h"
#include "orin/text/SdfModifier.h"

namespace Orin {

SdfRubyTextTypingEffect::SdfRubyTextTypingEffect(const StringWithRuby& text, SdfRubyText& ruby,
                                                 SdfTypingEffect* rubyTyping, std::vector<SdfQuadByQuad*> bodyEffects) {
  if (!rubyTyping || bodyEffects.empty() || !bodyEffects[0] || !bodyEffects[0]->Modifier())
    throw std::invalid_argument("SdfRubyTextTypingEffect needs a ruby typing effect and a body effect with a modifier");
  rubyTypingEffect = rubyTyping;
  for (SdfQuadByQuad* e : bodyEffects) bodyTypingEffects.emplace_back(e);
  SdfQuadByQuad& first = *bodyEffects[0];
  // Must come before the map is built, which reads the text stored here.
  ruby.Set(text);
  if (Engine::SdfLabel* body = first.Modifier()->Text()) body->SetText(ToUtf8(text.body()));
  if (!ruby.TryGetBodyQuadCountRubyQuadCountMap(map_)) map_ = {0};
  // The last glyph starts after all the earlier delays: six map entries mean five glyphs, so 0.4 +
  // 0.1 * 4 = 0.8.
  duration_ = first.durationPerQuad + first.delayPerQuad * static_cast<float>(static_cast<int>(map_.size()) - 2);
  Update(0);
}

void SdfRubyTextTypingEffect::Update(float elapsedTime) {
  for (const Engine::Ref<SdfQuadByQuad>& e : bodyTypingEffects)
    if (e) e->elapsedTime = elapsedTime;
  if (!bodyTypingEffects[0] || !rubyTypingEffect) return;
  if (SdfModifier* m = bodyTypingEffects[0]->Modifier()) m->Refresh();
  const float delay = bodyTypingEffects[0]->delayPerQuad;
  const int last = static_cast<int>(map_.size()) - 1;
  // With a delay of 0.1 and last 5, time 0.25 gives entry 2; negative times give 0 and late ones
  // 5. A zero delay avoids the division and reveals everything.
  const int k = delay != 0 ? std::clamp(static_cast<int>(std::floor(elapsedTime / delay)), 0, last) : last;
  rubyTypingEffect->visibleQuadCount = map_[static_cast<std::size_t>(k)];
  if (SdfModifier* m = rubyTypingEffect->Modifier()) m->Refresh();
}

}  // namespace Orin
