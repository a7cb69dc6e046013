#include "orin/text/RichTextBuilder.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "orin/text/LabelMetrics.h"
#include "orin/text/Ruler.h"

namespace Orin {

namespace {

int Length(const std::u16string& s) { return static_cast<int>(s.size()); }

// Takes 64-bit values so that a tag span too wide for an int can still be printed in an error.
std::string RangeText(std::int64_t start, std::int64_t length) {
  return "(" + std::to_string(start) + ", " + std::to_string(length) + ")";
}

// A ruby's reading. Parsing and every operation here keep rubies inside their reading text; a
// hand-made value that does not is refused instead of being read past.
std::u16string_view ReadingOf(const std::u16string& joined, const Ruby& ruby, const char* operation) {
  // The sum is widened to 64 bits, since a large position plus a large length could overflow an
  // int and slip past the comparison.
  if (ruby.textPosition < 0 || ruby.textLength < 0 ||
      static_cast<std::int64_t>(ruby.textPosition) + ruby.textLength > static_cast<std::int64_t>(joined.size())) {
    throw std::out_of_range(std::string(operation) + ": ruby reading " + RangeText(ruby.textPosition, ruby.textLength) +
                            " outside the reading text of length " + std::to_string(joined.size()));
  }
  return std::u16string_view(joined).substr(static_cast<size_t>(ruby.textPosition),
                                            static_cast<size_t>(ruby.textLength));
}

// Gives rubies, which still hold their old reading positions in `joined`, fresh positions in
// base order and returns their readings laid out in that order. Rubies that come from this
// file's operations are already in order with their readings back to back, so the reading
// text is taken whole; anything else is sorted and laid out anew.
std::u16string LayOutReadings(ArrayBuilder<Ruby>& rubies, const std::u16string& joined, const char* operation) {
  Ruby* first = rubies.Array().get();
  Ruby* last = first + rubies.Length();
  bool inOrder = true;
  std::int64_t next = 0;
  // Each reading must start where the one before it ended, and the bases must not step backwards.
  // Readings of lengths 2 and 3 pass only at positions 0 and 2.
  for (Ruby* r = first; r != last && inOrder; ++r) {
    inOrder = r->textPosition == next && r->textLength >= 0 &&
              (r == first || (r - 1)->bodyStringRange.start <= r->bodyStringRange.start);
    next += r->textLength;
  }
  // If the lengths add up to less than the joined text, some of it belongs to no ruby; the slow
  // path below then leaves that part out.
  if (inOrder && next == static_cast<std::int64_t>(joined.size())) {
    return joined;
  }
  // The sort is stable so that rubies starting at the same place keep their relative order.
  std::stable_sort(first, last, [](const Ruby& a, const Ruby& b) {
    return a.bodyStringRange.start < b.bodyStringRange.start;
  });
  std::u16string reading;
  reading.reserve(joined.size());
  for (Ruby* r = first; r != last; ++r) {
    // The old position has to be read before the next line overwrites it with the new one.
    const std::u16string_view piece = ReadingOf(joined, *r, operation);
    r->textPosition = Length(reading);
    reading.append(piece);
  }
  return reading;
}

// Where the range o of the old body lies once r has been cut out of it.
RangeInt TrimRange(RangeInt o, RangeInt r) {
  // The cases are tested in order and each relies on the earlier ones having failed. With r = (3,
  // 3), which covers 3 to 5: (0, 3) stays as it is, (1, 4) loses its tail and becomes (1, 2), and
  // (2, 6) surrounds the cut and becomes (2, 3).
  if (o.End() <= r.start) {
    return o;
  }
  if (o.start < r.start && o.End() <= r.End()) {
    return {o.start, r.start - o.start};
  }
  if (r.start >= o.start && r.End() <= o.End()) {
    return {o.start, o.length - r.length};
  }
  // A range swallowed by the cut becomes empty at the place of the cut: with r = (3, 3), (4, 1)
  // gives (3, 0). Callers use the zero length to drop rubies and closed tags.
  if (o.start >= r.start && o.End() <= r.End()) {
    return {r.start, 0};
  }
  // The head is cut off and the rest moves up to the cut: with r = (3, 3), (5, 4) becomes (3, 3).
  if (o.start >= r.start && r.End() >= o.start && o.End() > r.End()) {
    return {r.start, o.End() - r.End()};
  }
  // Only ranges that start beyond the end of the cut get here, so they just move left: (8, 2)
  // becomes (5, 2).
  return {o.start - r.length, o.length};
}

// One tag as it stands in the body: start and length include the angle brackets and count in the
// body before any tag is cut. The name has neither the slash nor the value after '=', so an
// opening and a closing tag can be matched by it.
struct FoundTag {
  int start;
  int length;
  std::u16string name;
  bool closing;
};

bool IsSpace(char16_t c) {
  switch (c) {
    case u' ': case u'\t': case u'\n': case u'\v': case u'\f': case u'\r':
    case u'\u0085': case u'\u00A0': case u'\u1680': case u'\u2028': case u'\u2029':
    case u'\u202F': case u'\u205F': case u'\u3000':
      return true;
    default:
      return c >= u'\u2000' && c <= u'\u200A';
  }
}

template <class Pred>
std::u16string_view Trim(std::u16string_view s, Pred drop) {
  while (!s.empty() && drop(s.front())) {
    s.remove_prefix(1);
  }
  while (!s.empty() && drop(s.back())) {
    s.remove_suffix(1);
  }
  return s;
}

// Takes whatever stands between a '<' and the next '>' as a tag, whatever its name. A second '<'
// before that '>' is simply part of the tag.
std::vector<FoundTag> FindTags(const std::u16string& body) {
  std::vector<FoundTag> found;
  size_t open = body.find(u'<');
  while (open != std::u16string::npos) {
    const size_t close = body.find(u'>', open);
    // A '<' with no '>' after it is ordinary text and stays in the body, and no later tag can
    // exist either.
    if (close == std::u16string::npos) {
      break;
    }
    const std::u16string_view text = std::u16string_view(body).substr(open, close - open + 1);
    // Cuts at '=' and drops the leading '<', so a tag reading color=red gives color. Without '='
    // the find returns npos and the whole text is kept, which leaves the '>' for Trim to remove.
    std::u16string_view name = text.substr(0, text.find(u'=')).substr(1);
    name = Trim(name, [](char16_t c) { return c == u' ' || c == u'>'; });
    const bool closing = !name.empty() && name.front() == u'/';
    if (closing) {
      name = Trim(name.substr(1), IsSpace);
    }
    // Reached by empty brackets, by a lone slash and by a tag that begins with '='.
    if (name.empty()) {
      throw std::invalid_argument("rich-text tag at body position " + std::to_string(open) + " has no name");
    }
    found.push_back({static_cast<int>(open), static_cast<int>(text.size()), std::u16string(name), closing});
    open = body.find(u'<', close + 1);
  }
  return found;
}

}  // namespace

RichTextBuilder::RichTextBuilder(std::u16string body, SharedArray<Ruby> rubies, std::u16string joinedRubyText,
                                 SharedArray<Tag> tags)
    : rubies_(std::move(rubies)),
      joinedRubyText_(std::move(joinedRubyText)),
      body_(std::move(body)),
      tags_(std::move(tags)) {
  // Positions are 32-bit ints, so a longer text could not be addressed. The test reads the members
  // because the parameters have already been moved from.
  if (body_.size() > INT32_MAX || joinedRubyText_.size() > INT32_MAX) {
    throw std::length_error("RichTextBuilder: text longer than 2^31 code units");
  }
}

// Ruby markup is parsed first, so tags are looked for in a body whose rubies already have their
// positions.
RichTextBuilder RichTextBuilder::Parse(std::u16string_view originalText) {
  StringWithRuby parsed = StringWithRuby::Parse(originalText);
  return Parse(parsed.body(), parsed.rubies(), parsed.joinedRubyText());
}

RichTextBuilder RichTextBuilder::Parse(std::u16string body, SharedArray<Ruby> rubies, std::u16string joinedRubyText) {
  const std::vector<FoundTag> found = FindTags(body);
  if (found.empty()) {
    return RichTextBuilder(std::move(body), std::move(rubies), std::move(joinedRubyText));
  }

  // Closing tags pair with the latest open tag of their own name, with no nesting check.
  struct Open {
    std::u16string_view text;
    int position;
  };
  std::vector<std::vector<Open>> stacks;  // in the order their names were first seen
  std::unordered_map<std::u16string, size_t> stackOfName;
  std::vector<Tag> tags;
  int removed = 0;
  for (const FoundTag& f : found) {
    const int position = f.start - removed;
    removed += f.length;
    const std::u16string_view text = std::u16string_view(body).substr(static_cast<size_t>(f.start),
                                                                      static_cast<size_t>(f.length));
    auto [it, isNew] = stackOfName.try_emplace(f.name, stacks.size());
    if (isNew) {
      stacks.emplace_back();
    }
    std::vector<Open>& stack = stacks[it->second];
    if (!f.closing) {
      stack.push_back({text, position});
      continue;
    }
    if (stack.empty()) {
      throw std::invalid_argument("rich-text tag at body position " + std::to_string(f.start) +
                                  " closes a tag that is not open");
    }
    const Open opened = stack.back();
    stack.pop_back();
    tags.emplace_back(opened.position, std::u16string(opened.text), position, std::u16string(text));
  }
  for (const std::vector<Open>& stack : stacks) {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      // Filled field by field: GCC 12 warns that the empty optional "may be used
      // uninitialized" when it passes through the constructor.
      Tag& t = tags.emplace_back();
      t.leftIndex = t.rightIndex = it->position;
      t.left = std::u16string(it->text);
    }
  }

