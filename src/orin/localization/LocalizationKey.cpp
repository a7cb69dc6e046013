/*
 * Builds text references and resolves them to strings at the moment they are shown. A literal is
 * answered first, then a source, then a table key, then an index; the last two go through
 * Localization, so they need Localization::Create to have run. A lookup that gives none becomes an
 * empty string.
 */
#include "orin/localization/LocalizationKey.h"

#include "orin/localization/Localization.h"

namespace Orin {

LocalizationKey LocalizationKey::CreateRaw(std::string rawString) {
  LocalizationKey key;
  // The flag, not the string, marks a literal: CreateRaw("") still counts as one, and Empty() is
  // false for it.
  key.hasRawString_ = true;
  key.rawString_ = std::move(rawString);
  return key;
}

LocalizationKey LocalizationKey::Create(std::shared_ptr<const Source> source) {
  LocalizationKey key;
  // A null source leaves the key empty, so it localises to "".
  key.source_ = std::move(source);
  return key;
}

namespace {

// Before the localisation exists (a test's bare scene) texts read as in Japanese, the language
// the game starts in.
LanguageCode InterfaceLanguage() {
  return Localization::Exists() ? Localization::CurrentLanguage() : LanguageCode::Japanese;
}

}  // namespace

std::optional<LanguageCode> LocalizationKey::TextLanguage() const {
  if (source_) return source_->TextLanguage(InterfaceLanguage());
  if (rawKey_ || index_) return InterfaceLanguage();
  return std::nullopt;
}

LocalizationKey::LocalizationKey(std::string key) : rawKey_(std::move(key)) {}
LocalizationKey::LocalizationKey(std::string key, Args args)
    : rawKey_(std::move(key)), args_(std::make_shared<const Args>(std::move(args))) {}
// The list is shared, not copied; a null pointer is accepted and means no arguments.
LocalizationKey::LocalizationKey(std::string key, std::shared_ptr<const Args> args)
    : rawKey_(std::move(key)), args_(std::move(args)) {}
LocalizationKey::LocalizationKey(std::int32_t index) : index_(index) {}
LocalizationKey::LocalizationKey(std::int32_t index, Args args)
    : index_(index), args_(std::make_shared<const Args>(std::move(args))) {}
LocalizationKey::LocalizationKey(std::int32_t index, std::shared_ptr<const Args> args)
    : index_(index), args_(std::move(args)) {}

std::string LocalizationKey::Localize(LanguageCode language) const {
  if (hasRawString_) return rawString_;
  if (source_) return source_->Text(language);
  // A null and an empty argument list both take the lookup without arguments.
  const bool withArgs = args_ && !args_->empty();
  std::optional<std::string> text;
  if (rawKey_) text = withArgs ? Localization::Get(language, *rawKey_, *args_) : Localization::Get(language, *rawKey_);
  else if (index_) text = withArgs ? Localization::Get(language, *index_, *args_) : Localization::Get(language, *index_);
  return text.value_or(std::string());
}

std::string LocalizationKey::Localize() const {
  if (hasRawString_) return rawString_;
  if (source_) return source_->Text(InterfaceLanguage());
  // Must come before the lookups: the else branch below dereferences index_ without a test, which
  // holds only because a key or an index is known to be set by then.
  if (Empty()) return std::string();
  // The no-language lookups load the table before they read the current language, so the
  // first text shown already follows the default language.
  const bool withArgs = args_ && !args_->empty();
  std::optional<std::string> text;
  if (rawKey_) text = withArgs ? Localization::Get(*rawKey_, *args_) : Localization::Get(*rawKey_);
  else text = withArgs ? Localization::Get(*index_, *args_) : Localization::Get(*index_);
  return text.value_or(std::string());
}

}  // namespace Orin
