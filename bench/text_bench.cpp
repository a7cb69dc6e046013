// Rich text for the talk window: one line of dialogue parsed and wrapped for the label, and
// the typing steps built from it (one cut and one write-back per character).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/common/Utf.h"
#include "orin/text/LabelMetrics.h"
#include "orin/text/RubyText.h"
#include "orin/text/Vibrate.h"
#include "support/TestApp.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/Ruler.h"
#include "orin/text/TextTestSupport.h"

namespace {

using namespace Orin;
using namespace Orin::HyphenationJpns;

// 200 body characters, 5 rubies, 4 tags.
const std::u16string Line =
    u"<color=#ffcc00>{放課後:ほうかご}</color>の{教室:きょうしつ}には、もう誰も残っていなかった。"
    u"窓から差し込む{夕日:ゆうひ}が、机の上に長い影を落としている。「ねえ、まだ帰らないの？」と声をかけて"
    u"きたのは、<b>幼なじみ</b>の{彼女:かのじょ}だった。私は読みかけの本を閉じて、<i>少しだけ</i>"
    u"考えるふりをした。本当は、彼女が来るのを待っていたのだ。トランプを取り出すと、彼女は「またス"
    u"ピード？」と笑いながらも、向かいの席に座った。<size=40>{勝負:しょうぶ}</size>はいつも一瞬で"
    u"決まる。今日こそ負けないと、私は心に誓った。";

// The talk window's label: 28 px glyphs in a 1000 px wide rectangle, about 35 a line.
struct TalkLabel {
  TextTesting::FixedAdvanceFont font{28};
  Ruler ruler;
  LabelMetrics label{1000, &font, 10, FontStyle::Normal, false};