  // All the tag texts cut out in one pass, as cutting them out one by one would leave it: each
  // ruby keeps the characters of its base that were not cut (moved back by the cuts before
  // it), and a ruby left with none goes, as does one that had none.
  std::u16string kept;
  kept.reserve(body.size());
  // cutBefore[k]: the length of the tags before found[k].
  std::vector<int> cutBefore(found.size() + 1, 0);
  std::size_t from = 0;
  for (std::size_t k = 0; k < found.size(); ++k) {
    kept.append(body, from, static_cast<std::size_t>(found[k].start) - from);
    from = static_cast<std::size_t>(found[k].start + found[k].length);
    cutBefore[k + 1] = cutBefore[k] + found[k].length;
  }
  kept.append(body, from);
  // The cut characters before a body position (tags do not overlap and come in order).
  auto cutUpTo = [&](int position) {
    const auto after = std::upper_bound(found.begin(), found.end(), position,
                                        [](int p, const FoundTag& f) { return p < f.start; });
    const auto k = static_cast<std::size_t>(after - found.begin());
    if (k == 0) return 0;
    const FoundTag& f = found[k - 1];
    return cutBefore[k - 1] + std::min(f.length, position - f.start);
  };
  int keptRubies = 0;
  for (const Ruby& r : rubies) {
    const RangeInt b = r.bodyStringRange;
    keptRubies += b.length - (cutUpTo(b.End()) - cutUpTo(b.start)) >= 1 ? 1 : 0;
  }
  ArrayBuilder<Ruby> keptRuby(keptRubies);
  std::u16string reading;
  for (const Ruby& r : rubies) {
    const RangeInt b = r.bodyStringRange;
    const int before = cutUpTo(b.start);
    const int length = b.length - (cutUpTo(b.End()) - before);
    if (length >= 1) {
      keptRuby.Add(Ruby(Length(reading), r.textLength, RangeInt(b.start - before, length)));
      reading.append(ReadingOf(joinedRubyText, r, "RichTextBuilder.Parse"));
    }
  }
  RichTextBuilder result(std::move(kept), SharedArray<Ruby>::FromBuilder(keptRuby), std::move(reading));
  return result.InsertTags(tags);
}

