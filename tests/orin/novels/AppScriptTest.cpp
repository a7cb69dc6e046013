// The game scripts' base pieces: who speaks a line in which colour, the colour texts, and the
// event scripts' album, titles and cleared flags.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "StoryFixture.h"
#include "engine/render/Sprite.h"
#include "orin/files/Prefs.h"
#include "orin/files/SaveData.h"
#include "orin/novels/A.h"
#include "orin/novels/AppScript.h"
#include "orin/novels/B.h"
#include "orin/novels/C.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/ColorUtil.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/StoryFile.h"
#include "orin/novels/Talk.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

using Character = AppScript::Character;

TEST(AppScriptTalk, EachSpeakerHasItsNameAndColour) {
  const struct {
    Character character;
    const char* name;
    Engine::Color color;
  } cases[] = {
      {Character::女, "ノエラ", Engine::Color(1, 0xDD / 255.0f, 0xEE / 255.0f, 1)},
      {Character::男, "", Engine::Color(0xDC / 255.0f, 0xDE / 255.0f, 1, 1)},
      {Character::地の文, "", Engine::Color::white()},
  };
  auto talker = std::make_shared<StoryTesting::Picture>();
  auto voice = StoryTesting::Clip("voice", 0.5f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The two overloads, plain text and localization key, go through the same checks in the loop.
    // They differ in voice and looping, which are compared separately after it.
    auto plain = AppScript::Talk(c.character, "風が強いね。", talker, voice, true);
    auto keyed = AppScript::Talk(c.character, LocalizationKey::CreateRaw("風が強いね。"), talker, nullptr, false);
    for (const auto& talk : {plain, keyed}) {
      EXPECT_EQ(talk->CharacterName().Localize(), c.name);
      EXPECT_EQ(talk->TextColor(), c.color);
      EXPECT_EQ(talk->Text().Localize(), "風が強いね。");
      EXPECT_EQ(talk->Talker(), talker);
    }
    EXPECT_EQ(plain->Voice(), voice);
    EXPECT_TRUE(plain->LoopVoice());
    EXPECT_FALSE(keyed->Voice());
    EXPECT_FALSE(keyed->LoopVoice());
  }
  // Narration is white because it has no colour of its own.
  EXPECT_EQ(AppScript::CharacterColor::CharacterColorMap().size(), 2u);
  EXPECT_FALSE(AppScript::CharacterColor::CharacterColorMap().contains(Character::地の文));
}

TEST(ColorUtil, ColourTexts) {
  using Engine::Color32;
  // The texts put alpha first while Color32 lists it last: in 80FF0000 the leading 0x80 becomes
  // the final 128. Leading hashes are skipped, even two. FF00 reads as 0x0000FF00, so green is 255
  // and alpha 0, not opaque.
  const struct {
    const char* text;
    Color32 color;
  } aarrggbb[] = {
      {"#80FF0000", {255, 0, 0, 128}},
      {"80FF0000", {255, 0, 0, 128}},
      {"##FF102030", {0x10, 0x20, 0x30, 255}},
      {"#ff0a0b0c", {10, 11, 12, 255}},
      {"#FF00", {0, 0xFF, 0, 0}},  // a short number is the low bytes
  };
  for (const auto& c : aarrggbb) EXPECT_EQ(ColorUtil::ConvertFromAarrggbb(c.text), c.color) << c.text;
  // In order: nothing at all, nothing after one or two hashes, nine digits where eight are the
  // limit, a letter that is no hex digit, and a space inside the number.
  for (const char* broken : {"", "#", "##", "#80FF00000", "#80FG0000", "#80FF 0000"})
    EXPECT_THROW(ColorUtil::ConvertFromAarrggbb(broken), std::invalid_argument) << broken;

  // Here alpha comes last, unlike in the conversion above: #00000080 is black with alpha 0x80. Six
  // digits mean an opaque colour, and colour names are accepted as well.
  EXPECT_EQ(ColorUtil::ConvertFromString("#FFDDEEFF"), Engine::Color(1, 0xDD / 255.0f, 0xEE / 255.0f, 1));
  EXPECT_EQ(ColorUtil::ConvertFromString("#00000080"), Engine::Color(0, 0, 0, 0x80 / 255.0f));
  EXPECT_EQ(ColorUtil::ConvertFromString("#102030"), Engine::Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1));
  EXPECT_EQ(ColorUtil::ConvertFromString("red"), Engine::Color(1, 0, 0, 1));
  // This conversion reports no error but falls back to white. The cases include five digits, a
  // missing hash and a bad last digit.
  for (const char* broken : {"", "ノエラ", "#12345", "FFDDEEFF", "#FFDDEEFG"})
    EXPECT_EQ(ColorUtil::ConvertFromString(broken), Engine::Color::white()) << broken;

  // The first byte is alpha: #80FF0000 is red at half opacity.
  Engine::Color color(0.25f, 0.25f, 0.25f, 0.25f);
  // The colour starts as a grey that neither text describes, so a parse that returned true without
  // writing its result would be noticed.
  ASSERT_TRUE(ColorUtil::TryParseArgbString("#80FF0000", color));
  EXPECT_EQ(color, Engine::Color(1, 0, 0, 0x80 / 255.0f));
  ASSERT_TRUE(ColorUtil::TryParseArgbString("#FF336699", color));
  EXPECT_EQ(color, Engine::Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1));
  // On failure the caller's colour must keep its value, so a default set beforehand survives a bad
  // text.
  Engine::Color untouched(0.25f, 0.25f, 0.25f, 0.25f);
  EXPECT_FALSE(ColorUtil::TryParseArgbString("not a colour", untouched));
  EXPECT_EQ(untouched, Engine::Color(0.25f, 0.25f, 0.25f, 0.25f));

  // The maximum is taken channel by channel, alpha included: red and alpha come from the second
  // colour, green from the first.
  EXPECT_EQ(ColorUtil::Max(Engine::Color(0.1f, 0.9f, 0.5f, 0), Engine::Color(0.2f, 0.3f, 0.5f, 1)),
            Engine::Color(0.2f, 0.9f, 0.5f, 1));
}

