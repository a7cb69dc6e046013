/*
 * Passes pictures on to the story window's elements and tolerates elements that are already gone.
 * Both setters go through ShowPicture, and the backdrop follows the still.
 */
#include "orin/novels/Context.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "orin/novels/INovelImage.h"
#include "orin/novels/ITalkSystem.h"

namespace Orin::Novels {

namespace {

// Sets the element's picture and shows the element only when there is one. Returns whether
// a picture was set.
bool ShowPicture(const Engine::Ref<Engine::Image>& element, const std::shared_ptr<INovelImage>& image) {
  auto sprite = image ? image->Sprite() : nullptr;
  if (Engine::Image* e = element.Get()) {
    e->SetSprite(sprite);
    // An element without a sprite is switched off, not left as an empty picture.
    e->gameObject().SetActive(sprite != nullptr);
  }
  // The answer depends on the picture alone, even if the element has been destroyed.
  return sprite != nullptr;
}

}  // namespace

Context::Context(ITalkSystem* talkSystem, Engine::Ref<Engine::Image> talker, Engine::Ref<Engine::Image> still,
                 Engine::Ref<Engine::Image> background, Engine::Ref<LocalFade> white,
                 Engine::Ref<SoundPlayer> voiceManager, Engine::Ref<SoundPlayer> soundManager)
    : talkSystem_(talkSystem),
      talker_(std::move(talker)),
      still_(std::move(still)),
      background_(std::move(background)),
      white_(std::move(white)),
      voiceManager_(std::move(voiceManager)),
      soundManager_(std::move(soundManager)) {
  // The cast finds out whether the talk system can be destroyed with the scene; a null pointer
  // simply fails it.
  if (auto* object = dynamic_cast<Engine::Object*>(talkSystem)) {
    talkSystemObject_ = object;
    talkSystemIsObject_ = true;
  }
}

ITalkSystem* Context::TalkSystem() const {
  // An empty reference alone would not tell a destroyed object from one that was never a scene
  // object, hence the flag.
  if (talkSystemIsObject_ && !talkSystemObject_) return nullptr;
  return talkSystem_;
}

void Context::SetTalker(const std::shared_ptr<INovelImage>& talker) const { ShowPicture(talker_, talker); }

void Context::SetStill(const std::shared_ptr<INovelImage>& image) const {
  bool shown = ShowPicture(still_, image);
  if (Engine::Image* b = background_.Get()) b->gameObject().SetActive(shown);
}

}  // namespace Orin::Novels
