#pragma once
// Seeded random texts with ruby and properly nested tags, in the form content authors write:
// no tag closes at the body position where another opens, every span holds text, and tags
// that are never closed stand alone between two characters.
#include <random>
#include <string>

namespace Orin::TextTesting {

class RichTextGenerator {
 public:
  explicit RichTextGenerator(unsigned seed) : rng_(seed) {}

  std::u16string Next() {
    text_.clear();
    Items(0, 1 + Pick(6));
    return text_;
  }

 private:
  static constexpr std::u16string_view Characters =
      u"あいうえおかきくけこさしすたちつっゃょ。、！？「」『』（）ー・漢字読書日本語空雨abcxyzXY019 .,";
  static constexpr std::u16string_view Readings = u"あいうかきくさしすたちつなにぬ";

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void Plain(int count) {
    for (int i = 0; i < count; ++i) {
      text_.push_back(Characters[static_cast<size_t>(Pick(static_cast<int>(Characters.size())))]);
    }
  }

  void RubyGroup() {
    text_ += u'{';
    if (Pick(4) == 0) {
      // A tag strictly inside a base.
      Plain(1);
      Span(3, true);
      Plain(1);
    } else {
      Plain(1 + Pick(3));
    }
    text_ += u':';
    const int length = Pick(5);
    for (int i = 0; i < length; ++i) {
      text_.push_back(Readings[static_cast<size_t>(Pick(static_cast<int>(Readings.size())))]);
    }
    text_ += u'}';
  }

  void Span(int depth, bool plainOnly) {
    static constexpr std::u16string_view names[][2] = {
        {u"<b>", u"</b>"},           {u"<i>", u"</i>"},          {u"<color=#ff8000>", u"</color>"},
        {u"<size=40>", u"</size>"}, {u"<color=red>", u"</color>"}, {u"<u>", u"</u>"},
    };
    const auto& tag = names[Pick(6)];
    text_ += tag[0];
    if (plainOnly) {
      Plain(1 + Pick(2));
    } else {
      Items(depth + 1, 1 + Pick(3));
    }
    text_ += tag[1];
  }

  void Items(int depth, int count) {
    bool afterSpan = false;
    for (int i = 0; i < count; ++i) {
      const int kind = afterSpan ? Pick(2) : Pick(depth < 3 ? 4 : 2);
      afterSpan = false;
      switch (kind) {
        case 0:
          Plain(1 + Pick(4));
          if (i + 1 < count && Pick(6) == 0) {
            // Never closed, with characters on both sides.
            text_ += Pick(2) ? u"<sprite=1>" : u"<br>";
            Plain(1);
          }
          break;
        case 1:
          RubyGroup();
          break;
        default:
          Span(depth, false);
          afterSpan = true;
          break;
      }
    }
    if (afterSpan && depth == 0 && Pick(2) == 0) {
      Plain(1);
    }
  }

  std::mt19937 rng_;
  std::u16string text_;
};

}  // namespace Orin::TextTesting
