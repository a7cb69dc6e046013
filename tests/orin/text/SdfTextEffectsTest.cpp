// Ruby and glyph effects on distance-field labels, through their effect pipeline: positions
// and colours are read back from the label's mesh after the modifier has run.
#include <gtest/gtest.h>

#include "orin/common/Utf.h"
#include "orin/text/EffectStage.h"
#include "orin/text/SdfFadeInQuadByQuad.h"
#include "orin/text/SdfModifier.h"
#include "orin/text/SdfPopQuadByQuad.h"
#include "orin/text/SdfRubyText.h"
#include "orin/text/SdfRubyTextTypingEffect.h"
#include "orin/text/SdfTypingEffect.h"

namespace Orin {
namespace {

using TextTesting::BoxOf;

// A body label and the ruby label laid over it, each with an SdfModifier so that the effects a
// test adds to either one run on its mesh. The ruby is tied to the body through bodyText, and both
// labels are still empty of text when the constructor ends.
struct SdfStage : TextTesting::EffectStage {
  Engine::SdfLabel* body = nullptr;
  Engine::SdfLabel* rubyLabel = nullptr;
  SdfModifier* bodyModifier = nullptr;
  SdfModifier* rubyModifier = nullptr;
  SdfRubyText* ruby = nullptr;

  SdfStage() {
    body = DistanceFieldLabel("Body", 40);
    bodyModifier = body->gameObject().AddComponent<SdfModifier>();
    // Same size and position as the body, so that x and y read from one mesh can be compared
    // directly with those of the other.
    rubyLabel = DistanceFieldLabel("Ruby", 18, body->rectTransform().sizeDelta(), body->rectTransform().anchoredPosition());
    rubyLabel->SetEnableWordWrapping(false);
    rubyLabel->SetRichText(false);
    rubyModifier = rubyLabel->gameObject().AddComponent<SdfModifier>();
    ruby = rubyLabel->gameObject().AddComponent<SdfRubyText>();
    ruby->bodyText = body;
  }