  TalkLabel() {
    const RichTextBuilder b = RichTextBuilder::Parse(Line);
    if (b.body().size() != 200 || b.rubies().Length() != 5 || b.tags().Length() != 4) {
      std::cerr << "benchmark text is not 200 characters with 5 rubies and 4 tags: " << b.body().size() << " "
                << b.rubies().Length() << " " << b.tags().Length() << "\n";
      std::abort();
    }
  }
};

void BM_ParseAndWrap(benchmark::State& state) {
  TalkLabel t;
  (void)RichTextBuilder::Parse(Line).WrapWithHyphenation(t.label, t.ruler, false);  // warm the width cache
  for (auto _ : state) {
    RichTextBuilder wrapped = RichTextBuilder::Parse(Line).WrapWithHyphenation(t.label, t.ruler, false);
    benchmark::DoNotOptimize(wrapped);
  }
}
BENCHMARK(BM_ParseAndWrap)->Unit(benchmark::kMicrosecond);

void BM_ParseAndWrapColdCache(benchmark::State& state) {
  TalkLabel t;
  for (auto _ : state) {
    Ruler ruler;
    RichTextBuilder wrapped = RichTextBuilder::Parse(Line).WrapWithHyphenation(t.label, ruler, false);
    benchmark::DoNotOptimize(wrapped);
  }
}
BENCHMARK(BM_ParseAndWrapColdCache)->Unit(benchmark::kMicrosecond);

void BM_TypingSteps(benchmark::State& state) {
  TalkLabel t;
  const RichTextBuilder wrapped = RichTextBuilder::Parse(Line).WrapWithHyphenation(t.label, t.ruler, false);
  const int length = static_cast<int>(wrapped.body().size());
  for (auto _ : state) {
    for (int k = 1; k <= length; ++k) {
      StringWithRuby step = wrapped.Substring(0, k).ToStringWithRuby();
      benchmark::DoNotOptimize(step);
    }
  }
  state.counters["steps"] = length;
}
BENCHMARK(BM_TypingSteps)->Unit(benchmark::kMicrosecond);

// Growth with the text's length: the line above repeated to about N body characters, parsed
// and wrapped (goal: linear, 10 000 characters in <= 0.5 ms), and one typing step at the end of
// it (goal: linear at worst).
std::u16string Repeated(int bodyLength) {
  std::u16string text;
  int body = 0;
  while (body < bodyLength) {
    text += Line;
    body += 200;
  }
  return text;
}

void BM_ParseAndWrapGrowth(benchmark::State& state) {
  TalkLabel t;
  const std::u16string text = Repeated(static_cast<int>(state.range(0)));
  (void)RichTextBuilder::Parse(text).WrapWithHyphenation(t.label, t.ruler, false);
  for (auto _ : state) {
    RichTextBuilder wrapped = RichTextBuilder::Parse(text).WrapWithHyphenation(t.label, t.ruler, false);
    benchmark::DoNotOptimize(wrapped);
  }
  state.SetLabel(state.range(0) == 10000 ? "goal <= 500 us" : "goal: linear");
}
BENCHMARK(BM_ParseAndWrapGrowth)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TypingStepGrowth(benchmark::State& state) {
  TalkLabel t;
  const RichTextBuilder wrapped =
      RichTextBuilder::Parse(Repeated(static_cast<int>(state.range(0)))).WrapWithHyphenation(t.label, t.ruler, false);
  const int length = static_cast<int>(wrapped.body().size());
  for (auto _ : state) {
    StringWithRuby step = wrapped.Substring(0, length - 1).ToStringWithRuby();
    benchmark::DoNotOptimize(step);
  }
  state.SetLabel("goal: linear");
}
BENCHMARK(BM_TypingStepGrowth)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---- the talk window's labels on the real font ----

// 120 body characters with six ruby groups, one- and many-character readings.
const std::u16string TalkLine =
    u"{放課後:ほうかご}の{教室:きょうしつ}には、もう、誰も残っていなかった。窓から差し込む{夕日:ゆうひ}が、"
    u"机の上に長い影を落としている。「ねえ、まだ帰らないの？」と声をかけてきたのは{彼女:かのじょ}だった。"
    u"私は読みかけの本を閉じて、少しだけ考えるふりをした。{今日:きょう}こそ{勝:か}つと心の中で強く誓う。";

struct TalkWindow {
  Testing::TempDir dir;
  std::unique_ptr<Engine::App> app;
  Engine::Label* body = nullptr;
  Engine::Label* rubyLabel = nullptr;
  RubyText* ruby = nullptr;
  Vibrate* vibrate = nullptr;
  Ruler ruler;
  std::vector<StringWithRuby> steps;

  explicit TalkWindow(benchmark::State& state) {
    if (!Engine::FontLibrary::Instance().available()) {
      state.SkipWithError("the Noto Sans CJK fonts are not installed");
      return;
    }
    Engine::AppOptions options;
    options.headless = true;
    options.manualClock = true;
    options.dataDirectory = dir.path();
    options.logToFile = false;
    app = std::make_unique<Engine::App>(options);
    app->scenes().Register("Talk", [this](Engine::Scene& scene) {
      Engine::GameObject* canvas = Engine::GameObject::CreateRoot(scene, "Canvas");
      canvas->AddComponent<Engine::Canvas>();
      auto place = [&](const char* name) {
        Engine::GameObject* o = canvas->CreateChild(name);
        auto& rt = Engine::RectTransform::Of(*o);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({1400, 300});
        rt.SetAnchoredPosition({260, 320});
        return o->AddComponent<Engine::Label>();
      };
      body = place("Message");
      body->SetFontSize(36);
      body->SetLineSpacing(1.5f);
      vibrate = body->gameObject().AddComponent<Vibrate>();
      rubyLabel = place("Ruby");
      rubyLabel->SetFontSize(16);
      rubyLabel->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
      rubyLabel->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
      rubyLabel->SetRichText(false);
      ruby = rubyLabel->gameObject().AddComponent<RubyText>();
      ruby->bodyText = body;
    });
    app->scenes().LoadScene("Talk");
    const RichTextBuilder parsed = RichTextBuilder::Parse(TalkLine);
    const RichTextBuilder wrapped = parsed.WrapWithHyphenation(*body, ruler, false);
    if (parsed.body().size() != 120 || wrapped.rubies().Length() != 6) {
      std::cerr << "talk line is not 120 characters with 6 rubies\n";
      std::abort();
    }
    for (int k = 0; k < static_cast<int>(wrapped.body().size()); ++k)
      if (wrapped.body()[static_cast<std::size_t>(k)] != u'\n') steps.push_back(wrapped.Substring(0, k + 1).ToStringWithRuby());
    Show(steps.back());
  }

