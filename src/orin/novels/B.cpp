/*
 * Tells a festival scene as a lazy run of commands in which sounds, flashes and picture changes
 * are timed by their place between the lines. Create loads what the scene needs into the fields,
 * and Execute reads them while the commands are being pulled. The chapter flag in the save data
 * links the two ends: Clear sets it and Unlocked reports it.
 */
#include "orin/novels/B.h"

#include "orin/files/SaveData.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<B> B::Create() {
  auto script = std::make_shared<B>();
  // Backdrop and pictures carry the letter in their own names and the voices go through AssetName,
  // but the sound effects below have plain names without it.
  script->background = StoryAssets::Backdrop("bg_B");
  script->image1 = StoryAssets::Still("B_image1");
  script->image2 = StoryAssets::Still("B_image2");
  script->image3 = StoryAssets::Still("B_image3");
  script->image4 = StoryAssets::Still("B_image4");
  script->music = StoryAssets::Piece(GameMusic::Event);
  script->crowd = StoryAssets::Effect("crowd");
  script->geta = StoryAssets::Effect("geta");
  script->windChime = StoryAssets::Effect("wind_chime");
  script->taiko = StoryAssets::Effect("taiko");
  script->fireworkLaunch = StoryAssets::Effect("firework_launch");
  script->fireworkBurst = StoryAssets::Effect("firework_burst");
  // Execute uses the indices 0 to 13 once each and in order, which matches the count of 14. A
  // voiced line added in the middle shifts the index of those after it, and the clips must shift
  // with them.
  script->voices = StoryAssets::Voices(AssetName, VoiceCount);
  return script;
}

// Asks the save data on each call, so a change made by Clear shows without rebuilding the script.
bool B::Unlocked() const { return Files::SaveData::Chapter2Cleared(); }

void B::Clear() const { Files::SaveData::SetChapter2Cleared(true); }

LocalizationKey B::Title() const { return LocalizationKey::CreateRaw("第二章　夏祭りの夜"); }

