#pragma once
// A story line in every language it is written in. It shows the Japanese text unless the
// "Story text" setting asks for the interface language and the line has a translation there.
//
//   auto text = StoryText::Key({"あのね。", "Listen.", "听我说。", "聽我說。"});
//   talkWindow->Talk(text, 0.02f);   // Japanese, or English under an English interface
#include <array>
#include <string>

#include "orin/localization/LanguageCode.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/novels/StoryFile.h"

namespace Orin::Novels {

class StoryText : public LocalizationKey::Source {
 public:
  // Japanese, English, Simplified and Traditional Chinese, as the story file's columns.
  using Texts = std::array<std::string, StoryFile::TextColumns>;
  static const std::array<LanguageCode, StoryFile::TextColumns> Languages;

  explicit StoryText(Texts texts) : texts_(std::move(texts)) {}
  static LocalizationKey Key(Texts texts);

  std::string Text(LanguageCode language) const override;
  LanguageCode TextLanguage(LanguageCode language) const override;

 private:
  const Texts texts_;
};

}  // namespace Orin::Novels
