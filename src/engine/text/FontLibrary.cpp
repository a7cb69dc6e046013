/*
 * Finds a face for a language and weight, opens it through FreeType on first use, and answers text
 * layout from its design units. The measuring calls take the mutex and reach a cached entry
 * through Info, which asks Open only the first time, even after a failure. Info, Face and Open
 * take no lock themselves, and the mutex is not recursive, so a method holding it must not call
 * one that locks. Atlases are keyed like the faces, so English and Japanese share theirs.
 */
#include "engine/text/FontLibrary.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "engine/base/Log.h"
#include "engine/base/Utf.h"
#include "engine/text/GlyphAtlas.h"

namespace Engine {

namespace {
#ifdef __EMSCRIPTEN__
constexpr const char* kWebFontFolder = "/share/orin/fonts/";
#endif
const char* FamilyOf(FontLanguage language) {
  switch (language) {
    case FontLanguage::SimplifiedChinese: return "Noto Sans CJK SC";
    case FontLanguage::TraditionalChinese: return "Noto Sans CJK TC";
    default: return "Noto Sans CJK JP";
  }
}
// English is drawn with the Japanese face (its Latin letters are the same design).
int FaceKey(FontLanguage language) { return language == FontLanguage::English ? 0 : static_cast<int>(language); }
}  // namespace

FontLanguage FontLanguageFromName(std::string_view name) {
  std::string n(name);
  for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n.rfind("en", 0) == 0 || n == "english") return FontLanguage::English;
  // Tested before the general zh prefix below, or zh-TW would come out as Simplified.
  if (n == "zh-hant" || n == "zh-tw" || n == "zh-hk" || n.find("traditional") != std::string::npos)
    return FontLanguage::TraditionalChinese;
  if (n.rfind("zh", 0) == 0 || n.find("chinese") != std::string::npos) return FontLanguage::SimplifiedChinese;
  return FontLanguage::Japanese;
}

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  // A null library makes Open return nullptr at once, so each face then counts as missing instead
  // of crashing later.
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FontLibrary::~FontLibrary() {
  // The order matters: FT_Done_FreeType also destroys the faces still open, so closing a face
  // after it would touch freed memory.
  atlases_.clear();
  for (auto& [key, info] : faces_)
    if (info.face) FT_Done_Face(info.face);
  if (library_) FT_Done_FreeType(library_);
#ifndef __EMSCRIPTEN__
  FcFini();  // fontconfig's own cache, made by the first match
#endif
}

#ifdef __EMSCRIPTEN__
// The browser has no fontconfig: the page ships each face, cut down to the game's characters,
// as fonts/<family without spaces>-Regular.otf (and -Bold.otf) beside the assets.
FT_Face FontLibrary::Open(const std::string& family, bool bold, bool open, bool* found) {
  if (found) *found = false;
  if (!library_) return nullptr;
  // "Noto Sans CJK JP" in bold becomes /share/orin/fonts/NotoSansCJKJP-Bold.otf.
  std::string file = kWebFontFolder;
  for (char c : family)
    if (c != ' ') file += c;
  file += bold ? "-Bold.otf" : "-Regular.otf";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  if (found) *found = true;
  FT_Face face = nullptr;
  if (open && FT_New_Face(library_, file.c_str(), 0, &face) != 0) face = nullptr;
  return face;
}
#else
// The two results differ: found says that a suitable font file was matched, while the return value
// is the opened face. A matched file that FreeType cannot load gives found true and nullptr.
FT_Face FontLibrary::Open(const std::string& family, bool bold, bool open, bool* found) {
  if (found) *found = false;
  if (!library_) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions must run before FcFontMatch, which expects a pattern completed by the
  // configuration's rules and the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;
  // fontconfig always answers with something; only the family we asked for will do.
  bool familyMatches = false;
  FcChar8* name = nullptr;
  // A font may list several family names, for instance one per language, so each is compared.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (family == reinterpret_cast<const char*>(name)) familyMatches = true;
  int weight = 0;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcChar8* file = nullptr;
  int index = 0;
  FT_Face face = nullptr;
  // A bold request refuses a lighter match, which lets Info fall back to synthetic bold; a regular
  // request takes the match at whatever weight it has.
  if (familyMatches && (!bold || weight >= FC_WEIGHT_BOLD) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // One collection file can hold several faces; the index picks the matched one, and 0 stands
    // for a file that states none.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (found) *found = true;
    if (open && FT_New_Face(library_, reinterpret_cast<const char*>(file), index, &face) != 0) face = nullptr;
  }
  // The name and file strings belong to the match, so it is released only after FreeType has
  // opened the file.
  FcPatternDestroy(match);
  return face;
}
#endif

FontLibrary::FaceInfo& FontLibrary::Info(FontLanguage language, bool bold) {
  auto key = std::make_pair(FaceKey(language), bold);
  FaceInfo& info = faces_[key];
  if (!info.tried) {
    // Set before opening, so a missing font is searched for once and not at each measurement.
    info.tried = true;
    info.face = Open(FamilyOf(language), bold);
    if (!info.face && bold) {
      // No bold face: embolden the regular one when drawing.
      info.face = Open(FamilyOf(language), false);
      // The bold entry holds its own handle to the regular face, not the regular entry's, so the
      // destructor closes each handle once.
      info.syntheticBold = info.face != nullptr;
    }
  }
  return info;
}

FT_Face FontLibrary::Face(FontLanguage language, bool bold) { return Info(language, bold).face; }

