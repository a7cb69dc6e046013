#pragma once
// A text with ruby and rich-text tags taken apart: the plain body, the rubies over it and the
// tags around it. Edits (cutting for typing, inserting line breaks, joining) keep every ruby
// and tag on the characters it belongs to; ToStringWithRuby puts the tags back for the label.
//
// A builder never changes. Every operation returns a new one; arrays are shared, not copied.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orin/common/OrinContainer.h"
#include "orin/text/Ruby.h"
#include "orin/text/StringWithRuby.h"

namespace Engine {
class Label;
}

namespace Orin {

namespace HyphenationJpns {
class Ruler;
struct LabelMetrics;
}  // namespace HyphenationJpns

class RichTextBuilder {
 public:
  struct Tag {
    // Body positions where the opening and the closing text go. Equal for a tag never closed.
    std::int32_t leftIndex = 0;
    std::int32_t rightIndex = 0;
    // The whole opening tag as written, such as "<color=#ff0000>".
    std::u16string left;
    // The whole closing tag as written, or none for a tag that was never closed.
    std::optional<std::u16string> right;

    Tag() = default;
    Tag(std::int32_t leftIndex, std::u16string left, std::int32_t rightIndex, std::optional<std::u16string> right)
        : leftIndex(leftIndex), rightIndex(rightIndex), left(std::move(left)), right(std::move(right)) {}

    friend bool operator==(const Tag&, const Tag&) = default;
  };

  RichTextBuilder() = default;
  explicit RichTextBuilder(std::u16string body, SharedArray<Ruby> rubies = {}, std::u16string joinedRubyText = {},
                           SharedArray<Tag> tags = {});

  // Ruby markup, then tags. Throws std::invalid_argument for malformed ruby markup (naming its
  // position in the text), a closing tag that nothing opened or a tag without a name (naming
  // its position in the body, the text with ruby markup resolved).
  static RichTextBuilder Parse(std::u16string_view originalText);
  // Takes the rich-text tags out of a body whose rubies are already resolved.
  static RichTextBuilder Parse(std::u16string body, SharedArray<Ruby> rubies, std::u16string joinedRubyText);
  static RichTextBuilder Combine(const RichTextBuilder& left, const RichTextBuilder& right);

  // Removes count body characters at startIndex. Rubies whose base is gone go with their
  // reading; a closed tag whose whole span is gone goes too. Throws std::out_of_range.
  RichTextBuilder Remove(int startIndex, int count) const;
  // The part startIndex .. startIndex + length - 1, with the rubies wholly inside it and the
  // tags that reach into it. Throws std::out_of_range.
  RichTextBuilder Substring(int startIndex, int length) const;
  // Drops one ruby and its reading; body and tags stay. Throws std::out_of_range.
  RichTextBuilder RemoveRubyAt(int index) const;
  // Puts value in front of the character at startIndex. Throws std::out_of_range.
  RichTextBuilder Insert(int startIndex, const RichTextBuilder& value) const;
  // Appends tags as given, unchecked.
  RichTextBuilder InsertTag(int leftIndex, std::u16string left, int rightIndex,
                            std::optional<std::u16string> right) const;
  RichTextBuilder InsertTags(std::span<const Tag> tags) const;

  // The body with its tags written back in, and the rubies moved to match.
  StringWithRuby ToStringWithRuby() const;

  // Line feeds where the label's width and Japanese line breaking want them. Unless
  // allowSplitRuby, no ruby base is split across lines. Throws std::invalid_argument when the
  // label has no font.
  RichTextBuilder WrapWithHyphenation(const HyphenationJpns::LabelMetrics& label, HyphenationJpns::Ruler& ruler,
                                      bool allowSplitRuby) const;
  // The same for an engine label, measured with its own font (LabelFontAdvance).
  RichTextBuilder WrapWithHyphenation(Engine::Label& label, HyphenationJpns::Ruler& ruler, bool allowSplitRuby) const;

  const SharedArray<Ruby>& rubies() const { return rubies_; }
  const std::u16string& joinedRubyText() const { return joinedRubyText_; }
  const std::u16string& body() const { return body_; }
  const SharedArray<Tag>& tags() const { return tags_; }

  friend bool operator==(const RichTextBuilder&, const RichTextBuilder&) = default;

 private:
  SharedArray<Ruby> rubies_;
  std::u16string joinedRubyText_;
  std::u16string body_;
  SharedArray<Tag> tags_;
};

}  // namespace Orin
