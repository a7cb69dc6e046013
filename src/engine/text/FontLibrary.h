#pragma once
// The fonts of the game: Noto Sans CJK faces found through fontconfig, one per language (JP
// for Japanese and English, SC for Simplified and TC for Traditional Chinese), regular and
// bold; italic is the upright face sheared. Advances are read from the font's design units,
// rounded to whole pixels at the requested size, so a layout is the same at any window size;
// glyph images are rendered at the real pixel size into atlases (see GlyphAtlas).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace Engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
inline bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
inline bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }
inline FontStyle MakeStyle(bool bold, bool italic) {
  return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0));
}

enum class FontLanguage { Japanese = 0, English = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };
// "ja", "en", "zh-Hans"/"zh-CN", "zh-Hant"/"zh-TW" and the like; Japanese otherwise.
FontLanguage FontLanguageFromName(std::string_view name);

class GlyphAtlas;

class FontLibrary {
 public:
  static FontLibrary& Instance();
  ~FontLibrary();

  // Finds every face now. Throws std::runtime_error naming the package to install when the
  // CJK fonts are missing, so the game stops at start-up instead of drawing empty boxes.
  void CheckFonts();
  bool available();

  // The horizontal advance of a character, in pixels at `size`, whole pixels; 0 when the
  // face has no glyph for it (and for line feeds).
  float Advance(char32_t cp, float size, FontStyle style, FontLanguage language = FontLanguage::Japanese);
  // The same for the UTF-16 unit at `index`: a pair's advance is given for its high half (its
  // low half has none), and a lone surrogate half advances by the replacement character.
  float Advance(std::u16string_view text, std::size_t index, float size, FontStyle style,
                FontLanguage language = FontLanguage::Japanese);
  float Advance(char16_t unit, float size, FontStyle style, FontLanguage language = FontLanguage::Japanese);

  // Vertical metrics at a size, in pixels: ascender (above the baseline), descender (below,
  // positive), and the distance between baselines.
  float Ascender(float size, FontLanguage language);
  float Descender(float size, FontLanguage language);
  float LineHeight(float size, FontLanguage language);

  // The glyph atlas of a language (made on first use); distance-field glyphs have their own.
  GlyphAtlas& Atlas(FontLanguage language, bool distanceField = false);
  // Renders the glyphs of a text into the atlas ahead of drawing.
  void RequestCharacters(std::string_view utf8, int pixelSize, FontStyle style, FontLanguage language);
  void RequestCharacters(std::u16string_view utf16, int pixelSize, FontStyle style, FontLanguage language);

  // The face for a language and weight; nullptr when missing. Main thread or under lock().
  FT_Face Face(FontLanguage language, bool bold);
  // The face's glyph for a character; false when it has none. The replacement character
  // (what the decoder gives for broken text) falls back to the face's missing-glyph box,
  // which every face has, so broken text shows as a box rather than as nothing.
  static bool FindGlyph(FT_Face face, char32_t cp, unsigned& index);
  std::mutex& mutex() { return mutex_; }

 private:
  FontLibrary();
  struct FaceInfo {
    FT_Face face = nullptr;
    bool tried = false;
    bool syntheticBold = false;  // the regular face emboldened
    std::unordered_map<char32_t, int> advances;  // design units
  };
  FaceInfo& Info(FontLanguage language, bool bold);
  // Opens the face fontconfig has for the family; with `open` false only says whether it has one.
  FT_Face Open(const std::string& family, bool bold, bool open = true, bool* found = nullptr);

  FT_Library library_ = nullptr;
  std::mutex mutex_;
  std::map<std::pair<int, bool>, FaceInfo> faces_;
  std::map<std::pair<int, bool>, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace Engine
