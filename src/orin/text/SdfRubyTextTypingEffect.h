#pragma once
// RubyTextTypingEffect for distance-field labels: the body label animated by SdfQuadByQuad
// effects, the ruby label revealed by an SdfTypingEffect; each Update refreshes both labels.
#include <vector>

#include "engine/base/Object.h"
#include "orin/text/SdfQuadByQuad.h"
#include "orin/text/SdfRubyText.h"
#include "orin/text/SdfTypingEffect.h"
#include "orin/text/StringWithRuby.h"

namespace Orin {

class SdfRubyTextTypingEffect {
 public:
  // Throws std::invalid_argument without a body effect (with a modifier) or a ruby typing
  // effect.
  SdfRubyTextTypingEffect(const StringWithRuby& text, SdfRubyText& ruby, SdfTypingEffect* rubyTypingEffect,
                          std::vector<SdfQuadByQuad*> bodyTypingEffects);

  void Update(float elapsedTime);
  float duration() const { return duration_; }
  const std::vector<int>& bodyQuadCountRubyQuadCountMap() const { return map_; }

 private:
  Engine::Ref<SdfTypingEffect> rubyTypingEffect;
  std::vector<Engine::Ref<SdfQuadByQuad>> bodyTypingEffects;
  std::vector<int> map_;
  float duration_ = 0;
};

}  // namespace Orin
