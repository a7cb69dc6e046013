/*
 * Splits ruby markup into a body and one joined reading, with each Ruby holding offsets into both
 * strings. The quad map later follows those offsets to work out how much reading belongs to a
 * partly shown body. The offsets are 32-bit, so text sizes are checked before anything is cast to
 * them.
 */
#include "orin/text/StringWithRuby.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>


namespace Orin {

StringWithRuby::StringWithRuby(std::u16string body, SharedArray<Ruby> rubies, std::u16string joinedRubyText)
    : rubies_(std::move(rubies)), joinedRubyText_(std::move(joinedRubyText)), body_(std::move(body)) {
  // Tests the members, because the parameters have already been moved from.
  if (body_.size() > INT32_MAX || joinedRubyText_.size() > INT32_MAX) {
    throw std::length_error("StringWithRuby: text longer than 2^31 code units");
  }
}

StringWithRuby StringWithRuby::Parse(std::u16string_view text) {
  // Body and reading only take pieces of this text, so one check here covers the casts in the
  // loop.
  if (text.size() > INT32_MAX) {
    throw std::length_error("StringWithRuby: text longer than 2^31 code units");
  }
  std::u16string body;
  std::u16string reading;
  std::vector<Ruby> rubies;
  size_t pos = 0;
  for (;;) {
    const size_t open = text.find(u'{', pos);
    if (open == std::u16string_view::npos) {
      break;
    }
    // The search starts at the "{", so a stray "}" before it stays body text.
    const size_t close = text.find(u'}', open);
    if (close == std::u16string_view::npos) {
      throw std::invalid_argument("ruby markup: \"{\" at position " + std::to_string(open) +
                                  " has no closing \"}\"");
    }
    const std::u16string_view inner = text.substr(open + 1, close - open - 1);
    const size_t colon = inner.find(u':');
    if (colon == std::u16string_view::npos) {
      throw std::invalid_argument("ruby markup: group at position " + std::to_string(open) +
                                  " has no \":\" between base and reading");
    }
    const std::u16string_view base = inner.substr(0, colon);
    std::u16string_view rubyText = inner.substr(colon + 1);
    // A second ":" ends the reading; what follows it is dropped.
    rubyText = rubyText.substr(0, rubyText.find(u':'));

    body.append(text.substr(pos, open - pos));
    // Must run before the appends below, since the current sizes are the offsets where base and
    // reading will start. For "a{bc:xyz}d" the ruby gets reading start 0, length 3 and body range
    // start 1, length 2; the body ends as "abcd".
    rubies.emplace_back(static_cast<std::int32_t>(reading.size()), static_cast<std::int32_t>(rubyText.size()),
                        RangeInt(static_cast<std::int32_t>(body.size()), static_cast<std::int32_t>(base.size())));
    body.append(base);
    reading.append(rubyText);
    pos = close + 1;
  }
  if (rubies.empty()) {
    return StringWithRuby(std::u16string(text), {}, {});
  }
  body.append(text.substr(pos));
  return StringWithRuby(std::move(body), SharedArray<Ruby>(rubies), std::move(reading));
}

// Adds one entry per flagged character after the leading 0. A glyph outside every ruby repeats the
// previous value, so readings already shown stay shown.
std::vector<int> StringWithRuby::GetBodyQuadCountRubyQuadCountMap(const std::vector<bool>& bodyCharacterHasQuad) const {
  const int n = static_cast<int>(bodyCharacterHasQuad.size());
  auto quadsIn = [&](int from, int to) {  // flagged characters in [from, to)
    int count = 0;
    for (int k = std::max(0, from); k < std::min(n, to); ++k) count += bodyCharacterHasQuad[static_cast<size_t>(k)] ? 1 : 0;
    return count;
  };
  std::vector<int> map;
  map.reserve(static_cast<size_t>(n) + 1);
  map.push_back(0);
  int value = 0;
  for (int i = 0; i < n; ++i) {
    if (!bodyCharacterHasQuad[static_cast<size_t>(i)]) continue;
    for (const Ruby& r : rubies_) {
      const RangeInt base = r.bodyStringRange;
      if (i < base.start || i >= base.End()) continue;
      // At least 1, because character i is itself flagged and inside the base, so the division
      // below never meets zero.
      const int f = quadsIn(base.start, base.End());
      const int g = quadsIn(base.start, i + 1);
      // Multiplies before dividing to keep the proportion in integers: a reading of 3 at position
      // 0 over two glyphs gives 3 * 1 / 2 = 1, then 3 * 2 / 2 = 3.
      value = r.textPosition + r.textLength * g / f;
      break;
    }
    map.push_back(value);
  }
  return map;
}

}  // namespace Orin