RichTextBuilder RichTextBuilder::Combine(const RichTextBuilder& left, const RichTextBuilder& right) {
  if (static_cast<std::int64_t>(left.body_.size()) + right.body_.size() > INT32_MAX ||
      static_cast<std::int64_t>(left.joinedRubyText_.size()) + right.joinedRubyText_.size() > INT32_MAX) {
    throw std::length_error("RichTextBuilder.Combine: text longer than 2^31 code units");
  }
  // The right side moves by the left side's lengths, body and readings separately. After a left
  // body of 4 and readings of 2, a right ruby at body 1 with its reading at 0 ends up at 5 and 2.
  const int bodyShift = Length(left.body_);
  const int readingShift = Length(left.joinedRubyText_);

  ArrayBuilder<Ruby> rubies(left.rubies_.Length() + right.rubies_.Length());
  for (const Ruby& r : left.rubies_) {
    rubies.Add(r);
  }
  for (const Ruby& r : right.rubies_) {
    rubies.Add(Ruby(r.textPosition + readingShift, r.textLength,
                    RangeInt(r.bodyStringRange.start + bodyShift, r.bodyStringRange.length)));
  }
  ArrayBuilder<Tag> tags(left.tags_.Length() + right.tags_.Length());
  for (const Tag& t : left.tags_) {
    tags.Add(t);
  }
  for (const Tag& t : right.tags_) {
    tags.Add(Tag(t.leftIndex + bodyShift, t.left, t.rightIndex + bodyShift, t.right));
  }
  return RichTextBuilder(left.body_ + right.body_, SharedArray<Ruby>::FromBuilder(rubies),
                         left.joinedRubyText_ + right.joinedRubyText_, SharedArray<Tag>::FromBuilder(tags));
}

