// Ruby drawn over its base on plain labels, with the game's real font: every position is read
// back from the ruby label's mesh and compared with the body label's own layout.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Label.h"
#include "orin/common/Utf.h"
#include "orin/text/EffectStage.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/RubyText.h"
#include "orin/text/Ruler.h"

namespace Orin {
namespace {

using TextTesting::BoxOf;
using TextTesting::QuadBox;

constexpr float Near = 0.01f;

struct RubyStage : TextTesting::EffectStage {
  Engine::Label* body = nullptr;
  Engine::Label* rubyLabel = nullptr;
  RubyText* ruby = nullptr;

  explicit RubyStage(Engine::Vector2 bodySize = {1200, 300}) {
    body = PlainLabel("Body", 28, bodySize);
    body->SetLineSpacing(1.6f);
    rubyLabel = PlainRubyLabel(*body, 14);
    ruby = rubyLabel->gameObject().AddComponent<RubyText>();
    ruby->bodyText = body;
  }

  StringWithRuby Show(std::u16string_view markup) {
    const StringWithRuby text = StringWithRuby::Parse(markup);
    body->SetText(ToUtf8(text.body()));
    ruby->Set(text);
    return text;
  }

  // The body label's layout of character i: (left, right, top of its line).
  CharacterPosition Body(int i) {
    const Engine::UICharInfo& c = body->cachedTextGenerator().characters()[static_cast<std::size_t>(i)];
    return {c.cursorPos.x, c.cursorPos.x + c.charWidth, c.cursorPos.y};
  }
  CharacterPosition Base(int start, int count) {
    CharacterPosition b = Body(start);
    for (int i = start + 1; i < start + count; ++i) {
      const CharacterPosition c = Body(i);
      if (c.left == c.right) continue;
      b = {std::min(b.left, c.left), std::max(b.right, c.right), std::max(b.y, c.y)};
    }
    return b;
  }
  QuadBox Glyph(int k) { return BoxOf(rubyLabel->mesh(), k); }
  int GlyphCount() { return rubyLabel->mesh().currentVertCount() / 4; }
};

// Where a reading of n glyphs over that span must lie: spread edge to edge when the span is
// wider, centred (overhanging if need be) otherwise, and always centred when it is one glyph.
void ExpectPlaced(RubyStage& s, int first, int n, CharacterPosition span, float positionY = 8) {
  float sum = 0;
  for (int k = 0; k < n; ++k) sum += s.Glyph(first + k).width();
  float left = span.left, right = span.right;
  if (n == 1 || sum > right - left) {
    const float c = (left + right) / 2;
    left = c - sum / 2;
    right = c + sum / 2;
  }
  EXPECT_NEAR(s.Glyph(first).minX, left, Near) << "first reading glyph at the left bound";
  EXPECT_NEAR(s.Glyph(first + n - 1).maxX, right, Near) << "last reading glyph at the right bound";
  for (int k = 0; k < n; ++k) {
    EXPECT_NEAR(s.Glyph(first + k).midY, span.y + positionY, Near) << "glyph " << k << " above its line";
    if (k > 0) {
      EXPECT_GE(s.Glyph(first + k).minX, s.Glyph(first + k - 1).maxX - Near) << "in order, no overlap";
    }
  }
}

class RubyText_ : public ::testing::Test {
 protected:
  void SetUp() override { ORIN_REQUIRE_FONTS(); }
};

TEST_F(RubyText_, ReadingsSitOverTheirBasesAsWideOrNarrowAsTheyAre) {
  struct Case {
    const char* name;
    std::u16string markup;
    int baseStart, baseLength, reading;
  };
  const Case cases[] = {
      {"one glyph over two characters is centred", u"あ{漢字:か}い", 1, 2, 1},
      {"two glyphs over four characters span the base", u"{東京都庁:とち}です", 0, 4, 2},
      {"four glyphs over one character overhang it equally", u"あい{志:こころざ}う", 2, 1, 4},
      {"a reading as wide as its base", u"{漢字:かんじか}", 0, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RubyStage s;
    s.Show(c.markup);
    ASSERT_EQ(s.GlyphCount(), c.reading);
    ExpectPlaced(s, 0, c.reading, s.Base(c.baseStart, c.baseLength));
  }
  // An overhanging reading's glyphs touch: no gap is spread between them.
  RubyStage s;
  s.Show(u"あい{志:こころざ}う");
  for (int k = 1; k < 4; ++k) EXPECT_NEAR(s.Glyph(k).minX, s.Glyph(k - 1).maxX, Near);
  const CharacterPosition base = s.Base(2, 1);
  EXPECT_NEAR(s.Glyph(0).minX - base.left, -(s.Glyph(3).maxX - base.right), Near) << "equal on both sides";
}

TEST_F(RubyText_, ABaseThatWrapsSplitsItsReadingEvenlyWithTheRestOnTheLastLine) {
  // Five body glyphs fit a line, so the base 漢字仮名 wraps after its second character.
  for (const auto& [markup, firstLine, secondLine] :
       {std::tuple{u"あいう{漢字仮名:かんじかな}", 2, 3}, std::tuple{u"あいう{漢字仮名:かんじかなだ}", 3, 3}}) {
    SCOPED_TRACE(ToUtf8(markup));
    RubyStage s({150, 300});
    s.Show(markup);
    ASSERT_LT(s.Body(5).left, s.Body(4).left) << "the body label wraps inside the base";
    ExpectPlaced(s, 0, firstLine, s.Base(3, 2));
    ExpectPlaced(s, firstLine, secondLine, s.Base(5, 2));
  }
}

TEST_F(RubyText_, BoundsWidthDeltaWidensEveryBaseOnBothSides) {
  RubyStage s;
  s.ruby->boundsWidthDelta = 2;
  s.Show(u"{東京都庁:とち}");
  CharacterPosition base = s.Base(0, 4);
  base.left -= 2;
  base.right += 2;
  ExpectPlaced(s, 0, 2, base);
}

TEST_F(RubyText_, PositionYAndTheBodysOwnPlacementAreFollowed) {
  // The body label is centred and moved; the ruby follows the layout it draws with.
  RubyStage s;
  s.body->SetAlignment(Engine::TextAnchor::MiddleCenter);
  s.ruby->positionY = 20;
  s.Show(u"{漢字:かんじ}を{読:よ}む");
  ExpectPlaced(s, 0, 3, s.Base(0, 2), 20);
  ExpectPlaced(s, 3, 1, s.Base(3, 1), 20);
}

TEST_F(RubyText_, AReadingWhoseBaseIsNotDrawnDrawsNothing) {
  // The body label shows one line; the second is cut off, and its reading must not stray.
  RubyStage s({1200, 40});
  s.body->SetLineSpacing(1);
  s.Show(u"{一行目:いちぎょうめ}\n{二行目:にぎょうめ}");
  ASSERT_EQ(s.Body(5).left, s.Body(5).right) << "the second line is not drawn";
  ExpectPlaced(s, 0, 6, s.Base(0, 3));
  ASSERT_EQ(s.GlyphCount(), 11);
  for (int k = 6; k < 11; ++k) EXPECT_EQ(s.Glyph(k).width(), 0) << k;
  for (int v = 24; v < 44; v += 4) {
    for (int c = 1; c < 4; ++c)
      EXPECT_EQ(s.rubyLabel->mesh().vertices()[static_cast<std::size_t>(v + c)].position,
                s.rubyLabel->mesh().vertices()[static_cast<std::size_t>(v)].position);
  }
}

TEST_F(RubyText_, AGroupWithoutAReadingDrawsNoReading) {
  RubyStage s;
  s.Show(u"名前は{ノエラ:}。");
  EXPECT_EQ(s.GlyphCount(), 0);
}

TEST_F(RubyText_, BeforeTheFirstSetTheRubyLabelIsLeftAlone) {
  RubyStage s;
  s.rubyLabel->SetText("かな");
  Engine::VertexHelper untouched = s.rubyLabel->mesh();
  s.ruby->SetEnabled(false);
  EXPECT_EQ(s.rubyLabel->mesh().vertices(), untouched.vertices());
}

TEST_F(RubyText_, SettingTheSameTextAgainRebuildsNothing) {
  RubyStage s;
  const StringWithRuby text = s.Show(u"{漢字:かんじ}");
  (void)s.rubyLabel->mesh();
  ASSERT_FALSE(s.rubyLabel->verticesDirty());
  s.ruby->Set(text);
  EXPECT_FALSE(s.rubyLabel->verticesDirty());
  // A new body under the same reading moves it.
  s.ruby->Set(StringWithRuby::Parse(u"あ{漢字:かんじ}"));
  EXPECT_TRUE(s.rubyLabel->verticesDirty());
}

TEST_F(RubyText_, ForceRefreshFollowsABodyThatChangesSize) {
  RubyStage s;
  s.body->SetAlignment(Engine::TextAnchor::UpperCenter);
  s.Show(u"{漢字:かんじ}");
  (void)s.rubyLabel->mesh();
  s.ruby->forceRefresh = true;
  s.app->Step(1.0 / 60);
  EXPECT_TRUE(s.rubyLabel->verticesDirty()) << "rebuilt every frame";
  // The body narrows around its centred text; the ruby label keeps its own size.
  s.body->rectTransform().SetSizeDelta({600, 300});
  s.app->Step(1.0 / 60);
  ExpectPlaced(s, 0, 3, s.Base(0, 2));
}

TEST_F(RubyText_, QuadMapCountsReadingGlyphsByBaseGlyphsShown) {
  RubyStage s;
  s.Show(u"あ{漢字:かん}い");
  EXPECT_EQ(s.ruby->GetBodyQuadCountRubyQuadCountMap(), (std::vector<int>{0, 0, 1, 2, 2}));
  // Characters that draw nothing (a line feed) count for no glyph.
  s.Show(u"あ\n{漢字:かん}");
  EXPECT_EQ(s.ruby->GetBodyQuadCountRubyQuadCountMap(), (std::vector<int>{0, 0, 1, 2}));
}

// A real talk line wrapped by the Japanese rules, in each interface language's face: every
// reading over its own base, on its base's line, none missing.
TEST_F(RubyText_, RealTalkLinesInEveryInterfaceLanguage) {
  struct Line {
    std::u16string markup;
    float width;
  };
  const Line lines[] = {
      {u"{放課後:ほうかご}の{教室:きょうしつ}で、{彼女:かのじょ}は{窓:まど}の{外:そと}を{眺:なが}めていた。"
       u"「{今日:きょう}こそ{勝:か}つ」と{心:こころ}に{誓:ちか}った{少女:しょうじょ}。",
       560},
      // Ten glyphs fit; the full stop after the base may not begin a line, so base and stop
      // go down together and the reading with them.
      {u"あいうえおかきく{彼女:かのじょ}。", 281},
  };
  for (const auto& [language, line] :
       {std::pair{Engine::FontLanguage::Japanese, lines[0]}, std::pair{Engine::FontLanguage::English, lines[0]},
        std::pair{Engine::FontLanguage::SimplifiedChinese, lines[0]}, std::pair{Engine::FontLanguage::Japanese, lines[1]},
        std::pair{Engine::FontLanguage::TraditionalChinese, lines[1]}}) {
    SCOPED_TRACE(ToUtf8(line.markup) + " in language " + std::to_string(static_cast<int>(language)));
    RubyStage s({line.width, 400});
    s.body->SetLanguage(language);
    s.rubyLabel->SetLanguage(language);
    HyphenationJpns::Ruler ruler;
    const StringWithRuby text = RichTextBuilder::Parse(line.markup).WrapWithHyphenation(*s.body, ruler, false).ToStringWithRuby();
    s.body->SetText(ToUtf8(text.body()));
    s.ruby->Set(text);
    ASSERT_EQ(s.GlyphCount(), static_cast<int>(text.joinedRubyText().size()));
    const std::u16string& body = text.body();
    for (const Ruby& r : text.rubies()) {
      SCOPED_TRACE(ToUtf8(body.substr(static_cast<std::size_t>(r.bodyStringRange.start),
                                      static_cast<std::size_t>(r.bodyStringRange.length))));
      // The ruler never splits a base: one line, one span.
      for (int i = r.bodyStringRange.start + 1; i < r.bodyStringRange.End(); ++i)
        ASSERT_EQ(s.Body(i).y, s.Body(r.bodyStringRange.start).y);
      ExpectPlaced(s, r.textPosition, r.textLength, s.Base(r.bodyStringRange.start, r.bodyStringRange.length));
    }
    if (line.width < 300) {
      EXPECT_EQ(body.substr(body.find(u'\n') + 1), u"彼女。");
    }
    // No line begins with closing punctuation, ruby bases included.
    for (std::size_t i = 0; i + 1 < body.size(); ++i)
      if (body[i] == u'\n') {
        EXPECT_TRUE(ruler.CanBeginLine(body[i + 1])) << i;
      }
  }
}

}  // namespace
}  // namespace Orin