// An event script whose stills are pictures of the test, playing its own story file; `locked`
// stands for a chapter not yet cleared.
template <class T>
class EventScript : public T {
 public:
  // The pictures are set here so that the album can be compared by sprite. The backdrop passes
  // false where the stills leave the default, which keeps it out of the album. The story text is
  // read straight from the source tree.
  explicit EventScript(bool locked) : locked_(locked) {
    this->background = std::make_shared<CharacterImage>(Sprite(), false);
    this->image1 = std::make_shared<CharacterImage>(Sprite());
    this->image2 = std::make_shared<CharacterImage>(Sprite());
    this->image3 = std::make_shared<CharacterImage>(Sprite());
    this->image4 = std::make_shared<CharacterImage>(Sprite());
    std::ifstream in(Testing::SourceDir() / "assets/story" / (std::string(T::AssetName) + ".tsv"));
    std::stringstream text;
    text << in.rdbuf();
    this->story = std::make_shared<Novels::StoryFile>(Novels::StoryFile::Parse(T::AssetName, text.str()));
  }
  // Locking can only take away: an unlocked test script still follows the rule of T.
  bool Unlocked() const override { return !locked_ && T::Unlocked(); }

 private:
  // The picture is a temporary; the shared pointer keeps its sprite alive after the picture is
  // gone.
  static std::shared_ptr<Engine::Sprite> Sprite() { return StoryTesting::Picture().Sprite(); }
  bool locked_;
};

// Checks one chapter open and then locked. Open, the album is the four stills in field order and
// the thumbnail is the first of them.
template <class T>
void ExpectAlbum(const char* title) {
  SCOPED_TRACE(title);
  EventScript<T> open(false);
  const std::vector<std::shared_ptr<Engine::Sprite>> stills = {open.image1->Sprite(), open.image2->Sprite(),
                                                               open.image3->Sprite(), open.image4->Sprite()};
  EXPECT_EQ(open.BuildAlbum(), stills);  // the backdrop is shown first but is no still
  EXPECT_EQ(open.Thumbnail(), open.image1->Sprite());
  EXPECT_EQ(open.Title().Localize(), title);

  EventScript<T> locked(true);
  const auto album = locked.BuildAlbum();
  // A locked album keeps its four places and fills them with null, so its size does not depend on
  // the lock; the thumbnail is null as well.
  EXPECT_EQ(album, std::vector<std::shared_ptr<Engine::Sprite>>(4, nullptr));
  EXPECT_FALSE(locked.Thumbnail());
}

TEST(MemoryScript, AlbumsTitlesAndTheirChapters) {
  Testing::TestApp app;
  Portrait::Register(app->resources());
  // Drops the preferences held in memory, so that the test does not start from values an earlier
  // one left there.
  Files::Prefs::Unload();
  ExpectAlbum<Novels::A>("第一章　七年ぶりの勝負");
  ExpectAlbum<Novels::B>("第二章　夏祭りの夜");
  ExpectAlbum<Novels::C>("第三章　最後の一枚");

  // Clearing a chapter records its own flag and nothing else.
  const struct {
    std::shared_ptr<Novels::MemoryScript> script;
    const char* key;
  } chapters[] = {
      {std::make_shared<Novels::A>(), Files::SaveData::Key::Chapter1Cleared},
      {std::make_shared<Novels::B>(), Files::SaveData::Key::Chapter2Cleared},
      {std::make_shared<Novels::C>(), Files::SaveData::Key::Chapter3Cleared},
  };
  // The chapters are cleared in turn and the flags add up: after i = 1 the first two keys exist
  // and the third does not. A Clear that wrote another chapter's key would break the j <= i
  // pattern.
  for (std::size_t i = 0; i < 3; ++i) {
    chapters[i].script->Clear();
    for (std::size_t j = 0; j < 3; ++j)
      EXPECT_EQ(Files::Prefs::HasKey(chapters[j].key), j <= i) << i << " " << j;
    EXPECT_TRUE(Files::Prefs::GetBool(chapters[i].key, false));
    // These are the plain scripts, without the test's lock, so the answer comes from their own
    // rule.
    EXPECT_TRUE(chapters[i].script->Unlocked());
  }
  // Forgets the values in memory, so the next read has to come from storage. A flag that Clear had
  // set but not saved would be lost here.
  Files::Prefs::Unload();
  EXPECT_TRUE(Files::Prefs::GetBool(Files::SaveData::Key::Chapter3Cleared, false));  // saved at once
}

}  // namespace
}  // namespace Orin
