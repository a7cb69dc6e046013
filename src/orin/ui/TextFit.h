#pragma once
// Puts a text into a label so that it stays inside the label's rectangle: line feeds where
// the Japanese line-breaking rules allow them at the label's width, and, when the lines are
// still too tall, a smaller font size, a step at a time, down to a floor.
#include <string>

namespace Engine {
class Label;
}
namespace Orin::HyphenationJpns {
class Ruler;
}

namespace Orin::TextFit {

// Returns the font size used.
int SetText(Engine::Label& label, HyphenationJpns::Ruler& ruler, const std::string& text, int size, int minimumSize);

}  // namespace Orin::TextFit
