#pragma once
// A text as the labels show it: the body for the body label, and the rubies with their joined
// reading text for the ruby label laid over it.
#include <string>
#include <string_view>
#include <vector>

#include "orin/common/OrinContainer.h"
#include "orin/text/Ruby.h"

namespace Orin {

class StringWithRuby {
 public:
  StringWithRuby() = default;
  StringWithRuby(std::u16string body, SharedArray<Ruby> rubies, std::u16string joinedRubyText);

  // Resolves the ruby markup {base:reading}; everything else is body text. Throws
  // std::invalid_argument, naming the position, for a "{" without a later "}" and for a group
  // without ":".
  static StringWithRuby Parse(std::u16string_view originalText);

  // For typing a text and its ruby together: entry k is how many reading glyphs are shown once
  // the first k body glyphs are (body characters drawing a glyph are flagged in
  // bodyCharacterHasQuad, one flag per body character). A reading shows in proportion to how
  // much of its base is shown, and wholly with the base's last glyph.
  std::vector<int> GetBodyQuadCountRubyQuadCountMap(const std::vector<bool>& bodyCharacterHasQuad) const;

  // The rubies in body order.
  const SharedArray<Ruby>& rubies() const { return rubies_; }
  // Every reading, concatenated in ruby order.
  const std::u16string& joinedRubyText() const { return joinedRubyText_; }
  // The text as shown, without ruby markup.
  const std::u16string& body() const { return body_; }

  friend bool operator==(const StringWithRuby&, const StringWithRuby&) = default;

 private:
  SharedArray<Ruby> rubies_;
  std::u16string joinedRubyText_;
  std::u16string body_;
};

}  // namespace Orin
