#pragma once
// Types a text and its ruby out together: the body label animated glyph by glyph by its
// QuadByQuad effects, the ruby label revealed by a TypingEffect so that each reading shows as
// its base's glyphs begin. Made per text; the owner calls Update with the seconds since the
// text started, and the text is fully shown once that reaches duration().
//
//   RubyTextTypingEffect typing(text, *ruby, rubyTyping, {bodyFadeIn});
//   ... each frame: typing.Update(now - start);
#include <vector>

#include "engine/base/Object.h"
#include "orin/text/QuadByQuad.h"
#include "orin/text/RubyText.h"
#include "orin/text/StringWithRuby.h"
#include "orin/text/TypingEffect.h"

namespace Orin {

class RubyTextTypingEffect {
 public:
  // Shows text on the body label (the label of the first body effect) and its readings on
  // ruby's label. Throws std::invalid_argument without a body effect or a ruby typing effect.
  RubyTextTypingEffect(const StringWithRuby& text, RubyText& ruby, TypingEffect* rubyTypingEffect,
                       std::vector<QuadByQuad*> bodyTypingEffects);

  void Update(float elapsedTime);
  float duration() const { return duration_; }
  const std::vector<int>& bodyQuadCountRubyQuadCountMap() const { return map_; }

 private:
  Engine::Ref<TypingEffect> rubyTypingEffect;
  std::vector<Engine::Ref<QuadByQuad>> bodyTypingEffects;
  std::vector<int> map_;
  float duration_ = 0;
};

}  // namespace Orin
