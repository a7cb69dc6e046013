/*
 * Finds rich-text tags at a given index and replaces them across a whole text. MatchLength tries
 * the two openings that carry a value, then the fixed tags, and returns a length or 0; Replace
 * walks the text on that answer, jumping a whole tag or copying one character. Matching is exact
 * and case-sensitive, so anything else passes through unchanged.
 */
#include "orin/text/RichTextTagPattern.h"

namespace Orin::HyphenationJpns {

namespace {

// The tag's length when text[index..] is `prefix`, then anything but a line feed, then ">".
std::size_t MatchValueTag(std::u16string_view text, std::size_t index, std::u16string_view prefix) {
  if (text.substr(index, prefix.size()) != prefix) {
    return 0;
  }
  for (std::size_t j = index + prefix.size(); j < text.size(); ++j) {
    if (text[j] == u'\n') {
      return 0;
    }
    if (text[j] == u'>') {
      // For "<size=20>" at index 0 the ">" is found at j = 8, so the length is 9, both brackets
      // included.
      return j - index + 1;
    }
  }
  return 0;
}

std::size_t MatchExact(std::u16string_view text, std::size_t index, std::u16string_view tag) {
  return text.substr(index, tag.size()) == tag ? tag.size() : 0;
}

}  // namespace

std::size_t RichTextTagPattern::MatchLength(std::u16string_view text, std::size_t index) const {
  if (index >= text.size() || text[index] != u'<') {
    return 0;
  }
  for (std::u16string_view prefix : {std::u16string_view(u"<color="), std::u16string_view(u"<size=")}) {
    if (const std::size_t n = MatchValueTag(text, index, prefix)) {
      return n;
    }
  }
  for (std::u16string_view tag : {u"</color>", u"</size>", u"<b>", u"</b>", u"<i>", u"</i>"}) {
    if (const std::size_t n = MatchExact(text, index, tag)) {
      return n;
    }
  }
  return 0;
}

std::u16string RichTextTagPattern::Replace(std::u16string_view text, std::u16string_view replacement) const {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = MatchLength(text, i);
    if (n > 0) {
      out.append(replacement);
      // Steps past the whole tag, so neither its inside nor the replacement is scanned again.
      i += n;
    } else {
      out.push_back(text[i]);
      ++i;
    }
  }
  return out;
}

}  // namespace Orin::HyphenationJpns