RichTextBuilder RichTextBuilder::Remove(int startIndex, int count) const {
  // Compared by subtraction, because startIndex + count could overflow while the length minus a
  // non-negative count cannot.
  if (startIndex < 0 || count < 0 || startIndex > Length(body_) - count) {
    throw std::out_of_range("RichTextBuilder.Remove: range " + RangeText(startIndex, count) +
                            " outside the body of length " + std::to_string(body_.size()));
  }
  const RangeInt removed(startIndex, count);
  std::u16string body = body_;
  body.erase(static_cast<size_t>(startIndex), static_cast<size_t>(count));

  int keptRubies = 0;
  for (const Ruby& r : rubies_) {
    keptRubies += TrimRange(r.bodyStringRange, removed).length >= 1 ? 1 : 0;
  }
  ArrayBuilder<Ruby> rubies(keptRubies);
  std::u16string reading;
  for (const Ruby& r : rubies_) {
    const RangeInt base = TrimRange(r.bodyStringRange, removed);
    // A ruby that loses part of its base keeps its whole reading; one with no base left is dropped
    // together with its reading. The counting loop above must use the same test, as the builder is
    // given its result.
    if (base.length >= 1) {
      rubies.Add(Ruby(Length(reading), r.textLength, base));
      reading.append(ReadingOf(joinedRubyText_, r, "RichTextBuilder.Remove"));
    }
  }

  auto trimmedSpan = [&](const Tag& t) {
    // Subtracted in 64 bits so that extreme indices are reported and not wrapped round.
    const std::int64_t spanLength = static_cast<std::int64_t>(t.rightIndex) - t.leftIndex;
    if (spanLength < INT32_MIN || spanLength > INT32_MAX) {
      throw std::out_of_range("RichTextBuilder.Remove: tag span " + RangeText(t.leftIndex, spanLength) + " too long");
    }
    return TrimRange(RangeInt(t.leftIndex, static_cast<std::int32_t>(spanLength)), removed);
  };
  int keptTags = 0;
  for (const Tag& t : tags_) {
    keptTags += (!t.right || trimmedSpan(t).length >= 1) ? 1 : 0;
  }
  ArrayBuilder<Tag> tags(keptTags);
  for (const Tag& t : tags_) {
    const RangeInt span = trimmedSpan(t);
    // A closed tag with nothing left between its ends goes, while an unclosed one stays as an
    // empty span at its adjusted position, since it still applies to what follows. Removing (2, 3)
    // turns a closed tag from 1 to 4 into one from 1 to 2.
    if (!t.right || span.length >= 1) {
      tags.Add(Tag(span.start, t.left, span.End(), t.right));
    }
  }
  return RichTextBuilder(std::move(body), SharedArray<Ruby>::FromBuilder(rubies), std::move(reading),
                         SharedArray<Tag>::FromBuilder(tags));
}

