/*
 * Places readings over the characters of a body label and counts which of those characters have
 * visible quads. Set stores the text and triggers a refresh, in which Modify reads the body's
 * layout through BodyInfo and moves the ruby label's vertices. The TryGet methods all rest on
 * BodyInfo, so they fail until Set has been called and a body label is assigned.
 */
#include "orin/text/SdfRubyText.h"

#include "engine/core/GameObject.h"
#include "orin/common/Utf.h"
#include "orin/text/OwnLabel.h"
#include "orin/text/SdfModifier.h"

namespace Orin {

Engine::SdfLabel* SdfRubyText::Text() { return LabelOrOwn(*this, text, textLookedUp_); }

void SdfRubyText::Set(const StringWithRuby& value) {
  if (stringWithRuby_ && *stringWithRuby_ == value) return;
  stringWithRuby_ = value;
  Engine::SdfLabel* label = Text();
  std::string reading = ToUtf8(value.joinedRubyText());
  // A new reading rebuilds the ruby label, and its modifier places it then; an unchanged
  // reading over a changed body is placed again late in this frame.
  if (label && label->text() != reading) {
    label->SetText(std::move(reading));
  } else {
    SetDirty();
  }
}

const Engine::SdfTextInfo* SdfRubyText::BodyInfo() {
  Engine::SdfLabel* body = bodyText.Get();
  if (!body || !stringWithRuby_) return nullptr;
  // The label may be showing another text, whose character indices would not fit this body. The
  // stored body is then laid out into otherInfo_, a member so that the returned pointer outlives
  // this call; the next call that comes this way overwrites it.
  if (body->text16() == stringWithRuby_->body()) return &body->textInfo();
  otherInfo_ = body->GetTextInfo(ToUtf8(stringWithRuby_->body()));
  return &otherInfo_;
}

bool SdfRubyText::TryGetBodyCharacterPositions(std::vector<CharacterPosition>& positions) {
  const Engine::SdfTextInfo* info = BodyInfo();
  if (!info || info->characterCount == 0) return false;
  const std::size_t n = stringWithRuby_->body().size();
  positions.assign(n, CharacterPosition{});
  for (const Engine::SdfCharacterInfo& c : info->characterInfo) {
    // Characters skipped here keep the default position, and the range check stops an index
    // outside the body from writing past the list.
    if (!c.isVisible || c.index < 0 || static_cast<std::size_t>(c.index) >= n) continue;
    positions[static_cast<std::size_t>(c.index)] = {c.topLeft.x, c.topRight.x, c.topLeft.y};
  }
  return true;
}

bool SdfRubyText::TryGetBodyCharacterHasQuadList(std::vector<bool>& flags) {
  const Engine::SdfTextInfo* info = BodyInfo();
  if (!info || info->characterCount == 0) return false;
  const std::size_t n = stringWithRuby_->body().size();
  flags.assign(n, false);
  for (const Engine::SdfCharacterInfo& c : info->characterInfo)
    if (c.isVisible && c.index >= 0 && static_cast<std::size_t>(c.index) < n) flags[static_cast<std::size_t>(c.index)] = true;
  return true;
}

bool SdfRubyText::TryGetBodyQuadCountRubyQuadCountMap(std::vector<int>& map) {
  std::vector<bool> flags;
  if (!TryGetBodyCharacterHasQuadList(flags)) return false;
  map = stringWithRuby_->GetBodyQuadCountRubyQuadCountMap(flags);
  return true;
}

bool SdfRubyText::TryGetBodyCharacterCountBodyQuadCountMap(std::vector<int>& map) {
  std::vector<bool> flags;
  if (!TryGetBodyCharacterHasQuadList(flags)) return false;
  // A running count with a leading 0: flags true, false, true give 0, 1, 1, 2, so an invisible
  // character repeats the entry before it.
  map.assign(flags.size() + 1, 0);
  for (std::size_t i = 0; i < flags.size(); ++i) map[i + 1] = map[i] + (flags[i] ? 1 : 0);
  return true;
}

void SdfRubyText::Modify(SdfVertexHelper& vertexHelper) {
  if (!isActiveAndEnabled() || !stringWithRuby_ || stringWithRuby_->rubies().Length() == 0) return;
  // Without a body layout the ruby vertices stay where the label itself put them.
  if (!TryGetBodyCharacterPositions(positions_)) return;
  SdfQuadMesh mesh(&vertexHelper.Vertices(), nullptr);
  RubyLayout::PlaceRubies(mesh, *stringWithRuby_, positions_, positionY, boundsWidthDelta, scratch_);
}

}  // namespace Orin
