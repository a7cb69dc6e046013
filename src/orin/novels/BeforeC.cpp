/*
 * Sets up and tells the scene on the station platform that leads into the last match. Create loads
 * what the scene shows and plays, and Execute hands it out as commands: picture, music, fade in,
 * dialogue, fade out. Nothing branches, so each full run yields the same sequence.
 */
#include "orin/novels/BeforeC.h"

#include "orin/novels/CharacterImage.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<BeforeC> BeforeC::Create() {
  auto script = std::make_shared<BeforeC>();
  script->background = StoryAssets::Backdrop("bg_BeforeC");
  script->music = StoryAssets::Piece(GameMusic::Rivalry);
  // Her lines below use the indexes 0 to 9, which is VoiceCount in full; one more line of hers
  // needs the count raised and the later indexes moved up.
  script->voices = StoryAssets::Voices(AssetName, VoiceCount);
  return script;
}

Generator<CommandPtr> BeforeC::Execute() const {
  using enum Character;
  // Set before the fade, so the screen does not uncover on the picture that was there before.
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  co_yield FadeIn();
  co_yield Talk(地の文, "三月の終わり。{鈴鳴駅:すずなりえき}のホームに、季節{外:はず}れの雪が{舞:ま}っている。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(地の文, "今日、ノエラはこの町を出る。七年前と同じ、夕方の電車で。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(女, "来てくれたんだ。見送りはいらないって言ったのに。",
                Portrait::通常(), At(voices, 0), false);
  co_yield Talk(男, "見送りじゃない。勝負しに来た。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(女, "……え？",
                Portrait::驚き(), At(voices, 1), false);
  co_yield Talk(地の文, "春まで、毎日勝負すること。指切りの約束は、まだ今日の分が残っている。",
                Portrait::驚き(), nullptr, false);
  co_yield Talk(男, "今日の分、まだだろ。",
                Portrait::驚き(), nullptr, false);
  co_yield Talk(女, "……あはは！　何それ、最高！",
                Portrait::笑顔(), At(voices, 2), false);
  co_yield Talk(地の文, "彼女は目じりを{拭:ぬぐ}いながら、{待合:まちあい}のベンチに腰を下ろす。",
                Portrait::笑顔(), nullptr, false);
  co_yield Talk(女, "電車まで二十分。一回勝負には十分ね。",
                Portrait::キリッ(), At(voices, 3), false);
  co_yield Talk(女, "言っとくけど、今日の私は今までで一番強いわよ。",
                Portrait::キリッアップ(), At(voices, 4), false);
  co_yield Talk(男, "毎日そう言ってたな。",
                Portrait::キリッアップ(), nullptr, false);
  co_yield Talk(女, "毎日強くなってるの！　記録だってつけてるんだから！",
                Portrait::怒る(), At(voices, 5), false);
  // A portrait is passed with every line, even when she is silent; the narration and his line
  // after it repeat 怒る to keep her face unchanged.
  co_yield Talk(地の文, "彼女が広げた手帳には、小さな{黒星:くろぼし}がびっしり並んでいる。{白星:しろぼし}は、一つもない。",
                Portrait::怒る(), nullptr, false);
  co_yield Talk(男, "……全部、負けか。",
                Portrait::怒る(), nullptr, false);
  co_yield Talk(女, "声に出さなくていいの。",
                Portrait::ジト目アップ(), At(voices, 6), false);
  co_yield Talk(地の文, "黒星の横には、毎回ひとことずつ書き込みがある。次は右の山から。迷ったら出す。楽しかった。",
                Portrait::ジト目アップ(), nullptr, false);
  co_yield Talk(女, "……最後のページが、まだ空いてるの。",
                Portrait::困る(), At(voices, 7), false);
  co_yield Talk(女, "そこに、白星を書きたい。",
                Portrait::困るアップ(), At(voices, 8), false);
  co_yield Talk(地の文, "雪が、彼女の髪に落ちて{溶:と}ける。",
                Portrait::困るアップ(), nullptr, false);
  co_yield Talk(男, "手加減はしない。",
                Portrait::困るアップ(), nullptr, false);
  co_yield Talk(女, "当然！　したら、一生許さないから！",
                Portrait::笑顔アップ(), At(voices, 9), false);
  // Here the portrait changes without a line of hers, from 笑顔アップ to 笑顔 and then to 通常 below.
  co_yield Talk(地の文, "ベンチの上に、星の{描:か}かれた古い箱が置かれる。",
                Portrait::笑顔(), nullptr, false);
  co_yield Talk(地の文, "最後の勝負が、始まる。",
                Portrait::通常(), nullptr, false);
  // Unlike the fade in, this one is waited for: the command ends once the screen is covered.
  co_yield FadeOut();
}

}  // namespace Orin::Novels