RichTextBuilder RichTextBuilder::Substring(int startIndex, int length) const {
  if (startIndex < 0 || length < 0 || startIndex > Length(body_) - length) {
    throw std::out_of_range("");  // callers cut ranges they computed; the message says nothing more
  }
  const int end = startIndex + length;

  // Stricter than Remove: a ruby only partly inside the cut is dropped, not clipped.
  auto rubyKept = [&](const Ruby& r) {
    return r.bodyStringRange.start >= startIndex && r.bodyStringRange.End() <= end;
  };
  int keptRubies = 0;
  for (const Ruby& r : rubies_) {
    keptRubies += rubyKept(r) ? 1 : 0;
  }
  ArrayBuilder<Ruby> rubies(keptRubies);
  std::u16string reading;
  for (const Ruby& r : rubies_) {
    if (rubyKept(r)) {
      rubies.Add(Ruby(Length(reading), r.textLength,
                      RangeInt(r.bodyStringRange.start - startIndex, r.bodyStringRange.length)));
      reading.append(ReadingOf(joinedRubyText_, r, "RichTextBuilder.Substring"));
    }
  }

  // A closed tag is kept when its span reaches into the cut. A tag never closed applies to
  // everything after it, so it is kept whenever it opens before the cut ends: typing out a text
  // that starts with an unclosed colour keeps that colour on every step.
  auto tagKept = [&](const Tag& t) {
    if (!t.right) {
      return t.leftIndex <= end;
    }
    return startIndex < t.rightIndex && t.leftIndex < end;
  };
  int keptTags = 0;
  for (const Tag& t : tags_) {
    keptTags += tagKept(t) ? 1 : 0;
  }
  ArrayBuilder<Tag> tags(keptTags);
  for (const Tag& t : tags_) {
    if (tagKept(t)) {
      // Clamping comes before the shift, so a tag that opened earlier now opens at 0. Cutting (2,
      // 3) turns a tag from 0 to 4 into one from 0 to 2.
      tags.Add(Tag(std::clamp(t.leftIndex, startIndex, end) - startIndex, t.left,
                   std::clamp(t.rightIndex, startIndex, end) - startIndex, t.right));
    }
  }
  return RichTextBuilder(body_.substr(static_cast<size_t>(startIndex), static_cast<size_t>(length)),
                         SharedArray<Ruby>::FromBuilder(rubies), std::move(reading),
                         SharedArray<Tag>::FromBuilder(tags));
}

RichTextBuilder RichTextBuilder::RemoveRubyAt(int index) const {
  if (index < 0 || index >= rubies_.Length()) {
    throw std::out_of_range("RichTextBuilder.RemoveRubyAt: index " + std::to_string(index) + " outside 0.." +
                            std::to_string(rubies_.Length()));
  }
  const Ruby dropped = rubies_[index];
  // Called only for its range check; the erase below needs a valid position and length.
  ReadingOf(joinedRubyText_, dropped, "RichTextBuilder.RemoveRubyAt");
  ArrayBuilder<Ruby> rubies(rubies_.Length() - 1);
  for (int i = 0; i < rubies_.Length(); ++i) {
    Ruby r = rubies_[i];
    if (i == index) {
      continue;
    }
    // Relies on the readings lying in the same order as the rubies. With lengths 2, 3 and 1 at
    // positions 0, 2 and 5, dropping the middle one moves the last from 5 to 2.
    if (i > index) {
      r.textPosition -= dropped.textLength;
    }
    rubies.Add(r);
  }
  std::u16string reading = joinedRubyText_;
  reading.erase(static_cast<size_t>(dropped.textPosition), static_cast<size_t>(dropped.textLength));
  return RichTextBuilder(body_, SharedArray<Ruby>::FromBuilder(rubies), std::move(reading), tags_);
}