void FontLibrary::CheckFonts() {
  std::lock_guard lock(mutex_);
  std::string missing;
  // Only asked of fontconfig: each language's face is opened when its text is first laid out.
  for (auto lang : {FontLanguage::Japanese, FontLanguage::SimplifiedChinese, FontLanguage::TraditionalChinese}) {
    bool found = false;
    auto key = std::make_pair(FaceKey(lang), false);
    // A face already tried answers from its entry; otherwise the query leaves no entry behind.
    // English needs no turn, as it shares the Japanese key.
    if (auto it = faces_.find(key); it != faces_.end() && it->second.tried) found = it->second.face != nullptr;
    else Open(FamilyOf(lang), false, false, &found);
    if (!found) missing += std::string(missing.empty() ? "" : ", ") + FamilyOf(lang);
  }
  if (!missing.empty()) {
    std::string message = "font missing: " + missing + " (install the Debian package fonts-noto-cjk)";
    Log::Error(message);
    throw std::runtime_error(message);
  }
}

bool FontLibrary::available() {
  std::lock_guard lock(mutex_);
  return Info(FontLanguage::Japanese, false).face != nullptr;
}

bool FontLibrary::FindGlyph(FT_Face face, char32_t cp, unsigned& index) {
  if (!face) return false;
  index = FT_Get_Char_Index(face, cp);
  return index != 0 || cp == Utf::Replacement;
}

float FontLibrary::Advance(char32_t cp, float size, FontStyle style, FontLanguage language) {
  if (cp == U'\n' || cp == U'\r') return 0;
  std::lock_guard lock(mutex_);
  FaceInfo& info = Info(language, IsBold(style));
  if (!info.face) return 0;
  auto it = info.advances.find(cp);
  // Units are cached per face without the size, so one entry serves each size. A character without
  // a glyph is stored as 0 and not looked up again.
  if (it == info.advances.end()) {
    int units = 0;
    unsigned glyph = 0;
    FT_Fixed advance = 0;
    // FT_LOAD_NO_SCALE yields font units and needs no size set on the face.
    if (FindGlyph(info.face, cp, glyph) && FT_Get_Advance(info.face, glyph, FT_LOAD_NO_SCALE, &advance) == 0)
      units = static_cast<int>(advance);
    it = info.advances.emplace(cp, units).first;
  }
  if (it->second == 0) return 0;
  // With 1000 units per em, an advance of 500 at size 25 is 12.5 and rounds to 13.
  return std::round(static_cast<float>(it->second) * size / static_cast<float>(info.face->units_per_EM));
}

float FontLibrary::Advance(std::u16string_view text, std::size_t index, float size, FontStyle style,
                           FontLanguage language) {
  if (index >= text.size()) return 0;
  // The low half of a pair: the pair's advance was given for its high half.
  if (index > 0 && Utf::IsLowSurrogate(text[index]) && Utf::IsHighSurrogate(text[index - 1])) return 0;
  std::size_t next = index;
  // Next moves the index it is given, so it gets a copy. The lock is left to the overload called
  // here.
  return Advance(Utf::Next(text, next), size, style, language);
}

float FontLibrary::Advance(char16_t unit, float size, FontStyle style, FontLanguage language) {
  // A single unit cannot see its neighbour, so either surrogate half gives 0 here, unlike in the
  // text overload.
  if (unit >= 0xD800 && unit <= 0xDFFF) return 0;
  return Advance(static_cast<char32_t>(unit), size, style, language);
}

float FontLibrary::Ascender(float size, FontLanguage language) {
  std::lock_guard lock(mutex_);
  FT_Face f = Face(language, false);
  return f ? static_cast<float>(f->ascender) * size / static_cast<float>(f->units_per_EM) : size * 0.88f;
}

float FontLibrary::Descender(float size, FontLanguage language) {
  std::lock_guard lock(mutex_);
  FT_Face f = Face(language, false);
  // FreeType's descender is normally negative below the baseline, hence the sign change: -120 of
  // 1000 units at size 50 gives 6.
  return f ? static_cast<float>(-f->descender) * size / static_cast<float>(f->units_per_EM) : size * 0.12f;
}

float FontLibrary::LineHeight(float size, FontLanguage language) {
  std::lock_guard lock(mutex_);
  FT_Face f = Face(language, false);
  return f ? static_cast<float>(f->height) * size / static_cast<float>(f->units_per_EM) : size * 1.2f;
}

GlyphAtlas& FontLibrary::Atlas(FontLanguage language, bool distanceField) {
  std::lock_guard lock(mutex_);
  auto key = std::make_pair(FaceKey(language), distanceField);
  auto& slot = atlases_[key];
  // Built while the mutex is held, so the GlyphAtlas constructor must not call back into a locking
  // method. The unique_ptr keeps the returned reference valid as the map grows.
  if (!slot) slot = std::make_unique<GlyphAtlas>(language, distanceField);
  return *slot;
}

void FontLibrary::RequestCharacters(std::string_view utf8, int pixelSize, FontStyle style, FontLanguage language) {
  // Atlas releases the mutex on return, so the glyph requests below run without it. The default
  // argument selects the atlas without distance fields.
  GlyphAtlas& atlas = Atlas(language);
  for (std::size_t i = 0; i < utf8.size();) atlas.Get(Utf::Next(utf8, i), pixelSize, style);
}

void FontLibrary::RequestCharacters(std::u16string_view utf16, int pixelSize, FontStyle style, FontLanguage language) {
  RequestCharacters(Utf::ToUtf8(utf16), pixelSize, style, language);
}

}  // namespace Engine
