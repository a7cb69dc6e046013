#pragma once
// Ruby over a distance-field label: the same placement as RubyText, for a ruby SdfLabel laid
// over the body SdfLabel in the same local space, run by the ruby label's SdfModifier. Body
// characters are read from the body label's per-character text information (the corners of
// each character's quad), so readings sit positionY above the top of their base's glyphs.
//
// A talk window drives it as RubyText: set the body label's text to the step's body and call
// Set(step); the modifier refreshes the ruby when its label rebuilds.
#include <optional>
#include <vector>

#include "engine/ui/SdfLabel.h"
#include "orin/text/RubyLayout.h"
#include "orin/text/SdfBaseMeshEffect.h"
#include "orin/text/StringWithRuby.h"

namespace Orin {

class SdfRubyText : public SdfBaseMeshEffect {
 public:
  static constexpr int VertexCountPerQuad = Orin::VertexCountPerQuad;

  // The ruby label; the label on this object when not assigned.
  Engine::Ref<Engine::SdfLabel> text;
  Engine::Ref<Engine::SdfLabel> bodyText;
  float positionY = 8;
  float boundsWidthDelta = 0;

  void Set(const StringWithRuby& value);
  const std::optional<StringWithRuby>& stringWithRuby() const { return stringWithRuby_; }

  void Modify(SdfVertexHelper& vertexHelper) override;

  // Each is false, with no result, while the body has no laid-out characters.
  bool TryGetBodyCharacterPositions(std::vector<CharacterPosition>& positions);
  bool TryGetBodyCharacterHasQuadList(std::vector<bool>& flags);
  bool TryGetBodyQuadCountRubyQuadCountMap(std::vector<int>& map);
  // Entry i + 1: the visible characters among body characters 0 .. i.
  bool TryGetBodyCharacterCountBodyQuadCountMap(std::vector<int>& map);

 private:
  Engine::SdfLabel* Text();
  // The body label's text information for the current body.
  const Engine::SdfTextInfo* BodyInfo();

  std::optional<StringWithRuby> stringWithRuby_;
  bool textLookedUp_ = false;
  Engine::SdfTextInfo otherInfo_;
  std::vector<CharacterPosition> positions_;
  std::vector<CharacterPosition> scratch_;
};

}  // namespace Orin