RichTextBuilder RichTextBuilder::Insert(int startIndex, const RichTextBuilder& value) const {
  if (startIndex < 0 || startIndex > Length(body_)) {
    throw std::out_of_range("RichTextBuilder.Insert: position " + std::to_string(startIndex) +
                            " outside the body of length " + std::to_string(body_.size()));
  }
  if (static_cast<std::int64_t>(body_.size()) + value.body_.size() > INT32_MAX ||
      static_cast<std::int64_t>(joinedRubyText_.size()) + value.joinedRubyText_.size() > INT32_MAX) {
    throw std::length_error("RichTextBuilder.Insert: text longer than 2^31 code units");
  }
  const int inserted = Length(value.body_);
  std::u16string body;
  body.reserve(body_.size() + value.body_.size());
  body.append(body_, 0, static_cast<size_t>(startIndex));
  body.append(value.body_);
  body.append(body_, static_cast<size_t>(startIndex));

  // Both builders' rubies with the reading text each came from, in base order.
  struct Source {
    RangeInt base;
    std::u16string_view reading;
  };
  std::vector<Source> sources;
  sources.reserve(static_cast<size_t>(rubies_.Length() + value.rubies_.Length()));
  for (const Ruby& r : rubies_) {
    RangeInt base = r.bodyStringRange;
    // Text put in at either edge of a base stays outside it; only text strictly inside makes it
    // grow. For a base of 3 at position 2, one unit inserted at 5 changes nothing, at 2 moves the
    // start to 3, and at 4 makes the length 4.
    if (startIndex >= base.End()) {
      // the insertion is behind the base
    } else if (startIndex <= base.start) {
      base.start += inserted;
    } else {
      base.length += inserted;
    }
    sources.push_back({base, ReadingOf(joinedRubyText_, r, "RichTextBuilder.Insert")});
  }
  for (const Ruby& r : value.rubies_) {
    sources.push_back({RangeInt(r.bodyStringRange.start + startIndex, r.bodyStringRange.length),
                       ReadingOf(value.joinedRubyText_, r, "RichTextBuilder.Insert")});
  }
  // The inserted rubies were added last but belong in the middle. The readings are then joined in
  // this new order, so positions and text keep matching.
  std::stable_sort(sources.begin(), sources.end(),
                   [](const Source& a, const Source& b) { return a.base.start < b.base.start; });
  ArrayBuilder<Ruby> rubies(static_cast<int>(sources.size()));
  std::u16string reading;
  for (const Source& s : sources) {
    rubies.Add(Ruby(Length(reading), static_cast<std::int32_t>(s.reading.size()), s.base));
    reading.append(s.reading);
  }

  ArrayBuilder<Tag> tags(tags_.Length() + value.tags_.Length());
  for (const Tag& t : tags_) {
    // Tags follow the same edge rule as rubies. An unclosed tag exactly at startIndex also lands
    // here, because its two ends are equal; it stays in front of the inserted text and so applies
    // to it.
    if (t.rightIndex <= startIndex) {
      tags.Add(t);
    } else if (t.leftIndex >= startIndex) {
      tags.Add(Tag(t.leftIndex + inserted, t.left, t.rightIndex + inserted, t.right));
    } else {
      tags.Add(Tag(t.leftIndex, t.left, t.rightIndex + inserted, t.right));
    }
  }
  for (const Tag& t : value.tags_) {
    tags.Add(Tag(t.leftIndex + startIndex, t.left, t.rightIndex + startIndex, t.right));
  }
  return RichTextBuilder(std::move(body), SharedArray<Ruby>::FromBuilder(rubies), std::move(reading),
                         SharedArray<Tag>::FromBuilder(tags));
}

RichTextBuilder RichTextBuilder::InsertTag(int leftIndex, std::u16string left, int rightIndex,
                                           std::optional<std::u16string> right) const {
  const Tag tag(leftIndex, std::move(left), rightIndex, std::move(right));
  return InsertTags(std::span<const Tag>(&tag, 1));
}

