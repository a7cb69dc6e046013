#pragma once
// A text label: laid out by TextGenerator inside its rectangle and drawn as one quad per glyph
// in text order, corners in the order of QuadCorner (VertexHelper.h). Glyphs are rendered at the
// real pixel size the label covers on screen, so text is sharp in any window, while the
// layout itself (and so every character position) does not depend on the window.
//
// Label and SdfLabel share their settings (TextSettings: the same names and types) and the
// quad order, so a text effect is written once for both.
#include <memory>
#include <optional>
#include <string>

#include "engine/text/TextGenerator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextSettings.h"

namespace Engine {

class GlyphAtlas;

class Label : public Graphic, public TextSettingsOf<Label> {
 public:
  Label();

  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);

  // The face follows the language: the label's own if set, else the default language that
  // the localisation layer sets for all labels.
  FontLanguage language() const { return settings_.language.value_or(defaultLanguage_); }
  static FontLanguage defaultLanguage() { return defaultLanguage_; }
  static void SetDefaultLanguage(FontLanguage language);

  // Layout pixels per canvas unit: layout positions divided by it are local positions.
  float pixelsPerUnit() const { return 1.0f; }

  // The settings this label lays out with, for a rectangle of that size.
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  // The layout of the current text in the current rectangle (what is drawn).
  const TextGenerator& cachedTextGenerator();
  float preferredWidth();
  float preferredHeight();

  // Prepares the glyphs of a text at this label's size and style before it is shown.
  void RequestCharacters(const std::string& text);

  void SetColor(Color c) override;
  std::shared_ptr<Texture2D> mainTexture() const override;
  void PrepareForDraw(float pixelsPerCanvasUnit) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  friend class TextSettingsOf<Label>;
  void Changed();

  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  static inline FontLanguage defaultLanguage_ = FontLanguage::Japanese;
  static inline unsigned languageVersion_ = 0;

  TextGenerator generator_;
  TextGenerator measure_;
  bool layoutValid_ = false;
  Rect layoutRect_;  // the rectangle (size and pivot) the layout was made for
  float drawScale_ = 1;       // screen pixels per canvas unit the glyphs were made for
  unsigned atlasVersion_ = 0;
  unsigned builtLanguageVersion_ = 0;
};

}  // namespace Engine
