/*
 * Plays the farewell after the last match and ties it to the saved progress of chapter three.
 * Create loads the backdrop, four stills, the music, five sounds and the voices; Execute then
 * weaves them between the lines as commands. Each change of picture or sound stands ahead of the
 * line it belongs to, because the state recorded for a line covers only what came up to it.
 * Unlocked and Clear share one saved flag, so clearing the chapter is what opens it.
 */
#include "orin/novels/C.h"

#include "orin/files/SaveData.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<C> C::Create() {
  auto script = std::make_shared<C>();
  script->background = StoryAssets::Backdrop("bg_C");
  script->image1 = StoryAssets::Still("C_image1");
  script->image2 = StoryAssets::Still("C_image2");
  script->image3 = StoryAssets::Still("C_image3");
  script->image4 = StoryAssets::Still("C_image4");
  script->music = StoryAssets::Piece(GameMusic::Title);
  script->wind = StoryAssets::Effect("wind");
  script->stationChime = StoryAssets::Effect("station_chime");
  script->trainArrive = StoryAssets::Effect("train_arrive");
  script->departureBell = StoryAssets::Effect("departure_bell");
  script->trainDepart = StoryAssets::Effect("train_depart");
  // Execute uses the indexes 0 to 11, one for each of her lines in order, so the clips must keep
  // that order.
  script->voices = StoryAssets::Voices(AssetName, VoiceCount);
  return script;
}

// Reads the flag that Clear sets; nothing in the script object itself remembers the progress.
bool C::Unlocked() const { return Files::SaveData::Chapter3Cleared(); }

// Sets the flag to true whatever it was, so clearing the chapter a second time leaves it as it is.
void C::Clear() const { Files::SaveData::SetChapter3Cleared(true); }

LocalizationKey C::Title() const { return LocalizationKey::CreateRaw("第三章　最後の一枚"); }

