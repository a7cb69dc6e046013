/*
 * Tells a story scene as a lazy run of commands that a reader pulls one by one. Create fills a
 * script with pictures, music, a chime and voice clips, and Execute builds its commands from those
 * fields as it reaches them. Progress is not kept in the script: Clear and Unlocked share one
 * chapter flag in the save data.
 */
#include "orin/novels/A.h"

#include "orin/files/SaveData.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/StoryAssets.h"
#include "orin/sound/GameMusic.h"

namespace Orin::Novels {

std::shared_ptr<A> A::Create() {
  auto script = std::make_shared<A>();
  // The picture names spell out the letter themselves, while the voices are found through
  // AssetName, so changing AssetName alone would not move the pictures.
  script->background = StoryAssets::Backdrop("bg_A");
  script->image1 = StoryAssets::Still("A_image1");
  script->image2 = StoryAssets::Still("A_image2");
  script->image3 = StoryAssets::Still("A_image3");
  script->image4 = StoryAssets::Still("A_image4");
  script->music = StoryAssets::Piece(GameMusic::Event);
  script->chime = StoryAssets::Effect("school_chime");
  // The count must cover the highest index passed to At in Execute, which is 12 for these 13
  // clips. An index past the end of the list gives a line without a voice.
  script->voices = StoryAssets::Voices(AssetName, VoiceCount);
  return script;
}

bool A::Unlocked() const { return Files::SaveData::Chapter1Cleared(); }

// Can be const because the change lands in the save data, where Unlocked reads it back.
void A::Clear() const { Files::SaveData::SetChapter1Cleared(true); }

LocalizationKey A::Title() const { return LocalizationKey::CreateRaw("第一章　七年ぶりの勝負"); }

// The coroutine reads the fields through this object, so the script must stay alive and its fields
// filled until the last step has been taken.
Generator<CommandPtr> A::Execute() const {
  using enum Character;
  // Backdrop and music come before the fade, so the scene is already set up when it starts to
  // appear.
  co_yield ChangeImage(background);
  co_yield PlayMusic(music);
  co_yield FadeIn();
  // Narration and the player's lines carry her portrait too. To change her look for a stretch of
  // talk, change it on the replies in between as well, or it will jump back.
  co_yield Talk(地の文, "最後の一枚が場に落ちる。勝負は、俺の勝ちだった。",
                Portrait::弱気(), nullptr, false);
  co_yield ChangeImage(image1);
  co_yield Talk(女, "うそ……。七年も練習したのに……。",
                Portrait::弱気(), At(voices, 0), false);
  co_yield Talk(地の文, "ノエラは机に{突:つ}っ{伏:ぷ}したまま動かない。散らばったカードが、夕日で赤く{染:そ}まっている。",
                Portrait::弱気(), nullptr, false);
  co_yield Talk(男, "……昔より、ずっと速くなってた。",
                Portrait::弱気(), nullptr, false);
  co_yield Talk(女, "{慰:なぐさ}めなんていらない。負けは負けだもん。",
                Portrait::弱気(), At(voices, 1), false);
  co_yield Talk(地の文, "声が少し{震:ふる}えている。泣き虫なところは、変わっていないらしい。",
                Portrait::弱気(), nullptr, false);
  co_yield Talk(男, "泣いてるのか？",
                Portrait::弱気(), nullptr, false);
  co_yield Talk(女, "な、泣いてない！　目にゴミが入っただけ！",
                Portrait::驚き(), At(voices, 2), false);
  co_yield Talk(地の文, "勢いよく顔を上げた彼女の目は、真っ赤だった。",
                Portrait::驚き(), nullptr, false);
  co_yield Talk(女, "……やっぱり、あんたは強いなあ。",
                Portrait::弱気(), At(voices, 3), false);
  co_yield Talk(地の文, "そう言って、彼女はカードを一枚ずつ拾い集める。",
                Portrait::弱気(), nullptr, false);
  co_yield ChangeImage(image2);
  co_yield Talk(地の文, "箱の裏に、{油性:ゆせい}ペンで下手な星が{描:か}いてある。子どもの{頃:ころ}、俺が描いた星だ。",
                Portrait::弱気(), nullptr, false);
  co_yield Talk(男, "そのトランプ……俺のじゃないか？",
                Portrait::弱気(), nullptr, false);
  co_yield Talk(女, "い、今気づいたの！？",
                Portrait::驚き(), At(voices, 4), false);
  co_yield Talk(女, "……引っ越しの日に、あんたがくれたんでしょ。「強くなったら返しに来い」って。",
                Portrait::弱気(), At(voices, 5), false);
  co_yield Talk(地の文, "覚えている。泣きじゃくる彼女に、ほかに{渡:わた}せるものが何もなかったのだ。",
                Portrait::弱気(), nullptr, false);
  co_yield ChangeImage(image3);
  // The close-up portrait lasts exactly as long as image3: the five lines up to the return of the
  // backdrop use it.
  co_yield Talk(女, "だから、勝つまでは返さないって決めてたの。",
                Portrait::弱気アップ(), At(voices, 6), false);
  co_yield Talk(女, "……今日も、返せなかった。",
                Portrait::弱気アップ(), At(voices, 7), false);
  co_yield Talk(男, "別に、返さなくていい。",
                Portrait::弱気アップ(), nullptr, false);
  co_yield Talk(女, "だめ。それじゃ約束にならない。",
                Portrait::弱気アップ(), At(voices, 8), false);
  co_yield Talk(地の文, "{頑固:がんこ}なところも、昔のままだ。",
                Portrait::弱気アップ(), nullptr, false);
  co_yield ChangeImage(background);
  // The false means the bell rings once rather than looping. It is yielded ahead of the line that
  // mentions it, so the sound is asked for first.
  co_yield PlaySound(chime, false);
  co_yield Talk(地の文, "下校のチャイムが鳴る。窓の外で、運動部のかけ声が遠ざかっていく。",
                Portrait::弱気(), nullptr, false);
  co_yield Talk(女, "ねえ。一緒に帰ってもいい？　家、前と同じ場所なの。",
                Portrait::弱気(), At(voices, 9), false);
  co_yield Talk(男, "隣に戻ってきたのか。",
                Portrait::弱気(), nullptr, false);
  co_yield Talk(女, "……言ってなかったっけ？",
                Portrait::驚き(), At(voices, 10), false);
  co_yield Talk(地の文, "聞いていない。七年ぶりの{隣人:りんじん}は、{肝心:かんじん}なことをいつも言い忘れる。",
                Portrait::驚き(), nullptr, false);
  // No later step changes the picture, so this one stays until the closing fade.
  co_yield ChangeImage(image4);
  co_yield Talk(地の文, "川沿いの道を、二人で歩く。昔より背の{揃:そろ}った影が二つ、並んで長く{伸:の}びる。",
                Portrait::弱気(), nullptr, false);
  co_yield Talk(女, "次は負けないから。絶対、絶対に。",
                Portrait::弱気(), At(voices, 11), false);
  co_yield Talk(男, "ああ。いつでも受けて立つ。",
                Portrait::弱気(), nullptr, false);
  co_yield Talk(女, "……今の、ちょっとかっこよかったのが腹立つ。",
                Portrait::驚き(), At(voices, 12), false);
  co_yield Talk(地の文, "そう言って笑う顔は、もう泣いてはいなかった。",
                Portrait::驚き(), nullptr, false);
  co_yield Talk(地の文, "こうして隣の家に、負けず{嫌:ぎら}いが帰ってきた。",
                Portrait::弱気(), nullptr, false);
  co_yield FadeOut();
}

}  // namespace Orin::Novels
