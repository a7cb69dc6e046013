/*
 * Chooses which of a line's stored texts to show. Text asks TextLanguage for the language, so the
 * wording and the language reported for it agree.
 */
#include "orin/novels/StoryText.h"

#include <memory>

#include "orin/novels/Setting.h"

namespace Orin::Novels {

// Paired with texts_ by index, so the order must stay that of the story file's columns.
const std::array<LanguageCode, StoryFile::TextColumns> StoryText::Languages = {
    LanguageCode::Japanese, LanguageCode::English, LanguageCode::ChineseSimplified, LanguageCode::ChineseTraditional};

LocalizationKey StoryText::Key(Texts texts) {
  return LocalizationKey::Create(std::make_shared<const StoryText>(std::move(texts)));
}

LanguageCode StoryText::TextLanguage(LanguageCode language) const {
  if (!Setting::storyTextInInterfaceLanguage) return LanguageCode::Japanese;
  for (std::size_t i = 0; i < Languages.size(); ++i)
    if (Languages[i] == language && !texts_[i].empty()) return language;
  // With the setting on, English and an empty texts_[1] end here.
  return LanguageCode::Japanese;
}

std::string StoryText::Text(LanguageCode language) const {
  const LanguageCode shown = TextLanguage(language);
  for (std::size_t i = 0; i < Languages.size(); ++i)
    if (Languages[i] == shown) return texts_[i];
  return texts_[0];
}

}  // namespace Orin::Novels
