#pragma once
// The introduction on the title: a literal Japanese text with ruby, laid out by the Japanese
// line-breaking rules in the Japanese face whatever the language. Its font size follows the
// language every frame (English wants a smaller size), and the lines are broken again when
// the size changes.
#include <optional>
#include <string>

#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "orin/text/Ruler.h"

namespace Engine {
class Label;
}

namespace Orin {
class RubyText;
}

namespace Orin::Titles {

class Description : public Engine::Component {
 public:
  // Set in the scene: the label, the ruby label over it, and the text to show.
  Engine::Ref<Engine::Label> text;
  Engine::Ref<RubyText> ruby;
  std::string introduction;
  int fontSizeInEnglish = 0;

  int DefaultFontSize() const { return defaultFontSize; }
  const std::optional<std::string>& Message() const { return message; }

 protected:
  void Start() override;
  void Update() override;

 private:
  int defaultFontSize = 0;
  int laidOutFontSize = 0;
  HyphenationJpns::Ruler ruler;
  std::optional<std::string> message;
};

}  // namespace Orin::Titles
