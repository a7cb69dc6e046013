/*
 * Builds the scene before a match at the summer festival and plays it as one fixed run of
 * commands. Create fills the picture, the music and the voices, and Execute reads those fields as
 * it yields one command after another. The heroine's lines pick their voices by position, so the
 * order of the clips and the order of her lines must stay in step.
 */
#include "orin/novels/BeforeB.h"

#include "orin/novels/CharacterImage.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<BeforeB> BeforeB::Create() {
  auto script = std::make_shared<BeforeB>();
  script->background = StoryAssets::Backdrop("bg_BeforeB");
  script->music = StoryAssets::Piece(GameMusic::Story);
  script->voices = StoryAssets::Voices(AssetName, VoiceCount);
  return script;
}

// The coroutine holds only a pointer to the script, so the script must outlive the generator while
// commands are still being drawn from it.
Generator<CommandPtr> BeforeB::Execute() const {
  using enum Character;
  // Picture and music come before the fade, which does not wait: the first line already starts
  // while the screen uncovers.
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  co_yield FadeIn();
  co_yield Talk(地の文, "七月の終わり。{鈴鳴:すずなり}神社の夏祭りは、今年も人であふれている。",
                Portrait::通常(), nullptr, false);
  // Only her lines carry a voice, counted from 0; his lines and the narration pass nullptr and use
  // up no number.
  co_yield Talk(女, "お待たせ！　どう？　{浴衣:ゆかた}、似合う？",
                Portrait::笑顔(), At(voices, 0), false);
  co_yield Talk(地の文, "{紺:こん}の浴衣に、{朝顔:あさがお}の{柄:がら}。{下駄:げた}を鳴らして立つ彼女は、教室で見るのとは別人のようだ。",
                Portrait::笑顔(), nullptr, false);
  // His line puts her back to the 通常 portrait; his other lines in this scene keep the one from her
  // line before.
  co_yield Talk(男, "……ああ。似合ってる。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(女, "え、素直……。ちょっと、調子{狂:くる}うんだけど。",
                Portrait::驚き(), At(voices, 1), false);
  co_yield Talk(地の文, "春に再会してから、俺たちはほとんど毎日勝負をしてきた。結果は、俺の{全勝:ぜんしょう}だ。",
                Portrait::驚き(), nullptr, false);
  co_yield Talk(女, "今、全勝とか考えてたでしょ。顔に書いてある。",
                Portrait::ジト目(), At(voices, 2), false);
  co_yield Talk(男, "考えてない。",
                Portrait::ジト目(), nullptr, false);
  co_yield Talk(女, "うそ。目が泳いでる。",
                Portrait::ジト目アップ(), At(voices, 3), false);
  co_yield Talk(地の文, "{鋭:するど}い。負けず嫌いは、人の顔色にもよく気がつく。",
                Portrait::ジト目アップ(), nullptr, false);
  co_yield Talk(女, "でも、今日は違うわよ。秘密の{特訓:とっくん}をしてきたんだから。",
                Portrait::キリッ(), At(voices, 4), false);
  co_yield Talk(男, "秘密の特訓？",
                Portrait::キリッ(), nullptr, false);
  co_yield Talk(女, "左手で出しながら、右手で次のカードをめくる練習。どう、すごいでしょ！",
                Portrait::キリッアップ(), At(voices, 5), false);
  co_yield Talk(地の文, "それは普通のやり方では、と言いかけて、やめる。本人はいたって{真剣:しんけん}だ。",
                Portrait::キリッアップ(), nullptr, false);
  co_yield Talk(女, "負けた方が、かき氷をおごること。いい？",
                Portrait::通常(), At(voices, 6), false);
  co_yield Talk(男, "向こうにいたのに、祭りの{作法:さほう}には{詳:くわ}しいんだな。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(女, "……向こうでも、毎年この祭りのこと、思い出してたの。変？",
                Portrait::困る(), At(voices, 7), false);
  co_yield Talk(地の文, "小さい頃、俺たちは毎年この{境内:けいだい}で迷子になって、一緒に{叱:しか}られた。",
                Portrait::困る(), nullptr, false);
  co_yield Talk(男, "変じゃない。",
                Portrait::困る(), nullptr, false);
  co_yield Talk(女, "……そっか。よかった。",
                Portrait::通常アップ(), At(voices, 8), false);
  // Her second line in a row still takes a number of its own: 8 above, 9 here.
  co_yield Talk(女, "それとね。花火のあとで、話したいことがあるの。",
                Portrait::通常アップ(), At(voices, 9), false);
  co_yield Talk(地の文, "いつもの勢いのない声だった。聞き返す前に、彼女はもう{屋台:やたい}の方へ歩き出している。",
                Portrait::通常アップ(), nullptr, false);
  co_yield Talk(女, "ほら、{射的:しゃてき}の台、貸してくれるって！　勝負よ！",
                Portrait::キリッ(), At(voices, 10), false);
  co_yield Talk(地の文, "屋台のおじさんが{苦笑:にがわら}いしながら空けてくれた台に、星の箱のトランプが並ぶ。",
                Portrait::キリッ(), nullptr, false);
  co_yield FadeOut();
}

}  // namespace Orin::Novels