Generator<CommandPtr> C::Execute() const {
  using enum Character;
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  co_yield FadeIn();
  // The true makes the sound loop, so the wind runs on under the lines that follow instead of
  // ending with the clip.
  co_yield PlaySound(wind, true);
  // The portrait runs ahead of her here: 弱気 is passed with the narration, and her first line below
  // keeps it.
  co_yield Talk(地の文, "最後の一枚を置いたのは、俺だった。",
                Portrait::弱気(), nullptr, false);
  // Must stay ahead of her line: the line's record then holds image1, while in the opposite order
  // a seek to that line would bring back the backdrop.
  co_yield ChangeImage(image1);
  co_yield Talk(女, "……やっぱり、勝てなかったかあ。",
                Portrait::弱気(), At(voices, 0), false);
  co_yield Talk(地の文, "ノエラは空を見上げて、白い息を長く{吐:は}いた。",
                Portrait::弱気(), nullptr, false);
  co_yield Talk(女, "でも、今日が一番{惜:お}しかったでしょ？",
                Portrait::笑顔(), At(voices, 1), false);
  co_yield Talk(男, "ああ。最後は本気で{焦:あせ}った。",
                Portrait::笑顔(), nullptr, false);
  co_yield Talk(女, "ふふん。じゃあ手帳には、楽しかったって書いとく。",
                Portrait::笑顔アップ(), At(voices, 2), false);
  co_yield ChangeImage(image2);
  co_yield Talk(地の文, "彼女はカードを{揃:そろ}えて箱にしまうと、両手で俺に差し出した。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(女, "これ、返す。",
                Portrait::通常(), At(voices, 3), false);
  co_yield Talk(男, "勝つまで返さないんじゃなかったのか。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(女, "そのつもりだったけど……もう十分、強くなったと思うの。あんたのおかげで。",
                Portrait::困る(), At(voices, 4), false);
  co_yield Talk(女, "だから、持ってて。向こうで{寂:さび}しくなっても、{我慢:がまん}できるように。",
                Portrait::困るアップ(), At(voices, 5), false);
  co_yield Talk(地の文, "意味が逆だ、と思う。寂しくなるのは、持っていない方のはずだ。",
                Portrait::困るアップ(), nullptr, false);
  // A still stays up until the next change, so the platform has to be set again or image2 would
  // remain through the train's arrival.
  co_yield ChangeImage(background);
  co_yield PlaySound(stationChime, false);
  co_yield Talk(地の文, "ホームにチャイムが鳴る。電車が近づいている。",
                Portrait::通常(), nullptr, false);
  // Played once, like the chime, and started ahead of the narration that describes it.
  co_yield PlaySound(trainArrive, false);
  co_yield Talk(地の文, "雪を巻き上げて、電車が入ってくる。",
                Portrait::驚き(), nullptr, false);
  co_yield Talk(男, "……俺が勝ったら、って話。覚えてるか。",
                Portrait::驚き(), nullptr, false);
  co_yield Talk(女, "え？　教室で言ってた……？",
                Portrait::驚きアップ(), At(voices, 6), false);
  co_yield Talk(男, "何でも一つ、言うことを聞く。俺のは後で決めるって、お前が言った。",
                Portrait::驚きアップ(), nullptr, false);
  // The portrait turns to キリッ on the narration, ahead of his wish, and not on a line of hers.
  co_yield Talk(地の文, "七年前、泣いている彼女に、俺はこの箱しか渡せなかった。今は、言葉を渡せる。",
                Portrait::キリッ(), nullptr, false);
  co_yield Talk(男, "これは{預:あず}かっとく。だから、必ず取り返しに来い。",
                Portrait::キリッ(), nullptr, false);
  co_yield Talk(女, "……それが、お願い？",
                Portrait::驚き(), At(voices, 7), false);
  co_yield Talk(男, "ああ。勝つまで、何度でも。",
                Portrait::驚き(), nullptr, false);
  co_yield Talk(女, "ずるい……。そんなの、私のお願いと同じじゃない。",
                Portrait::弱気アップ(), At(voices, 8), false);
  co_yield ChangeImage(image3);
  co_yield Talk(地の文, "彼女は泣きながら笑った。七年前とは違う、{晴:は}れやかな泣き顔だった。",
                Portrait::弱気アップ(), nullptr, false);
  co_yield Talk(女, "夏休みには帰ってくる。そのときは、{覚悟:かくご}しといてよね！",
                Portrait::笑顔(), At(voices, 9), false);
  co_yield Talk(男, "練習しとけよ。",
                Portrait::笑顔(), nullptr, false);
  co_yield Talk(女, "言われなくても！",
                Portrait::怒る(), At(voices, 10), false);
  co_yield PlaySound(departureBell, false);
  co_yield Talk(地の文, "発車のベルが鳴る。ドアが閉まる{直前:ちょくぜん}、彼女は{振:ふ}り返った。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(女, "次は絶対、私が勝つから！",
                Portrait::キリッアップ(), At(voices, 11), false);
  // Holds the story for about 0.7 s, two flickers of 0.2 s and a pause of 0.3 s, with input
  // blocked so that a click cannot skip into the next line.
  co_yield Flash();
  // Reached once the last white is up, so the train's sound and the next line begin while that
  // white is still clearing.
  co_yield PlaySound(trainDepart, false);
  co_yield Talk(地の文, "七年前と同じ言葉。けれど今度の彼女は、笑っていた。",
                Portrait::キリッアップ(), nullptr, false);
  co_yield ChangeImage(image4);
  // The pause lies between the picture change and the next line, so image4 stands for a moment
  // before the narration goes on.
  co_yield Wait(1.5f);
  co_yield Talk(地の文, "電車の{灯:あか}りが、雪の向こうに小さくなっていく。",
                Portrait::通常(), nullptr, false);
  // The wind is started again as a loop for the closing lines, after the four sounds played once
  // since it began.
  co_yield PlaySound(wind, true);
  co_yield Talk(地の文, "手の中の箱は、まだ少し温かい。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(地の文, "次の勝負は、夏。俺はたぶん、また勝つだろう。",
                Portrait::笑顔(), nullptr, false);
  co_yield Talk(地の文, "そして彼女は、負けて、{悔:くや}しがって、最後には笑うのだ。",
                Portrait::笑顔(), nullptr, false);
  co_yield FadeOut();
}

}  // namespace Orin::Novels
