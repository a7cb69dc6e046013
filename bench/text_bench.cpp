// Rich text for the talk window: one line of dialogue parsed and wrapped for the label, and
// the typing steps built from it (one cut and one write-back per character).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "orin/text/LabelMetrics.h"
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

}  // namespace

BENCHMARK_MAIN();
