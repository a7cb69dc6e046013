/*
 * Tells the talk that leads up to the first match, as a lazy run of commands over a single
 * backdrop and one piece of music. Create loads these and the voice clips, and Execute then yields
 * the lines in order, picking each clip by its index. Expression changes come from the portrait
 * passed with a line, as the picture behind never changes.
 */
#include "orin/novels/BeforeA.h"

#include "orin/novels/CharacterImage.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<BeforeA> BeforeA::Create() {
  auto script = std::make_shared<BeforeA>();
  script->background = StoryAssets::Backdrop("bg_BeforeA");
  script->music = StoryAssets::Piece(GameMusic::Story);
  // Execute asks for the indices 0 to 8, so nine clips are needed for all of its voiced lines to
  // be heard.
  script->voices = StoryAssets::Voices(AssetName, VoiceCount);
  return script;
}

// The body runs as its commands are pulled and reads the fields at that moment, so keep the script
// alive until the walk ends.
Generator<CommandPtr> BeforeA::Execute() const {
  using enum Character;
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  // Fading in comes third so that the backdrop and the music have been requested before anything
  // is revealed.
  co_yield FadeIn();
  co_yield Talk(女, "……ねえ。もしかして、私のこと{覚:おぼ}えてない？",
                Portrait::困る(), At(voices, 0), false);
  co_yield Talk(地の文, "放課後の教室。今日来たばかりの{転校生:てんこうせい}が、俺の机の前で{眉:まゆ}を下げている。",
                Portrait::困る(), nullptr, false);
  co_yield Talk(男, "……悪い。どこかで会ったか？",
                Portrait::困る(), nullptr, false);
  co_yield Talk(地の文, "一度見たら忘れそうにない顔なのに、名前が出てこない。",
                Portrait::困る(), nullptr, false);
  co_yield Talk(女, "ノエラよ。七年前まで、あんたの{隣:となり}の家に住んでた、ノエラ。",
                Portrait::通常(), At(voices, 1), false);
  co_yield Talk(地の文, "その名前で、{縁側:えんがわ}で泣きべそをかいていた小さな女の子の顔が、はっきりと{浮:う}かぶ。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(女, "まさか本当に忘れてたなんて……。私は一日だって忘れなかったのに。",
                Portrait::困る(), At(voices, 2), false);
  co_yield Talk(男, "……忘れてない。思い出すのに、少しかかっただけだ。",
                Portrait::困る(), nullptr, false);
  co_yield Talk(女, "ふーん……。じゃあ、あの日の{約束:やくそく}も、覚えてる？",
                Portrait::弱気(), At(voices, 3), false);
  co_yield Talk(地の文, "七年前。引っ{越:こ}しの前の日まで、俺たちは毎日のようにトランプで遊んでいた。遊びはいつも、スピード。",
                Portrait::弱気(), nullptr, false);
  // Her face returns to 通常 on his line, not on one of hers: the portrait is given per line,
  // whoever speaks.
  co_yield Talk(男, "俺に一回でも勝てたら……ってやつか。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(地の文, "{結局:けっきょく}、彼女は一度も勝てなかった。最後の日も負けて、大泣きしながら車に乗っていった。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(地の文, "その彼女が今、{鞄:かばん}から古いトランプの箱を取り出す。角の{擦:す}り切れた、見覚えのある箱だ。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(女, "向こうでね、毎日練習したの。だから今日こそ、私が勝つ！",
                Portrait::笑顔(), At(voices, 4), false);
  co_yield Talk(男, "……今、ここでやるのか？",
                Portrait::通常(), nullptr, false);
  // She leans in from this line, and his reply keeps the same close-up because it remarks on how
  // near her face is.
  co_yield Talk(女, "当然でしょ！　七年も待ったんだから、一秒だって待てないわよ！",
                Portrait::怒るアップ(), At(voices, 5), false);
  co_yield Talk(男, "わかった、わかった。顔が近い。",
                Portrait::怒るアップ(), nullptr, false);
  co_yield Talk(女, "ふふん。私が勝ったら、何でも一つ、言うことを聞いてもらうからね！",
                Portrait::笑顔アップ(), At(voices, 6), false);
  co_yield Talk(男, "じゃあ、俺が勝ったら？",
                Portrait::笑顔アップ(), nullptr, false);
  // One of her lines without a clip. Indices count voiced lines only, so her next line takes 7,
  // directly after the 6 used above.
  co_yield Talk(女, "……あんたが勝つ{前提:ぜんてい}なの、{腹:はら}が立つわね。",
                Portrait::ジト目(), nullptr, false);
  co_yield Talk(地の文, "彼女は{唇:くちびる}をとがらせながら、慣れた手つきでカードを切り始める。",
                Portrait::ジト目(), nullptr, false);
  co_yield Talk(女, "……勝ったときのことしか考えてなかった。あんたのは、後で決める！",
                Portrait::困る(), At(voices, 7), false);
  co_yield Talk(女, "さあ、机を寄せて。{手加減:てかげん}なんかしたら、許さないから。",
                Portrait::通常(), At(voices, 8), false);
  co_yield Talk(地の文, "西日の{差:さ}し込む教室で、七年ぶりの勝負が始まる。",
                Portrait::通常(), nullptr, false);
  // Closes the scene that FadeIn opened. A line added to the scene belongs above this step, or it
  // would come after the fade.
  co_yield FadeOut();
}

}  // namespace Orin::Novels
