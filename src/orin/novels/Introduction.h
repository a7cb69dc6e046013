#pragma once
// The story's introduction, as the title screen shows it beside the chapter buttons: four
// paragraphs, each indented with a full-width space and separated by a blank line, with ruby
// ({base:reading}) on the names and harder words. The same text in every language.
#include <string>

namespace Orin::Titles {

const std::string& IntroductionText();

}  // namespace Orin::Titles
