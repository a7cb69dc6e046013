// The glyph effects of plain labels: each run on a small fixture mesh where the arithmetic
// shows, and on real labels where the frame loop, the rebuilds and the component order matter.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Time.h"
#include "orin/common/Utf.h"
#include "orin/text/DescentQuadByQuad.h"
#include "orin/text/DirectionalGradation.h"
#include "orin/text/EffectStage.h"
#include "orin/text/FadeInQuadByQuad.h"
#include "orin/text/Gradation.h"
#include "orin/text/Outline8.h"
#include "orin/text/PopQuadByQuad.h"
#include "orin/text/RadialGradation.h"
#include "orin/text/RubyText.h"
#include "orin/text/RubyTextTypingEffect.h"
#include "orin/text/TypingEffect.h"
#include "orin/text/UIVerticesPool.h"
#include "orin/text/Vibrate.h"

namespace Orin {
namespace {

using Engine::Color32;
using Engine::UIVertex;
using Engine::VertexHelper;

// n glyph quads side by side, 10 wide and 20 high, in the labels' corner order.
VertexHelper Quads(int n, Color32 color = {255, 255, 255, 255}) {
  VertexHelper vh;
  for (int q = 0; q < n; ++q) {
    const float x = 10.0f * static_cast<float>(q);
    UIVertex quad[4];
    // Corners are placed by name, so the tests can rely on the labels' numbering: quad q owns
    // vertices 4q to 4q + 3, the upper two first.
    quad[Engine::QuadCorner::TopLeft] = {{x, 20, 0}, color, {}};
    quad[Engine::QuadCorner::TopRight] = {{x + 10, 20, 0}, color, {}};
    quad[Engine::QuadCorner::BottomRight] = {{x + 10, 0, 0}, color, {}};
    quad[Engine::QuadCorner::BottomLeft] = {{x, 0, 0}, color, {}};
    vh.AddUIVertexQuad(quad);
  }
  return vh;
}

// A bare object without a label or text. Tests call ModifyMesh themselves on a mesh from Quads, so
// no frame loop or rebuild comes between the effect and its result.
struct Bench : TextTesting::EffectStage {
  Engine::GameObject* object = Place("Effects", {200, 100});
  template <class T>
  T* Add() {
    return object->AddComponent<T>();
  }
};

// Height of a quad's top left corner above its place in Quads, where the top is at y = 20. It
// means nothing for meshes made in another way.
float LiftOf(const VertexHelper& vh, int quad) { return vh.vertices()[static_cast<std::size_t>(quad * 4)].position.y - 20; }

TEST(QuadByQuad, TimingOfEachGlyph) {
  // The last of five glyphs starts after four delays: 4 × 0.1 + 0.4.
  EXPECT_FLOAT_EQ(QuadByQuad::GetDuration(5, 0.1f, 0.4f), 0.8f);
  // The arguments are glyph, glyph count, delay, elapsed time, duration and direction. The result
  // is (elapsed − delay × glyph) / duration: 0.25 / 0.4 for glyph 0 and 0.05 / 0.4 for glyph 2. It
  // is not clamped, so a negative value tells that a glyph has not started.
  EXPECT_FLOAT_EQ(QuadByQuad::GetNormalizedTime(0, 5, 0.1f, 0.25f, 0.4f, false), 0.625f);
  EXPECT_FLOAT_EQ(QuadByQuad::GetNormalizedTime(2, 5, 0.1f, 0.25f, 0.4f, false), 0.125f);
  EXPECT_LT(QuadByQuad::GetNormalizedTime(3, 5, 0.1f, 0.25f, 0.4f, false), 0);
  // From the right, glyph 4 of 5 takes the place of glyph 0.
  EXPECT_FLOAT_EQ(QuadByQuad::GetNormalizedTime(4, 5, 0.1f, 0.25f, 0.4f, true), 0.625f) << "right to left";
  EXPECT_LT(QuadByQuad::GetNormalizedTime(0, 5, 0.1f, 0.25f, 0.4f, true), 0);
}

TEST(QuadByQuad, PopDescentAndFadeInByTheirTime) {
  Bench b;
  auto* pop = b.Add<PopQuadByQuad>();
  // Quad k's time is (elapsed - 0.1 k) / 0.4: at 0.2 the quads are at 0.5, 0.25, 0, -0.25.
  pop->SetElapsedTime(0.2f);
  VertexHelper vh = Quads(4);
  pop->ModifyMesh(vh);
  EXPECT_FLOAT_EQ(LiftOf(vh, 0), 8) << "the top of the hop at t = 0.5";
  // The hop is 4 × 8 × t × (1 − t), so 32 × 0.25 × 0.75 = 6.
  EXPECT_FLOAT_EQ(LiftOf(vh, 1), 6) << "t = 0.25";
  EXPECT_FLOAT_EQ(LiftOf(vh, 2), 0);
  EXPECT_FLOAT_EQ(LiftOf(vh, 3), 0) << "not started: at rest";
  EXPECT_EQ(vh.vertices()[1].position.x, 10) << "only y moves";

  auto* descent = b.Add<DescentQuadByQuad>();
  pop->SetEnabled(false);
  descent->SetElapsedTime(0.2f);
  // Effects change the mesh in place, so each one starts from fresh quads.
  vh = Quads(4);
  descent->ModifyMesh(vh);
  // The descent runs down in a straight line from 8: 8 × (1 − 0.5) = 4, and 8 × (1 − 0.25) = 6 for
  // the next quad. The last quad, at t = −0.25, stays where it was drawn.
  EXPECT_FLOAT_EQ(LiftOf(vh, 0), 4);
  EXPECT_FLOAT_EQ(LiftOf(vh, 1), 6);
  EXPECT_FLOAT_EQ(LiftOf(vh, 3), 0);

  auto* fade = b.Add<FadeInQuadByQuad>();
  fade->SetElapsedTime(0.2f);
  // Three different channels show that red, green and blue are kept while the alpha fades, and
  // that a hidden glyph loses all four.
  vh = Quads(4, {200, 100, 50, 255});
  fade->ModifyMesh(vh);
  EXPECT_EQ(vh.vertices()[0].color, (Color32{200, 100, 50, 127})) << "255 × 0.5, truncated";
  EXPECT_EQ(vh.vertices()[8].color, (Color32{0, 0, 0, 0})) << "t = 0 hides";
  EXPECT_EQ(vh.vertices()[12].color, (Color32{0, 0, 0, 0}));
  // Long past the end at 0.7 s: the last quad's time is (2 − 0.3) / 0.4 = 4.25, and the alpha must
  // stop at the glyph's own.
  fade->SetElapsedTime(2);
  vh = Quads(4, {200, 100, 50, 255});
  fade->ModifyMesh(vh);
  EXPECT_EQ(vh.vertices()[12].color, (Color32{200, 100, 50, 255})) << "done: as drawn";
}

TEST(QuadByQuad, LoopWrapsTheClock) {
  Bench b;
  auto* pop = b.Add<PopQuadByQuad>();
  pop->loop = true;
  pop->SetElapsedTime(0.9f);  // five quads last 0.8 s: like 0.1
  VertexHelper looped = Quads(5);
  pop->ModifyMesh(looped);
  pop->loop = false;
  pop->SetElapsedTime(0.1f);
  VertexHelper plain = Quads(5);
  pop->ModifyMesh(plain);
  // At 0.1 s quad 0 is at t = 0.25 and lifted by 6, while the others rest. A clock that did not
  // wrap would have all five at rest. The comparison is near, not exact, because the wrapped time
  // carries a rounding error.
  for (int q = 0; q < 5; ++q) EXPECT_NEAR(LiftOf(looped, q), LiftOf(plain, q), 1e-4f) << q;
}

TEST(TypingEffect, HidesEveryGlyphFromTheCount) {
  Bench b;
  auto* typing = b.Add<TypingEffect>();
  // The hidden quads are those left over after the count, 3 − count, and none once the count
  // reaches or passes the number of glyphs.
  for (const auto& [count, hidden] : {std::pair{0, 3}, std::pair{2, 1}, std::pair{3, 0}, std::pair{7, 0}}) {
    typing->SetVisibleQuadCount(count);
    VertexHelper vh = Quads(3);
    typing->ModifyMesh(vh);
    int hiddenQuads = 0;
    // Looks at the fourth corner, so a quad cleared only at its first corners would not pass as
    // hidden.
    for (int q = 0; q < 3; ++q) hiddenQuads += vh.vertices()[static_cast<std::size_t>(q * 4 + 3)].color == Color32{0, 0, 0, 0};
    EXPECT_EQ(hiddenQuads, hidden) << count;
  }
}

TEST(Gradations, ColoursAtTheirRounding) {
  Bench b;
  auto* gradation = b.Add<Gradation>();
  gradation->color = {1, 0.5f, 0.25f, 1};
  VertexHelper vh = Quads(2);
  gradation->ModifyMesh(vh);
  for (int i = 0; i < 8; ++i) {
    // Corners 2 and 3 of a quad are the lower two, and they are the ones the gradation colours by
    // default. There 0.5 × 255 = 127.5 becomes 128 and 0.25 × 255 = 63.75 becomes 64.
    const bool bottom = i % 4 >= 2;
    EXPECT_EQ(vh.vertices()[static_cast<std::size_t>(i)].color,
              bottom ? (Color32{255, 128, 64, 255}) : (Color32{255, 255, 255, 255}))
        << i << ": the third and fourth corners, rounded to nearest";
  }
  gradation->targetVertices.clear();
  vh = Quads(1);
  gradation->ModifyMesh(vh);
  EXPECT_EQ(vh.vertices()[3].color, (Color32{255, 255, 255, 255})) << "no flags, no change";
  gradation->SetEnabled(false);

  // Upwards: the lowest vertices keep their colour, the highest get exactly color × theirs.
  auto* directional = b.Add<DirectionalGradation>();
  directional->angle = 90;
  directional->color = {100, 200, 0, 255};
  vh = Quads(2, {200, 100, 255, 255});
  directional->ModifyMesh(vh);
  EXPECT_EQ(vh.vertices()[Engine::QuadCorner::BottomLeft].color, (Color32{200, 100, 255, 255}));
  EXPECT_EQ(vh.vertices()[Engine::QuadCorner::TopLeft].color, (Color32{78, 78, 0, 255}))
      << "200 × 100/255 = 78.4, 100 × 200/255 = 78.4";
  directional->SetEnabled(false);

  auto* radial = b.Add<RadialGradation>();
  radial->color = {0, 0, 0, 255};
  // The share of the colour grows with the distance from the pivot, divided by maxRadius: 10 / 20
  // is half way, and the corner at (20, 20) is about 28.3 away, past the end.
  radial->maxRadius = 20;
  vh = Quads(2, {255, 255, 255, 255});
  radial->ModifyMesh(vh);
  // Finds a vertex by its exact position. Two quads meet at x = 10, but the colour depends on
  // position alone, so the first match will do. It holds vh by reference and therefore reads the
  // new mesh after vh is assigned again.
  auto at = [&](float x, float y) {
    for (const UIVertex& v : vh.vertices())
      if (v.position.x == x && v.position.y == y) return v.color;
    // A colour that no check expects, so a position without a vertex fails the test.
    return Color32{1, 2, 3, 4};
  };
  EXPECT_EQ(at(0, 0), (Color32{255, 255, 255, 255})) << "at the pivot";
  EXPECT_EQ(at(10, 0), (Color32{128, 128, 128, 255})) << "half way: 127.5 rounds up";
  EXPECT_EQ(at(20, 0), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(at(20, 20), (Color32{0, 0, 0, 255})) << "beyond maxRadius: clamped";
  radial->reverse = true;
  vh = Quads(2, {255, 255, 255, 255});
  radial->ModifyMesh(vh);
  EXPECT_EQ(at(0, 0), (Color32{0, 0, 0, 255}));
}

TEST(Outline8, NineBlocksWithTheGlyphsLastAndUnchanged) {
  Bench b;
  auto* outline = b.Add<Outline8>();
  outline->SetEffectColor({0, 0, 0, 1});
  outline->SetEffectDistance({2, 3});
  outline->offset = {1, 0};
  VertexHelper vh = Quads(2, {255, 255, 255, 200});
  std::vector<UIVertex> input;
  // Taken before the effect runs, since ModifyMesh rewrites vh.
  vh.GetUIVertexStream(input);
  const int n = static_cast<int>(input.size());
  outline->ModifyMesh(vh);
  std::vector<UIVertex> out;
  vh.GetUIVertexStream(out);
  ASSERT_EQ(static_cast<int>(out.size()), 9 * n);
  EXPECT_TRUE(std::equal(input.begin(), input.end(), out.end() - n)) << "the glyphs are drawn last";
  // In the order the blocks are written: x from −1 to 1, and y within each x, without the centre.
  // Block m is compared with direction m, so a change in the drawing order fails here too.
  const std::pair<int, int> directions[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
  for (int m = 0; m < 8; ++m) {
    const UIVertex& shadow = out[static_cast<std::size_t>(m * n)];
    // Direction times distance, plus the offset: the first block is moved by −1 × 2 + 1 = −1 in x
    // and −1 × 3 + 0 = −3 in y.
    EXPECT_FLOAT_EQ(shadow.position.x, input[0].position.x + 2.0f * static_cast<float>(directions[m].first) + 1) << m;
    EXPECT_FLOAT_EQ(shadow.position.y, input[0].position.y + 3.0f * static_cast<float>(directions[m].second)) << m;
    EXPECT_EQ(shadow.color, (Color32{0, 0, 0, 200})) << "colour alpha × the glyph's own";
  }
}

TEST(UIVerticesPool, HandsOutOneSpareList) {
  std::vector<UIVertex> a = UIVerticesPool::Get();
  // Makes the list own storage, so that the address compared below is a real one.
  a.resize(100);
  const UIVertex* storage = a.data();
  UIVerticesPool::Release(std::move(a));
  std::vector<UIVertex> again = UIVerticesPool::Get();
  EXPECT_EQ(again.data(), storage) << "the same storage comes back";
  EXPECT_TRUE(again.empty());
  // The spare list is still held by the caller here, so the pool has nothing to hand out. A list
  // with no capacity shows that no storage is shared between the two.
  EXPECT_EQ(UIVerticesPool::Get().capacity(), 0u) << "a nested Get gets a fresh list";
  UIVerticesPool::Release(std::move(again));
}

// ---- on real labels, in the frame loop ----

class RealLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    ORIN_REQUIRE_FONTS();
    label = stage.PlainLabel("Line", 28);
    label->SetText("揺れる文字");
  }
  TextTesting::EffectStage stage;
  Engine::Label* label = nullptr;
};

TEST_F(RealLabel, VibrateMovesEachGlyphWithinItsRadiusAtItsInterval) {
  // A copy of the mesh before the effect exists, to measure the offsets from.
  const VertexHelper rest = label->mesh();
  auto* vibrate = label->gameObject().AddComponent<Vibrate>();
  vibrate->distance = 4;
  int rebuilds = 0;
  std::vector<Engine::Vector3> offsets;
  for (int frame = 0; frame < 60; ++frame) {
    stage.app->Step(1.0 / 60);
    // A frame without a request keeps the old offsets, so only rebuilt meshes are measured and
    // counted.
    if (!label->verticesDirty()) continue;
    ++rebuilds;
    const VertexHelper& shaken = label->mesh();
    ASSERT_EQ(shaken.currentVertCount(), rest.currentVertCount());
    for (int q = 0; q < shaken.currentVertCount() / 4; ++q) {
      // The shift of the glyph's first corner. The other three must have the same shift, or the
      // glyph would be bent instead of moved.
      const Engine::Vector3 d = shaken.vertices()[static_cast<std::size_t>(q * 4)].position -
                                rest.vertices()[static_cast<std::size_t>(q * 4)].position;
      EXPECT_LE(d.Magnitude(), 4.0001f);
      for (int k = 1; k < 4; ++k) {
        const Engine::Vector3 dk = shaken.vertices()[static_cast<std::size_t>(q * 4 + k)].position -
                                   rest.vertices()[static_cast<std::size_t>(q * 4 + k)].position;
        EXPECT_NEAR((dk - d).Magnitude(), 0, 1e-4f) << "a glyph moves as one";
      }
      offsets.push_back(d);
    }
  }
  // One second at 1/15 s: 14 or 15 new sets of offsets, not one per frame.
  EXPECT_GE(rebuilds, 13);
  EXPECT_LE(rebuilds, 16);
  // The first two entries are glyphs 0 and 1 of the same rebuild.
  EXPECT_NE(offsets[0], offsets[1]) << "each glyph its own offset";

  // An interval of 0 holds the text still and rebuilds nothing.
  vibrate->interval = 0;
  // With an interval of 0 the effect asks for nothing itself, so the rebuild that shows the text
  // at rest is requested by hand.
  label->SetVerticesDirty();
  EXPECT_EQ(label->mesh().vertices(), rest.vertices());
  for (int frame = 0; frame < 10; ++frame) {
    stage.app->Step(1.0 / 60);
    EXPECT_FALSE(label->verticesDirty());
  }
  // Switched off, the next rebuild shows the glyphs at rest.
  vibrate->interval = 0.05f;
  // Five frames are about 0.083 s, longer than the interval, so the glyphs have been moved again
  // before the effect is switched off.
  stage.app->RunFrames(5, 1.0 / 60);
  vibrate->SetEnabled(false);
  EXPECT_EQ(label->mesh().vertices(), rest.vertices());
}

TEST_F(RealLabel, AnimationRebuildsOnlyWhileSomethingMoves) {
  auto* fade = label->gameObject().AddComponent<FadeInQuadByQuad>();
  fade->autoPlay = true;
  (void)label->mesh();
  // Five glyphs last 0.4 + 4 × 0.1 = 0.8 s, about 48 of the 120 frames.
  const float duration = fade->GetDuration(5);
  int dirtyFrames = 0;
  for (int frame = 0; frame < 120; ++frame) {
    stage.app->Step(1.0 / 60);
    if (label->verticesDirty()) {
      ++dirtyFrames;
      (void)label->mesh();
    }
  }
  EXPECT_NEAR(dirtyFrames, duration * 60, 2) << "a rebuild per frame while glyphs fade, none after";
  EXPECT_EQ(label->mesh().vertices().back().color.a, 255);

  auto* typing = label->gameObject().AddComponent<TypingEffect>();
  typing->SetVisibleQuadCount(9);
  (void)label->mesh();
  // Both 9 and 12 show all five glyphs, so the setter has nothing to redraw; going down to 2 hides
  // three of them.
  typing->SetVisibleQuadCount(12);
  EXPECT_FALSE(label->verticesDirty()) << "beyond the glyph count nothing changes";
  typing->SetVisibleQuadCount(2);
  EXPECT_TRUE(label->verticesDirty());
}

TEST_F(RealLabel, EffectsRunInComponentOrder) {
  // Typing then gradation: the gradation paints the hidden glyphs' lower corners back in.
  // Gradation then typing: hidden glyphs stay hidden.
  for (bool typingFirst : {true, false}) {
    SCOPED_TRACE(typingFirst ? "typing first" : "gradation first");
    Engine::Label* l = stage.PlainLabel(typingFirst ? "TypingFirst" : "GradationFirst", 28);
    l->SetText("順番");
    // The order of the AddComponent calls is the order in which the effects run, so the typing
    // effect is added on one side of the gradation or the other.
    TypingEffect* typing = nullptr;
    if (typingFirst) typing = l->gameObject().AddComponent<TypingEffect>();
    auto* gradation = l->gameObject().AddComponent<Gradation>();
    gradation->color = {1, 0, 0, 1};
    if (!typingFirst) typing = l->gameObject().AddComponent<TypingEffect>();
    typing->SetVisibleQuadCount(1);
    // The second glyph owns vertices 4 to 7. The gradation writes its colour instead of
    // multiplying by it, which is why a cleared corner turns fully red again when typing runs
    // first.
    const UIVertex& lowerCornerOfHidden = l->mesh().vertices()[4 + Engine::QuadCorner::BottomRight];
    EXPECT_EQ(lowerCornerOfHidden.color, typingFirst ? (Color32{255, 0, 0, 255}) : (Color32{0, 0, 0, 0}));
  }
}

TEST_F(RealLabel, TypingRevealsBodyAndRubyTogether) {
  Engine::Label* rubyLabel = stage.PlainRubyLabel(*label, 14);
  auto* ruby = rubyLabel->gameObject().AddComponent<RubyText>();
  ruby->bodyText = label;
  auto* rubyTyping = rubyLabel->gameObject().AddComponent<TypingEffect>();
  auto* bodyFade = label->gameObject().AddComponent<FadeInQuadByQuad>();
  bodyFade->delayPerQuad = 0.1f;

  // The constructor sets the text of both labels, so no text needs to be given to them before.
  RubyTextTypingEffect typing(StringWithRuby::Parse(u"あ{漢字:かん}い"), *ruby, rubyTyping, {bodyFade});
  EXPECT_EQ(label->text(), "あ漢字い");
  EXPECT_EQ(typing.bodyQuadCountRubyQuadCountMap(), (std::vector<int>{0, 0, 1, 2, 2}));
  EXPECT_FLOAT_EQ(typing.duration(), 0.4f + 0.1f * 3);
  auto shown = [&](const Engine::VertexHelper& mesh) {
    int n = 0;
    for (int q = 0; q < mesh.currentVertCount() / 4; ++q) n += mesh.vertices()[static_cast<std::size_t>(q * 4)].color.a > 0;
    return n;
  };
  // A body glyph shows as soon as its time has started, at 0.1 s steps. The readings follow one
  // body glyph later: at 0.35 s all four have started, and the map at 3 gives both readings. The
  // last time is the full duration.
  for (const auto& [time, bodyGlyphs, readingGlyphs] :
       {std::tuple{0.05f, 1, 0}, std::tuple{0.15f, 2, 0}, std::tuple{0.25f, 3, 1}, std::tuple{0.35f, 4, 2},
        std::tuple{0.7f, 4, 2}}) {
    SCOPED_TRACE(time);
    typing.Update(time);
    // No frame is stepped, so Update alone must leave both labels ready to be rebuilt when their
    // meshes are read.
    EXPECT_EQ(shown(label->mesh()), bodyGlyphs);
    EXPECT_EQ(shown(rubyLabel->mesh()), readingGlyphs);
  }
}

}  // namespace
}  // namespace Orin
