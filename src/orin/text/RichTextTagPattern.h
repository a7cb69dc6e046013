#pragma once
// The label's rich-text tags, matched as the label itself recognises them, so that text is
// measured without them: "<color=...>", "</color>", "<size=...>", "</size>", "<b>", "</b>",
// "<i>", "</i>". The value of a colour or size tag runs to the nearest ">" on the same line.
#include <cstddef>
#include <string>
#include <string_view>

namespace Orin::HyphenationJpns {

class RichTextTagPattern {
 public:
  constexpr RichTextTagPattern() = default;

  // The length of the tag that starts at text[index], or 0 when none does.
  std::size_t MatchLength(std::u16string_view text, std::size_t index) const;
  // Every tag, scanning left to right, replaced by `replacement`.
  std::u16string Replace(std::u16string_view text, std::u16string_view replacement = {}) const;
};

}  // namespace Orin::HyphenationJpns
