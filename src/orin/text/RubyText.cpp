#include "orin/text/RubyText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "orin/common/Utf.h"
#include "orin/text/OwnLabel.h"

namespace Orin {

Engine::Label* RubyText::Text() { return LabelOrOwn(*this, text, textLookedUp_); }

void RubyText::Set(const StringWithRuby& value) {
  if (stringWithRuby_ && *stringWithRuby_ == value) return;
  stringWithRuby_ = value;
  if (Engine::Label* label = Text()) {
    label->SetText(ToUtf8(value.joinedRubyText()));
    label->SetVerticesDirty();  // the body moved under an unchanged reading
  }
}

void RubyText::Update() {
  if (forceRefresh)
    if (Engine::Label* label = Text()) label->SetVerticesDirty();
}

const Engine::TextGenerator* RubyText::LayOutBody() {
  Engine::Label* body = bodyText.Get();
  if (!body || !stringWithRuby_) return nullptr;
  // While the body label shows this very body, its own layout is the one to read: it is what
  // it draws, and it is already made.
  if (body->text16() == stringWithRuby_->body()) return &body->cachedTextGenerator();
  const Engine::Rect rect = body->rectTransform().rect();
  Engine::TextGenerationSettings settings = body->GetGenerationSettings({rect.width, rect.height});
  // A layout that fails says so in the log; the ruby then has no base to sit on.
  if (body->fontSize() <= 0 || !generator_.Populate(stringWithRuby_->body(), settings))
    generator_.Populate(std::u16string_view{}, settings);
  return &generator_;
}

const std::vector<CharacterPosition>& RubyText::GetBodyCharacterPositions() {
  positions_.clear();
  const Engine::TextGenerator* layout = LayOutBody();
  if (!layout) return positions_;
  charInfoBuffer.assign(layout->characters().begin(), layout->characters().end());
  const float ppu = bodyText->pixelsPerUnit();
  const std::size_t n = stringWithRuby_->body().size();
  positions_.resize(n);
  for (std::size_t i = 0; i < n && i < charInfoBuffer.size(); ++i) {
    const Engine::UICharInfo& c = charInfoBuffer[i];
    positions_[i] = {c.cursorPos.x / ppu, (c.cursorPos.x + c.charWidth) / ppu, c.cursorPos.y / ppu};
  }
  return positions_;
}

std::vector<bool> RubyText::GetBodyCharacterHasQuadList() {
  const std::vector<CharacterPosition>& positions = GetBodyCharacterPositions();
  std::vector<bool> flags(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) flags[i] = positions[i].left != positions[i].right;
  return flags;
}

std::vector<int> RubyText::GetBodyQuadCountRubyQuadCountMap() {
  if (!stringWithRuby_) return {0};
  return stringWithRuby_->GetBodyQuadCountRubyQuadCountMap(GetBodyCharacterHasQuadList());
}

void RubyText::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive() || !stringWithRuby_) return;
  const std::vector<CharacterPosition>& body = GetBodyCharacterPositions();
  PlainQuadMesh mesh(vh);
  RubyLayout::PlaceRubies(mesh, *stringWithRuby_, body, positionY, boundsWidthDelta, scratch_);
}

}  // namespace Orin
