#pragma once
// Japanese line breaking (kinsoku). The ruler cuts a text into unbreakable words, measures them
// with the label's font and says where line feeds must go so that no line is wider than the
// label, no line begins with closing punctuation or a small kana, no line ends with an opening
// bracket, and runs of Latin letters and digits stay whole.
//
// Each label that wraps text owns one ruler, so its width cache stays warm across messages.
#include <bitset>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orin/text/IFontAdvance.h"
#include "orin/text/LabelMetrics.h"
#include "orin/text/RangeInt.h"
#include "orin/text/RichTextTagPattern.h"

namespace Engine {
class Label;
}

namespace Orin::HyphenationJpns {

class Ruler {
 public:
  struct DefaultHyphenation {
    // Closing brackets, punctuation, small kana and the prolonged sound mark. "っ" and "。"
    // occur twice; membership is all that counts.
    static constexpr std::u16string_view CharactersThatCanNotBeginLine =
        u",)]\uFF5D\u3001\u3002\uFF09\u3015\u3009\u300B\u300D\u300F\u3011\u3019\u3017\u301F\u2019\u201D\uFF60"
        u"\u00BB\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u3063\u3041\u3043"
        u"\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u2010\u30A0\u2013\u301C\u30FC?!\uFF01\uFF1F\u203C"
        u"\u2047\u2048\u2049\u30FB:;\u3002.";
    // Opening brackets.
    static constexpr std::u16string_view CharactersThatCanNotEndLine =
        u"(\uFF08[\uFF5B\u3014\u3008\u300A\u300C\u300E\u3010\u3018\u3016\u301D\u2018\u201C\uFF5F\u00AB";
    // Latin letters, digits and the few symbols that hold a word or a tag together.
    static constexpr std::u16string_view UnbreakabkeSequenceCharacters =
        u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<>=/().,#";
  };

  // Strips the label's rich-text tags before text is measured.
  static constexpr RichTextTagPattern RITCH_TEXT_REPLACE{};

  // The words of a text, handed out one after another in the same reused buffer: each word
  // must be consumed before the next is asked for. A word is the longest run between two
  // places where a line may break.
  class WordList {
   public:
    class iterator {
     public:
      using iterator_category = std::input_iterator_tag;
      using value_type = std::u16string;
      using difference_type = std::ptrdiff_t;
      using pointer = const std::u16string*;
      using reference = const std::u16string&;

      iterator() = default;
      reference operator*() const { return owner_->Current(); }
      pointer operator->() const { return &owner_->Current(); }
      iterator& operator++() {
        if (!owner_->MoveNext()) {
          owner_ = nullptr;
        }
        return *this;
      }
      void operator++(int) { ++*this; }
      friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.owner_ == nullptr; }

     private:
      friend class WordList;
      explicit iterator(WordList* owner) : owner_(owner) {}
      WordList* owner_ = nullptr;
    };

    WordList(const Ruler& ruler, std::u16string_view text, std::span<const RangeInt> unsplittableRanges);
    WordList(const WordList&) = delete;
    WordList& operator=(const WordList&) = delete;

    // Produces the next word; false once the text is used up.
    bool MoveNext();
    const std::u16string& Current() const { return word_; }

    // Starts the enumeration; it cannot be restarted.
    iterator begin() { return MoveNext() ? iterator(this) : iterator(); }
    std::default_sentinel_t end() const { return {}; }

   private:
    const Ruler& ruler_;
    std::u16string_view text_;
    std::vector<RangeInt> ranges_;  // by start
    std::size_t nextRange_ = 0;
    std::u16string word_;
    std::size_t i_ = 0;
    bool handedOut_ = false;
  };

  Ruler();

  const std::u16string& CharactersThatCanNotBeginLine() const { return canNotBeginLine_.text; }
  void SetCharactersThatCanNotBeginLine(std::u16string_view value) { canNotBeginLine_.Assign(value); }
  const std::u16string& CharactersThatCanNotEndLine() const { return canNotEndLine_.text; }
  void SetCharactersThatCanNotEndLine(std::u16string_view value) { canNotEndLine_.Assign(value); }
  const std::u16string& UnbreakabkeSequenceCharacters() const { return unbreakableSequence_.text; }
  void SetUnbreakabkeSequenceCharacters(std::u16string_view value) { unbreakableSequence_.Assign(value); }

  bool CanBeginLine(char16_t c) const { return !canNotBeginLine_.Contains(c); }
  bool CanEndLine(char16_t c) const { return !canNotEndLine_.Contains(c); }
  bool CanBreakSequence(char16_t left, char16_t right) const {
    return !(unbreakableSequence_.Contains(left) && unbreakableSequence_.Contains(right));
  }

  // The advance of c, cached per character for one font, size and style at a time.
  float GetCharacterWidth(IFontAdvance& font, int fontSize, FontStyle fontStyle, char16_t c);
  // The width of the widest line.
  float GetTextWidth(std::u16string_view message, IFontAdvance& font, int fontSize, FontStyle fontStyle,
                     bool richText, bool updateTexture);
  // The width of the text after its last line feed, tags stripped first when supportRichText.
  float GetLastLineWidth(IFontAdvance& font, int fontSize, FontStyle fontStyle, std::u16string_view message,
                         bool supportRichText);
  // The same over a word buffer, measured as it is.
  float GetLastLineWidth(IFontAdvance& font, int fontSize, FontStyle fontStyle, const std::u16string& builder);

  // Lazily splits text into words; no range of unsplittableRanges is ever split.
  WordList GetWordList(std::u16string_view text, std::span<const RangeInt> unsplittableRanges = {}) const {
    return WordList(*this, text, unsplittableRanges);
  }

  // The indices in message of the characters that must start a new line, ascending.
  std::vector<int> GetNewLinePositions(float rectWidth, IFontAdvance& font, int fontSize, FontStyle fontStyle,
                                       std::u16string_view message, bool supportRichText,
                                       std::span<const RangeInt> disallowRanges = {});
  // The message with those line feeds put in.
  std::u16string GetFormattedText(float rectWidth, IFontAdvance& font, int fontSize, FontStyle fontStyle,
                                  std::u16string_view message, bool supportRichText);
  // The same with the label's width, font and settings. Throws std::invalid_argument when the
  // label has no font.
  std::u16string GetFormattedText(const LabelMetrics& label, std::u16string_view message);
  // The same for an engine label, measured with its own font (LabelFontAdvance).
  std::u16string GetFormattedText(Engine::Label& label, std::u16string_view message);

 private:
  // A set of characters given as a string. Lookups run for every character of every message,
  // so the string is kept with a bitmap for ASCII and a sorted copy of the rest.
  struct CharacterSet {
    std::u16string text;
    std::bitset<128> ascii;
    std::vector<char16_t> others;

    void Assign(std::u16string_view value);
    bool Contains(char16_t c) const;
  };

  std::unordered_map<char16_t, float> characterWidthCache;
  CharacterSet canNotBeginLine_;
  CharacterSet canNotEndLine_;
  CharacterSet unbreakableSequence_;
  std::uint64_t cachedFont = 0;
  int cachedFontSize = 0;
  FontStyle cachedFontStyle = FontStyle::Normal;
};

}  // namespace Orin::HyphenationJpns