  // The body gets its text first, so that the ruby is set when the characters it is placed over
  // are already there.
  void Show(std::u16string_view markup) {
    const StringWithRuby text = StringWithRuby::Parse(markup);
    body->SetText(ToUtf8(text.body()));
    ruby->Set(text);
  }
  // Left and right of the base's quads, and the top of the highest.
  CharacterPosition Base(int start, int count) {
    // Starts inside out, so that the first visible character replaces all three values. A range
    // with nothing visible returns these limits unchanged.
    CharacterPosition b{1e9f, -1e9f, -1e9f};
    for (const Engine::SdfCharacterInfo& c : body->textInfo().characterInfo) {
      // The range is half open and counts characters, not quads: Base(1, 2) takes characters 1 and
      // 2. Spaces have no quad to measure and are passed over.
      if (!c.isVisible || c.index < start || c.index >= start + count) continue;
      b = {std::min(b.left, c.topLeft.x), std::max(b.right, c.topRight.x), std::max(b.y, c.topLeft.y)};
    }
    return b;
  }
  // Counts the quads whose first corner has any alpha. A mesh holds four colours per quad, so quad
  // q starts at colour 4q; a half-faded glyph counts as shown.
  int Shown(Engine::SdfLabel& label) {
    const Engine::SdfMesh& mesh = label.currentMesh();
    int n = 0;
    for (std::size_t q = 0; q < mesh.colors.size() / 4; ++q) n += mesh.colors[q * 4].a > 0;
    return n;
  }
};

class SdfEffects : public ::testing::Test {
 protected:
  void SetUp() override { ORIN_REQUIRE_FONTS(); }
};

TEST_F(SdfEffects, RubyIsCentredOrSpreadOverItsBase) {
  SdfStage s;
  s.Show(u"あ{漢字:か}い{東京都庁:とち}");
  const Engine::SdfMesh& mesh = s.rubyLabel->currentMesh();
  // か, と and ち make three quads of four vertices. Quads are numbered through all groups, so か is 0
  // and the two glyphs of the second group are 1 and 2.
  ASSERT_EQ(mesh.vertices.size(), 12u);
  const CharacterPosition one = s.Base(1, 2);
  EXPECT_NEAR(BoxOf(mesh, 0).midX(), (one.left + one.right) / 2, 0.01f) << "one glyph centred";
  EXPECT_NEAR(BoxOf(mesh, 0).midY, one.y + 8, 0.01f);
  const CharacterPosition four = s.Base(4, 4);
  EXPECT_NEAR(BoxOf(mesh, 1).minX, four.left, 0.01f) << "two glyphs from the left edge";
  EXPECT_NEAR(BoxOf(mesh, 2).maxX, four.right, 0.01f) << "to the right edge";
}

TEST_F(SdfEffects, MapsAndTheirFailureWithoutABody) {
  SdfStage s;
  std::vector<int> map;
  s.Show(u"");
  EXPECT_FALSE(s.ruby->TryGetBodyQuadCountRubyQuadCountMap(map));
  std::vector<CharacterPosition> positions;
  EXPECT_FALSE(s.ruby->TryGetBodyCharacterPositions(positions));
  s.Show(u"あ{漢字:かん} い");
  ASSERT_TRUE(s.ruby->TryGetBodyQuadCountRubyQuadCountMap(map));
  // Indexed by the number of body quads shown, from 0 to 4. The two reading glyphs are shared
  // between the two base glyphs: 漢 brings the count to 1 and 字 to 2, and い adds nothing.
  EXPECT_EQ(map, (std::vector<int>{0, 0, 1, 2, 2})) << "the space draws no quad";
  ASSERT_TRUE(s.ruby->TryGetBodyCharacterCountBodyQuadCountMap(map));
  // Indexed by the number of characters, from 0 to 5. The space is the fourth, so the count stays
  // at 3 there and い makes it 4.
  EXPECT_EQ(map, (std::vector<int>{0, 1, 2, 3, 3, 4}));
}

TEST_F(SdfEffects, EffectsSurviveTheLabelsOwnRebuilds) {
  SdfStage s;
  auto* typing = s.body->gameObject().AddComponent<SdfTypingEffect>();
  // Written to the field, which asks for no refresh, so only the text change below can bring it to
  // the mesh.
  typing->visibleQuadCount = 1;
  s.body->SetText("新しい");
  EXPECT_EQ(s.Shown(*s.body), 1) << "a text change rebuilds the mesh and runs the effects on it";
  typing->SetVisibleQuadCount(2);
  s.app->Step(1.0 / 60);
  EXPECT_EQ(s.Shown(*s.body), 2) << "refreshed late in the frame it changed";
}

TEST_F(SdfEffects, FadeInAndPopByGlyphTime) {
  SdfStage s;
  s.body->SetText("あいう");
  // A copy, taken before the effects are added: the mesh behind currentMesh() is the one they
  // change.
  const Engine::SdfMesh rest = s.body->currentMesh();
  auto* fade = s.body->gameObject().AddComponent<SdfFadeInQuadByQuad>();
  auto* pop = s.body->gameObject().AddComponent<SdfPopQuadByQuad>();
  fade->elapsedTime = pop->elapsedTime = 0.2f;  // glyph times 0.5, 0.25, 0
  // The times were written to plain fields, so the modifier has to be told to run the effects
  // again.
  s.bodyModifier->Refresh();
  const Engine::SdfMesh& mesh = s.body->currentMesh();
  EXPECT_FLOAT_EQ(mesh.colors[0].a, 0.5f);
  EXPECT_FLOAT_EQ(mesh.colors[4].a, 0.25f);
  EXPECT_EQ(mesh.colors[8], (Engine::Color{0, 0, 0, 0}));
  // The hop follows 32·t·(1 − t): 8 at t = 0.5 and 6 at t = 0.25. The third glyph, at t = 0, has
  // not left its place.
  EXPECT_NEAR(mesh.vertices[0].y - rest.vertices[0].y, 8, 1e-4f);
  EXPECT_NEAR(mesh.vertices[4].y - rest.vertices[4].y, 6, 1e-4f);
  EXPECT_EQ(mesh.vertices[8], rest.vertices[8]);
  EXPECT_EQ(mesh.vertices[0].x, rest.vertices[0].x);
}

TEST_F(SdfEffects, AutoPlayRefreshesOnlyWhileAGlyphMoves) {
  SdfStage s;
  s.body->SetText("あいう");
  auto* pop = s.body->gameObject().AddComponent<SdfPopQuadByQuad>();
  pop->autoPlay = true;
  (void)s.body->mesh();
  int refreshed = 0;
  for (int frame = 0; frame < 90; ++frame) {
    s.app->Step(1.0 / 60);
    // Reading the mesh rebuilds it and clears the flag. Without that read one request would be
    // counted again in each later frame.
    if (s.body->verticesDirty()) {
      ++refreshed;
      (void)s.body->mesh();
    }
  }
  // Three glyphs take 0.4 + 2 × 0.1 = 0.6 s, about 36 of the 90 frames; the slack covers the first
  // and last frame.
  EXPECT_NEAR(refreshed, pop->GetDuration(3) * 60, 2);
}

TEST_F(SdfEffects, TypingRevealsBodyAndRubyTogether) {
  SdfStage s;
  auto* rubyTyping = s.rubyLabel->gameObject().AddComponent<SdfTypingEffect>();
  auto* fade = s.body->gameObject().AddComponent<SdfFadeInQuadByQuad>();
  SdfRubyTextTypingEffect typing(StringWithRuby::Parse(u"あ{漢字:かん}い"), *s.ruby, rubyTyping, {fade});
  EXPECT_EQ(typing.bodyQuadCountRubyQuadCountMap(), (std::vector<int>{0, 0, 1, 2, 2}));
  EXPECT_FLOAT_EQ(typing.duration(), 0.7f);
  // Body glyph k starts at 0.1·k s, and the times lie between two starts to keep clear of
  // rounding. The readings lag one body glyph behind: at 0.25 s three glyphs have started, and the
  // map is read at 2, giving 1.
  for (const auto& [time, bodyGlyphs, readingGlyphs] :
       {std::tuple{0.05f, 1, 0}, std::tuple{0.15f, 2, 0}, std::tuple{0.25f, 3, 1}, std::tuple{0.35f, 4, 2}}) {
    SCOPED_TRACE(time);
    typing.Update(time);
    EXPECT_EQ(s.Shown(*s.body), bodyGlyphs);
    EXPECT_EQ(s.Shown(*s.rubyLabel), readingGlyphs);
  }
  // The readings stay over their base through the typing refreshes.
  const CharacterPosition base = s.Base(1, 2);
  const Engine::SdfMesh& mesh = s.rubyLabel->currentMesh();
  EXPECT_NEAR(BoxOf(mesh, 0).minX, base.left, 0.01f);
  EXPECT_NEAR(BoxOf(mesh, 1).maxX, base.right, 0.01f);
}

}  // namespace
}  // namespace Orin
