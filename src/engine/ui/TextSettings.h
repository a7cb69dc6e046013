#pragma once
// What both labels lay their text out with, and the one API that sets it. The plain label and
// the distance-field label take the same settings under the same names and types (fontSize as
// a float, richText, the language), so a builder or a text effect is written once for both.
// A setter changes a value only when it differs, then tells its label (the label's Changed()),
// which lays the text out again before its next draw.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/Utf.h"
#include "engine/text/TextGenerator.h"

namespace Engine {

struct TextSettings {
  std::string text;
  // The same text in UTF-16 units, the units of the per-character layout.
  std::u16string text16;
  float fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool richText = true;
  // None: the label's own fallback face.
  std::optional<FontLanguage> language;
};

// The settings' API, mixed into a label class that has a Changed() (it may be private if the
// label befriends this class).
template <class LabelClass>
class TextSettingsOf {
 public:
  const std::string& text() const { return settings_.text; }
  void SetText(std::string text) {
    if (text == settings_.text) return;
    settings_.text = std::move(text);
    settings_.text16 = Utf::ToUtf16(settings_.text);
    Changed();
  }
  const std::u16string& text16() const { return settings_.text16; }
  float fontSize() const { return settings_.fontSize; }
  void SetFontSize(float size) { Set(settings_.fontSize, std::max(0.0f, size)); }
  FontStyle fontStyle() const { return settings_.fontStyle; }
  void SetFontStyle(FontStyle style) { Set(settings_.fontStyle, style); }
  TextAnchor alignment() const { return settings_.alignment; }
  void SetAlignment(TextAnchor anchor) { Set(settings_.alignment, anchor); }
  float lineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float spacing) { Set(settings_.lineSpacing, spacing); }
  bool richText() const { return settings_.richText; }
  void SetRichText(bool on) { Set(settings_.richText, on); }
  void SetLanguage(std::optional<FontLanguage> language) { Set(settings_.language, language); }

  const TextSettings& textSettings() const { return settings_; }

 protected:
  explicit TextSettingsOf(float fontSize) { settings_.fontSize = fontSize; }
  ~TextSettingsOf() = default;

  TextSettings settings_;

 private:
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    Changed();
  }
  void Changed() { static_cast<LabelClass*>(this)->Changed(); }
};

}  // namespace Engine