// A reader that stops early leaves the remaining steps unrun. The generator works on this object's
// fields, so it must not outlive the script.
Generator<CommandPtr> B::Execute() const {
  using enum Character;
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  co_yield FadeIn();
  // The crowd is the one sound here started with true, which makes it loop under the talk. The
  // other effects pass false and play once.
  co_yield PlaySound(crowd, true);
  co_yield Talk(地の文, "勝負の結果は、言うまでもない。",
                Portrait::ジト目(), nullptr, false);
  co_yield ChangeImage(image1);
  co_yield Talk(女, "……いちご味。一番大きいの。",
                Portrait::ジト目(), At(voices, 0), false);
  co_yield Talk(男, "負けた方がおごるんじゃなかったか？",
                Portrait::ジト目(), nullptr, false);
  co_yield Talk(女, "おごるわよ！　おごるけど、自分の分は一番大きいのにするの！",
                Portrait::怒る(), At(voices, 1), false);
  co_yield ChangeImage(background);
  co_yield Talk(地の文, "彼女は二人分のかき氷を{抱:かか}えて、神社の{石段:いしだん}を上っていく。",
                Portrait::怒る(), nullptr, false);
  co_yield PlaySound(geta, false);
  // The portrait changes on a narration line here, ahead of her next words, since a portrait
  // belongs to the line and not to its speaker.
  co_yield Talk(地の文, "カラン、コロンと{下駄:げた}の音が{響:ひび}く。上まで{登:のぼ}ると、祭りの{灯:あか}りが足元に広がった。",
                Portrait::通常(), nullptr, false);
  co_yield PlaySound(windChime, false);
  co_yield Talk(女, "ここ、昔二人で見つけた場所だよね。花火が一番よく見えるの。",
                Portrait::通常(), At(voices, 2), false);
  co_yield Talk(男, "迷子になって、{偶然:ぐうぜん}見つけたんだったな。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(女, "そうそう！　あのあと、二人とも{大目玉:おおめだま}だったけど。",
                Portrait::笑顔(), At(voices, 3), false);
  co_yield Talk(地の文, "彼女はおかしそうに笑って、かき氷を一口食べる。そして、急に{黙:だま}りこんだ。",
                Portrait::笑顔(), nullptr, false);
  co_yield Talk(女, "……話したいことって、いうのはね。",
                Portrait::困る(), At(voices, 4), false);
  co_yield PlaySound(taiko, false);
  co_yield Talk(地の文, "遠くで{太鼓:たいこ}が鳴る。花火の始まる合図だ。",
                Portrait::困る(), nullptr, false);
  // The close-up holds for her confession and the two lines after it. It drops back to the plain
  // 困る when the firework goes up.
  co_yield Talk(女, "お父さんの仕事、一年だけの予定なの。春になったら、また向こうに戻るんだ。",
                Portrait::困るアップ(), At(voices, 5), false);
  co_yield Talk(男, "……そうか。",
                Portrait::困るアップ(), nullptr, false);
  co_yield Talk(地の文, "ほかに言うべき言葉があるはずなのに、何も出てこない。",
                Portrait::困るアップ(), nullptr, false);
  // Launch and burst are separate clips with her apology between them, so the rocket is heard
  // going up before she speaks and the burst answers her. Moving the line would break that
  // pairing.
  co_yield PlaySound(fireworkLaunch, false);
  co_yield Talk(女, "黙ってて、ごめん。言ったら、勝負が楽しくなくなりそうで。",
                Portrait::困る(), At(voices, 6), false);
  co_yield PlaySound(fireworkBurst, false);
  // The order is burst, flash, then the new picture, so the flash leads into the view of the sky.
  // Swapping the last two would show the fireworks before their light.
  co_yield Flash();
  co_yield ChangeImage(image2);
  co_yield Talk(地の文, "夜空に、大きな花が開く。",
                Portrait::通常(), nullptr, false);
  co_yield Talk(女, "わあ……！",
                Portrait::驚き(), At(voices, 7), false);
  co_yield Talk(地の文, "光が降るたびに、彼女の{横顔:よこがお}が赤く、青く染まる。",
                Portrait::驚き(), nullptr, false);
  co_yield Talk(男, "楽しくなくなんて、ならない。",
                Portrait::驚き(), nullptr, false);
  co_yield Talk(女, "え？",
                Portrait::驚きアップ(), At(voices, 8), false);
  co_yield Talk(男, "春まで毎日やればいい。今までどおりに。",
                Portrait::驚きアップ(), nullptr, false);
  co_yield ChangeImage(image3);
  // From here to the second burst the portraits stay close up while the mood changes from 弱気アップ to
  // 怒るアップ.
  co_yield Talk(女, "……毎日、負け続けるかもしれないよ？",
                Portrait::弱気アップ(), At(voices, 9), false);
  co_yield Talk(男, "それは知らない。",
                Portrait::弱気アップ(), nullptr, false);
  co_yield Talk(女, "そこは{嘘:うそ}でも、勝たせてやるって言うところでしょ！",
                Portrait::怒るアップ(), At(voices, 10), false);
  co_yield Talk(地の文, "怒った顔のまま、彼女は小さく{吹:ふ}き出す。泣きそうな目で、笑っていた。",
                Portrait::怒るアップ(), nullptr, false);
  co_yield PlaySound(fireworkBurst, false);
  // The second burst reuses the same clip with the single flash, and image3 stays up because no
  // picture change follows it directly.
  co_yield FlashSingle();
  co_yield Talk(女, "決めた。春までに、絶対一回は勝つ。",
                Portrait::笑顔(), At(voices, 11), false);
  co_yield Talk(女, "{指切:ゆびき}り！　春まで、毎日勝負すること！",
                Portrait::笑顔(), At(voices, 12), false);
  // The last picture of the scene: it remains through her final line and the narration until the
  // fade.
  co_yield ChangeImage(image4);
  co_yield Talk(地の文, "差し出された{小指:こゆび}は、かき氷で少し冷たかった。",
                Portrait::笑顔(), nullptr, false);
  co_yield Talk(男, "……指切りなんて、何年ぶりだ。",
                Portrait::笑顔(), nullptr, false);
  co_yield Talk(女, "七年ぶりでしょ。前のだって、まだ{有効:ゆうこう}なんだから。",
                Portrait::キリッ(), At(voices, 13), false);
  co_yield Talk(地の文, "最後の花火が消えても、小指はしばらく{離:はな}れなかった。",
                Portrait::キリッ(), nullptr, false);
  co_yield FadeOut();
}

}  // namespace Orin::Novels