// New tags come after the existing ones and so have higher indices: where positions coincide,
// their opening texts are written before the existing ones and their closing texts after, which
// wraps them around the older tags. Positions are not checked here; ToStringWithRuby throws for
// one outside the body.
RichTextBuilder RichTextBuilder::InsertTags(std::span<const Tag> tags) const {
  if (tags.empty()) {
    return *this;
  }
  ArrayBuilder<Tag> all(tags_.Length() + static_cast<int>(tags.size()));
  for (const Tag& t : tags_) {
    all.Add(t);
  }
  for (const Tag& t : tags) {
    all.Add(t);
  }
  return RichTextBuilder(body_, rubies_, joinedRubyText_, SharedArray<Tag>::FromBuilder(all));
}

}  // namespace Orin

namespace Orin {

StringWithRuby RichTextBuilder::ToStringWithRuby() const {
  if (tags_.Empty()) {
    return StringWithRuby(body_, rubies_, joinedRubyText_);
  }
  // Putting the tag texts back one by one, highest position first, gives at each position the
  // texts in ascending rank (opening texts rank -i, closing texts i for tag i), and a text
  // put back later lands in front of one put back earlier. The same order is built here in one
  // pass instead of one copy of the body per tag text.
  struct Entry {
    int position;
    int rank;
    int order;
    const std::u16string* text;
  };
  // Scratch space reused between calls: typing builds one of these per character.
  thread_local std::vector<Entry> entries;
  thread_local std::vector<int> inserted;
  // Entries left from the last call point at the texts of that call's tags, which may be gone by
  // now, so they are cleared before anything reads them.
  entries.clear();
  for (int i = 0; i < tags_.Length(); ++i) {
    const Tag& t = tags_[i];
    entries.push_back({t.leftIndex, -i, static_cast<int>(entries.size()), &t.left});
    if (t.right) {
      entries.push_back({t.rightIndex, i, static_cast<int>(entries.size()), &*t.right});
    }
  }
  std::int64_t total = static_cast<std::int64_t>(body_.size());
  for (const Entry& e : entries) {
    if (e.position < 0 || e.position > Length(body_)) {
      throw std::out_of_range("RichTextBuilder.ToStringWithRuby: tag position " + std::to_string(e.position) +
                              " outside the body of length " + std::to_string(body_.size()));
    }
    total += static_cast<std::int64_t>(e.text->size());
  }
  if (total > INT32_MAX) {
    throw std::length_error("RichTextBuilder.ToStringWithRuby: text longer than 2^31 code units");
  }
  // The order field differs for every entry, so the result is fully determined even though
  // std::sort is not stable.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.position != b.position) return a.position < b.position;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.order > b.order;
  });

  std::u16string body;
  body.reserve(static_cast<size_t>(total));
  // inserted[k] = length of the texts of entries[0 .. k - 1].
  inserted.assign(entries.size() + 1, 0);
  size_t from = 0;
  // Positions ascend, so position - from cannot go below zero, and entries at the same position
  // copy no body text between them. For a body of 2 with a 3-unit text at 0 and a 4-unit text at
  // 2, inserted becomes 0, 3, 7.
  for (size_t k = 0; k < entries.size(); ++k) {
    const auto position = static_cast<size_t>(entries[k].position);
    body.append(body_, from, position - from);
    from = position;
    body.append(*entries[k].text);
    inserted[k + 1] = inserted[k] + Length(*entries[k].text);
  }
  body.append(body_, from);

  // Length of the texts put back at positions before x (or at or before x).
  auto insertedBefore = [&](int x, bool inclusive) {
    // The iterator's index is the number of entries that count, and inserted turns it into a
    // length. In the example above, x = 2 gives 3 without the texts at 2 and 7 with them.
    const auto it = inclusive ? std::upper_bound(entries.begin(), entries.end(), x,
                                                 [](int v, const Entry& e) { return v < e.position; })
                              : std::lower_bound(entries.begin(), entries.end(), x,
                                                 [](const Entry& e, int v) { return e.position < v; });
    return inserted[static_cast<size_t>(it - entries.begin())];
  };
  // A base takes in what was put strictly inside it; what lands at its edges stays outside.
  ArrayBuilder<Ruby> rubies(rubies_.Length());
  for (const Ruby& r : rubies_) {
    const RangeInt b = r.bodyStringRange;
    RangeInt base = b;
    if (b.length > 0) {
      // Texts at the start push the base to the right, and texts at the end are not counted. A
      // base of 2 at position 0 with a 3-unit text at 1 keeps its start and grows to 2 + 3 - 0 =
      // 5.
      const int atOrBeforeStart = insertedBefore(b.start, true);
      base.start += atOrBeforeStart;
      base.length += insertedBefore(b.End(), false) - atOrBeforeStart;
    } else {
      // An empty base has its start and end at one position, so the formula above would subtract
      // the texts there and give a negative length. It is placed in front of them instead.
      base.start += insertedBefore(b.start, false);
    }
    rubies.Add(Ruby(r.textPosition, r.textLength, base));
  }
  // Must run before the builder is handed over, because it may reorder the rubies and rewrite
  // their reading positions in place.
  std::u16string reading = LayOutReadings(rubies, joinedRubyText_, "RichTextBuilder.ToStringWithRuby");
  return StringWithRuby(std::move(body), SharedArray<Ruby>::FromBuilder(rubies), std::move(reading));
}

