/*
 * Splits text into words at permitted break points, measures them through the font and turns the
 * widths into line feed positions. WordList produces the words lazily, and GetNewLinePositions
 * walks them in order while adding up the width of the current line. GetFormattedText then copies
 * the message with a line feed inserted at each position. All measuring goes through
 * GetCharacterWidth and its cache, so measuring changes the Ruler while splitting only reads it.
 */
#include "orin/text/Ruler.h"

#include <algorithm>
#include <stdexcept>

namespace Orin::HyphenationJpns {

namespace {
// The two halves of a character outside the Basic Multilingual Plane: never a place to break.
bool IsPair(char16_t left, char16_t right) {
  return left >= 0xD800 && left <= 0xDBFF && right >= 0xDC00 && right <= 0xDFFF;
}
}  // namespace

// Rebuilds both lookup forms from scratch, so nothing of an earlier set remains. The non-ASCII
// part must end up sorted, since Contains uses a binary search.
void Ruler::CharacterSet::Assign(std::u16string_view value) {
  text.assign(value);
  ascii.reset();
  others.clear();
  for (const char16_t c : value) {
    if (c < 128) {
      ascii.set(c);
    } else {
      others.push_back(c);
    }
  }
  std::sort(others.begin(), others.end());
  others.erase(std::unique(others.begin(), others.end()), others.end());
}

bool Ruler::CharacterSet::Contains(char16_t c) const {
  if (c < 128) {
    return ascii.test(c);
  }
  return std::binary_search(others.begin(), others.end(), c);
}

Ruler::Ruler() {
  canNotBeginLine_.Assign(DefaultHyphenation::CharactersThatCanNotBeginLine);
  canNotEndLine_.Assign(DefaultHyphenation::CharactersThatCanNotEndLine);
  unbreakableSequence_.Assign(DefaultHyphenation::UnbreakabkeSequenceCharacters);
}

// ---- words ----

Ruler::WordList::WordList(const Ruler& ruler, std::u16string_view text, std::span<const RangeInt> unsplittableRanges)
    : ruler_(ruler), text_(text) {
  // By where they start, so that the words are cut in one pass over the text and the ranges
  // together. A range that is empty (or, from a broken caller, negative) holds nothing together.
  for (const RangeInt& range : unsplittableRanges)
    if (range.length > 0 && range.start >= 0) ranges_.push_back(range);
  // Stable: of two ranges starting at one place, the first given holds.
  std::stable_sort(ranges_.begin(), ranges_.end(), [](const RangeInt& a, const RangeInt& b) { return a.start < b.start; });
}

bool Ruler::WordList::MoveNext() {
  // The word handed out last time has been consumed by now.
  if (handedOut_) {
    // Clearing waits until this call so that Current() keeps returning the word in between.
    word_.clear();
    handedOut_ = false;
  }
  const std::size_t n = text_.size();
  while (i_ < n) {
    const std::size_t index = i_;
    std::size_t last = index;
    while (nextRange_ < ranges_.size() && static_cast<std::size_t>(ranges_[nextRange_].start) < index) ++nextRange_;
    if (nextRange_ < ranges_.size() && static_cast<std::size_t>(ranges_[nextRange_].start) == index) {
      const RangeInt& range = ranges_[nextRange_];
      // Added in 64 bits because start + length may exceed int, then cut back to the text: with n
      // = 5, a range of start 3 and length 10 ends at index 4.
      const auto rangeLast = static_cast<std::size_t>(static_cast<std::int64_t>(range.start) + range.length - 1);
      last = std::min(rangeLast, n - 1);
    }
    const char16_t left = text_[last];
    // Stepping past the whole range means no break is tested inside it. Its outer edges still
    // follow the character rules, so a range can share a word with its neighbours.
    i_ = last + 1;
    if (last == index) {
      const char16_t c = text_[index];
      // A line feed met with an empty buffer is a word by itself, whatever follows it. After a
      // character that cannot end a line the buffer is not empty, so with the default sets "(" and
      // a line feed come out as one word.
      if (c == u'\n' && word_.empty()) {
        word_.push_back(c);
        handedOut_ = true;
        return true;
      }
      word_.push_back(c);
    } else {
      word_.append(text_.substr(index, last - index + 1));
    }
    if (last + 1 < n) {
      const char16_t right = text_[last + 1];
      // All four tests must allow the break, otherwise the word keeps growing. With the default
      // sets "ab" fails the sequence test, and "!" fails the begin-line test.
      if (!IsPair(left, right) && ruler_.CanBreakSequence(left, right) && ruler_.CanEndLine(left) &&
          ruler_.CanBeginLine(right)) {
        handedOut_ = true;
        return true;
      }
    }
  }
  if (!word_.empty()) {
    handedOut_ = true;
    return true;
  }
  return false;
}

// ---- widths ----

float Ruler::GetCharacterWidth(IFontAdvance& font, int fontSize, FontStyle fontStyle, char16_t c) {
  // The cache is keyed by character alone, so its widths hold for just one font, size and style; a
  // change in one of them has to empty it.
  if (font.FontId() != cachedFont || fontSize != cachedFontSize || fontStyle != cachedFontStyle) {
    cachedFont = font.FontId();
    cachedFontSize = fontSize;
    cachedFontStyle = fontStyle;
    characterWidthCache.clear();
  } else if (const auto it = characterWidthCache.find(c); it != characterWidthCache.end()) {
    return it->second;
  }
  const float width = static_cast<float>(font.GetAdvance(c, fontSize, fontStyle));
  characterWidthCache.emplace(c, width);
  return width;
}

float Ruler::GetTextWidth(std::u16string_view message, IFontAdvance& font, int fontSize, FontStyle fontStyle,
                          bool richText, bool updateTexture) {
  std::u16string stripped;
  if (richText) {
    // message becomes a view into stripped, which must therefore outlive the measuring loop.
    stripped = RITCH_TEXT_REPLACE.Replace(message);
    message = stripped;
  }
  if (updateTexture) {
    font.RequestCharacters(message, fontSize, fontStyle);
  }
  float widest = 0;
  float line = 0;
  for (const char16_t c : message) {
    if (c == u'\n') {
      widest = std::max(widest, line);
      line = 0;
    } else {
      line += GetCharacterWidth(font, fontSize, fontStyle, c);
    }
  }
  return std::max(widest, line);
}

float Ruler::GetLastLineWidth(IFontAdvance& font, int fontSize, FontStyle fontStyle, std::u16string_view message,
                              bool supportRichText) {
  std::u16string stripped;
  if (supportRichText) {
    stripped = RITCH_TEXT_REPLACE.Replace(message);
    message = stripped;
  }
  float width = 0;
  for (const char16_t c : message) {
    width = c == u'\n' ? 0 : width + GetCharacterWidth(font, fontSize, fontStyle, c);
  }
  return width;
}

float Ruler::GetLastLineWidth(IFontAdvance& font, int fontSize, FontStyle fontStyle, const std::u16string& builder) {
  return GetLastLineWidth(font, fontSize, fontStyle, std::u16string_view(builder), false);
}

// ---- breaks ----

std::vector<int> Ruler::GetNewLinePositions(float rectWidth, IFontAdvance& font, int fontSize, FontStyle fontStyle,
                                            std::u16string_view message, bool supportRichText,
                                            std::span<const RangeInt> disallowRanges) {
  std::vector<int> positions;
  if (message.empty()) {
    return positions;
  }
  font.RequestCharacters(message, fontSize, fontStyle);
  // pos is the index in message where the current word starts. Each branch has to add the word's
  // full length, tags and line feeds included, or later positions would shift.
  int pos = 0;
  float width = 0;
  WordList words(*this, message, disallowRanges);
  while (words.MoveNext()) {
    const std::u16string& word = words.Current();
    const int length = static_cast<int>(word.size());
    if (word.back() == u'\n') {
      pos += length;
      width = 0;
    } else if (length == 1) {
      const float w = GetCharacterWidth(font, fontSize, fontStyle, word[0]);
      // A line still at width 0 takes the character however wide it is, which avoids an empty
      // line. With rectWidth 30 and characters 10 wide, the fourth gives 30 + 10 > 30, so position
      // 3 is recorded.
      if (width != 0 && width + w > rectWidth) {
        positions.push_back(pos);
        width = 0;
      }
      pos += 1;
      width += w;
    } else if (supportRichText) {
      const float w = GetLastLineWidth(font, fontSize, fontStyle, std::u16string_view(word), true);
      if (word[0] == u'\n') {
        width = 0;
      } else if (width != 0 && width + w > rectWidth) {
        positions.push_back(pos);
        width = 0;
      }
      // A word wider than a whole line stays unsplit here: cutting it could cut a tag.
      pos += length;
      width += w;
    } else {
      const float w = GetLastLineWidth(font, fontSize, fontStyle, word);
      if (width + w <= rectWidth) {
        width = (word[0] == u'\n' ? 0 : width) + w;
        pos += length;
      } else if (w > rectWidth) {
        // Wider than any line: the only way to keep within the label is to cut it anywhere.
        for (int k = 0; k < length; ++k) {
          const char16_t c = word[static_cast<std::size_t>(k)];
          if (c == u'\n') {
            width = 0;
            continue;
          }
          const float cw = GetCharacterWidth(font, fontSize, fontStyle, c);
          // Cutting first uses the space left on the current line. With rectWidth 30, width 20 and
          // five characters 10 wide, breaks fall at pos + 1 and pos + 4, leaving width 10 for the
          // next word. The second half of a surrogate pair stays with the first even if it
          // overruns the line.
          if (width > 0 && width + cw > rectWidth && !(k > 0 && IsPair(word[static_cast<std::size_t>(k) - 1], c))) {
            positions.push_back(pos + k);
            width = 0;
          }
          width += cw;
        }
        pos += length;
      } else {
        if (word[0] == u'\n') {
          width = 0;
        } else if (width != 0) {
          // The word fits on a line of its own but not in the rest of this one, so it moves down
          // whole.
          positions.push_back(pos);
          width = 0;
        }
        pos += length;
        width += w;
      }
    }
  }
  return positions;
}

std::u16string Ruler::GetFormattedText(float rectWidth, IFontAdvance& font, int fontSize, FontStyle fontStyle,
                                       std::u16string_view message, bool supportRichText) {
  const std::vector<int> positions = GetNewLinePositions(rectWidth, font, fontSize, fontStyle, message, supportRichText);
  if (positions.empty()) {
    return std::u16string(message);
  }
  std::u16string out;
  out.reserve(message.size() + positions.size());
  std::size_t from = 0;
  for (const int p : positions) {
    // Positions count characters of message, not of out, so the line feeds already added shift
    // nothing. Ascending order keeps the unsigned p - from from wrapping.
    out.append(message.substr(from, static_cast<std::size_t>(p) - from));
    out.push_back(u'\n');
    from = static_cast<std::size_t>(p);
  }
  out.append(message.substr(from));
  return out;
}

std::u16string Ruler::GetFormattedText(const LabelMetrics& label, std::u16string_view message) {
  if (label.font == nullptr) {
    throw std::invalid_argument("Ruler.GetFormattedText: the label has no font");
  }
  return GetFormattedText(label.rectWidth, *label.font, label.fontSize, label.fontStyle, message,
                          label.supportRichText);
}

}  // namespace Orin::HyphenationJpns