  void Show(const StringWithRuby& step) {
    body->SetText(ToUtf8(step.body()));
    ruby->Set(step);
    (void)body->mesh();
    (void)rubyLabel->mesh();
  }
};

// The effects' own work in one frame of a shaking line with its ruby, fully typed: new offsets
// for every glyph and every reading placed over its base.
void BM_TalkLineEffectsPerFrame(benchmark::State& state) {
  TalkWindow w(state);
  if (!w.app) return;
  const Engine::VertexHelper bodyMesh = w.body->mesh();
  const Engine::VertexHelper rubyMesh = w.rubyLabel->mesh();
  Engine::VertexHelper b = bodyMesh, r = rubyMesh;
  for (auto _ : state) {
    w.vibrate->ModifyMesh(b);
    w.ruby->ModifyMesh(r);
    benchmark::DoNotOptimize(b.vertices().data());
    benchmark::DoNotOptimize(r.vertices().data());
  }
  state.counters["bodyGlyphs"] = b.currentVertCount() / 4;
  state.counters["readingGlyphs"] = r.currentVertCount() / 4;
}
BENCHMARK(BM_TalkLineEffectsPerFrame)->Unit(benchmark::kMicrosecond);

// A whole typing frame in which a new character appears while the line shakes: both labels
// take their new text, lay out, build their glyph quads and run their effects.
void BM_TalkLineTypingFrame(benchmark::State& state) {
  TalkWindow w(state);
  if (!w.app) return;
  std::size_t k = 0;
  for (auto _ : state) {
    w.Show(w.steps[k]);
    k = (k + 1) % w.steps.size();
  }
  state.counters["steps"] = static_cast<double>(w.steps.size());
}
BENCHMARK(BM_TalkLineTypingFrame)->Unit(benchmark::kMicrosecond);

// After a change of language: the line wrapped again with the new face's widths (the ruler's
// width cache belongs to the old face), laid out, and its ruby placed again.
void BM_TalkLineRelayoutAfterLanguageChange(benchmark::State& state) {
  TalkWindow w(state);
  if (!w.app) return;
  const Engine::FontLanguage languages[] = {Engine::FontLanguage::English, Engine::FontLanguage::Japanese};
  int n = 0;
  for (Engine::FontLanguage l : languages) {  // both faces' advances and glyphs made once, as in play
    Engine::Label::SetDefaultLanguage(l);
    w.body->PrepareForDraw(1);
    w.rubyLabel->PrepareForDraw(1);
    w.Show(RichTextBuilder::Parse(TalkLine).WrapWithHyphenation(*w.body, w.ruler, false).ToStringWithRuby());
  }
  for (auto _ : state) {
    Engine::Label::SetDefaultLanguage(languages[n++ % 2]);
    w.body->PrepareForDraw(1);
    w.rubyLabel->PrepareForDraw(1);
    w.Show(RichTextBuilder::Parse(TalkLine).WrapWithHyphenation(*w.body, w.ruler, false).ToStringWithRuby());
  }
  Engine::Label::SetDefaultLanguage(Engine::FontLanguage::Japanese);
}
BENCHMARK(BM_TalkLineRelayoutAfterLanguageChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