RichTextBuilder RichTextBuilder::WrapWithHyphenation(const HyphenationJpns::LabelMetrics& label,
                                                     HyphenationJpns::Ruler& ruler, bool allowSplitRuby) const {
  if (label.font == nullptr) {
    throw std::invalid_argument("RichTextBuilder.WrapWithHyphenation: the label has no font");
  }
  std::vector<RangeInt> disallowed;
  if (!allowSplitRuby) {
    disallowed.reserve(static_cast<size_t>(rubies_.Length()));
    for (const Ruby& r : rubies_) {
      disallowed.push_back(r.bodyStringRange);
    }
  }
  // The body holds neither tags nor ruby markup, so nothing needs stripping before measuring.
  const std::vector<int> positions = ruler.GetNewLinePositions(label.rectWidth, *label.font, label.fontSize,
                                                               label.fontStyle, body_, false, disallowed);
  if (positions.empty()) return *this;
  // All the line feeds in one pass, as inserting them one at a time would place them, without
  // copying the text once per line: a ruby base or a tag moves by the feeds before it and grows
  // by those inside it.
  std::u16string body;
  body.reserve(body_.size() + positions.size());
  std::size_t from = 0;
  for (const int p : positions) {
    body.append(body_, from, static_cast<std::size_t>(p) - from);
    body.push_back(u'\n');
    from = static_cast<std::size_t>(p);
  }
  body.append(body_, from);
  // Feeds at or before an index, and strictly before it.
  auto atOrBefore = [&](int index) {
    return static_cast<int>(std::upper_bound(positions.begin(), positions.end(), index) - positions.begin());
  };
  auto before = [&](int index) {
    return static_cast<int>(std::lower_bound(positions.begin(), positions.end(), index) - positions.begin());
  };
  ArrayBuilder<Ruby> rubies(rubies_.Length());
  for (const Ruby& r : rubies_) {
    const RangeInt base = r.bodyStringRange;
    // A feed at an empty base's place goes after it.
    const int shift = base.length > 0 ? atOrBefore(base.start) : before(base.start);
    const int inside = base.length > 0 ? before(base.End()) - shift : 0;
    rubies.Add(Ruby(r.textPosition, r.textLength, RangeInt(base.start + shift, base.length + inside)));
  }
  ArrayBuilder<Tag> tags(tags_.Length());
  for (const Tag& t : tags_) {
    // A feed at the tag's left edge goes before it, one at its right edge after it; an empty
    // tag stays before a feed at its place.
    const int left = t.leftIndex < t.rightIndex ? atOrBefore(t.leftIndex) : before(t.leftIndex);
    tags.Add(Tag(t.leftIndex + left, t.left, t.rightIndex + before(t.rightIndex), t.right));
  }
  return RichTextBuilder(std::move(body), SharedArray<Ruby>::FromBuilder(rubies), joinedRubyText_,
                         SharedArray<Tag>::FromBuilder(tags));
}

}  // namespace Orin
