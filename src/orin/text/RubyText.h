#pragma once
// Ruby over a plain label. The ruby label is a second Label laid over the body label, sharing
// its local space (same position, size and pivot); its text is the joined reading text, and
// this effect on it moves each reading glyph over the body characters it annotates. The body
// is laid out with the body label's own settings, so readings land over the glyphs the body
// label draws; the body label itself is never changed.
//
// How a talk window drives typing and ruby:
//  * Set up once: the message label (body) and a ruby label over it in the same local space,
//    with RubyText on the ruby label and bodyText = the message label. The ruby label should
//    neither wrap nor truncate (overflow both ways) and should not read rich text, so that
//    every reading character draws exactly one glyph. Leave room above each line for the
//    readings (line spacing), as they sit positionY above the top of their base's line.
//  * Per line: wrap the text (RichTextBuilder::WrapWithHyphenation with allowSplitRuby false)
//    and build the typing steps, step k = Substring(0, k + 1) as a StringWithRuby.
//  * Per frame: the typed count is floor((now - start) / secondsPerCharacter), clamped to the
//    steps, with now on the real-time clock (Engine::Time::realtimeSinceStartup), so typing
//    ignores the time scale and a slow frame skips characters instead of slowing the text. Set
//    the message label's text to the step's body and call Set(step). Both are free when the
//    step has not changed, so calling them every frame rebuilds nothing between characters.
//    A ruby appears whole with the step that shows its base's last character.
//  * Shaking: a Vibrate on the message label, enabled with its interval and distance per line.
//  * For glyph-by-glyph animation of a fixed text instead of steps, see RubyTextTypingEffect.
//
//   ruby->bodyText = bodyLabel;
//   bodyLabel->SetText(ToUtf8(step.body()));
//   ruby->Set(step);
#include <optional>
#include <vector>

#include "engine/text/TextGenerator.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Label.h"
#include "orin/text/RubyLayout.h"
#include "orin/text/StringWithRuby.h"

namespace Orin {

class RubyText : public Engine::BaseMeshEffect {
 public:
  static constexpr int VertexCountPerQuad = Orin::VertexCountPerQuad;

  // The ruby label; the label on this object when not assigned.
  Engine::Ref<Engine::Label> text;
  Engine::Ref<Engine::Label> bodyText;
  // From the base's y (the top of its line) to the vertical middle of the reading glyphs.
  float positionY = 8;
  // Widens every base span by this much on both sides before the reading is spread over it.
  float boundsWidthDelta = 0;
  // Rebuilds the ruby every frame, so it follows a body label that moves or changes size.
  bool forceRefresh = false;

  // Shows the readings of value over its body.
  void Set(const StringWithRuby& value);
  const std::optional<StringWithRuby>& stringWithRuby() const { return stringWithRuby_; }

  void ModifyMesh(Engine::VertexHelper& vh) override;

  static CharacterPosition GetBounds(std::span<const CharacterPosition> characters, int startIndex, int count) {
    return RubyLayout::GetBounds(characters, startIndex, count);
  }
  // Entry k: the reading glyphs to show once the first k body glyphs are shown.
  std::vector<int> GetBodyQuadCountRubyQuadCountMap();

 protected:
  void Update() override;

 private:
  Engine::Label* Text();
  // The body label's layout of the current body, in its local space.
  const std::vector<CharacterPosition>& GetBodyCharacterPositions();
  std::vector<bool> GetBodyCharacterHasQuadList();
  const Engine::TextGenerator* LayOutBody();

  std::optional<StringWithRuby> stringWithRuby_;
  bool textLookedUp_ = false;
  Engine::TextGenerator generator_;  // when the body label shows another text than ours
  std::vector<Engine::UICharInfo> charInfoBuffer;
  std::vector<CharacterPosition> positions_;
  std::vector<CharacterPosition> scratch_;
};

}  // namespace Orin
