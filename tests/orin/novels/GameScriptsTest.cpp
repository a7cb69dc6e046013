// The six game scripts as the player gets them: each plays its story file inside the frame of
// backdrop, music and fade-in, closed by the fade-out; the lines kept from the first edition
// compile as they did; docs/scenario.md is the page written from the files; her voiced lines
// have their clips and every clip its line; every line fits the talk window in each language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Log.h"
#include "engine/text/FontLibrary.h"
#include "orin/novels/A.h"
#include "orin/novels/B.h"
#include "orin/novels/BeforeA.h"
#include "orin/novels/BeforeB.h"
#include "orin/novels/BeforeC.h"
#include "orin/novels/C.h"
#include "orin/novels/ChangeImage.h"
#include "orin/novels/CharacterImage.h"
#include "orin/novels/FadeIn.h"
#include "orin/novels/FadeOut.h"
#include "orin/novels/Flash.h"
#include "orin/novels/FlashSingle.h"
#include "orin/novels/Introduction.h"
#include "orin/novels/PlayMusic.h"
#include "orin/novels/PlaySound.h"
#include "orin/novels/Portrait.h"
#include "orin/novels/StopVoice.h"
#include "orin/novels/StoryAssets.h"
#include "orin/novels/Setting.h"
#include "orin/novels/StoryFile.h"
#include "orin/novels/StoryText.h"
#include "orin/novels/TalkWindow.h"
#include "orin/novels/Talk.h"
#include "orin/novels/Wait.h"
#include "ScenarioDocument.h"
#include "orin/sound/Music.h"
#include "support/TestApp.h"

namespace Orin::Novels {
namespace {

// A script with the names of its fields, so its commands can be written down as the
// scenario's tables write them.
struct Subject {
  std::string name;
  std::shared_ptr<Script> script;
  std::shared_ptr<CharacterImage> background;
  std::shared_ptr<Music> music;
  // The position in this list gives a voice its written name: index 0 becomes v0.
  std::vector<std::shared_ptr<Engine::AudioClip>> voices;
  // Keyed by the address of the picture or clip. The addresses stay valid because script, held by
  // the same Subject, owns those objects.
  std::map<const void*, std::string> fields;
};

// Takes the concrete script type because the fields are not reachable through Script. Clips are
// not entered here; LoadSubjects adds them, since each chapter has its own set.
template <class T>
Subject Describe(const std::shared_ptr<T>& script) {
  Subject s{T::AssetName, script, script->background, script->music, script->voices, {}};
  s.fields[script->background.get()] = "background";
  // Just the memory scripts have the four stills. The test must be made at compile time, as the
  // field names would not compile for the other scripts.
  if constexpr (std::is_base_of_v<MemoryScript, T>) {
    s.fields[script->image1.get()] = "image1";
    s.fields[script->image2.get()] = "image2";
    s.fields[script->image3.get()] = "image3";
    s.fields[script->image4.get()] = "image4";
  }
  return s;
}

// An effect whose file is not there yet loads as none; the test gives it a clip of its own so
// that each effect can still be told apart.
void Fill(std::shared_ptr<Engine::AudioClip>& clip, const char* name) {
  if (!clip) clip = Engine::AudioClip::Create(name, std::vector<float>(800, 0.0f), 1, 8000);
}

// Creates the six scripts in playing order, each chapter after the script that leads up to it.
// Gaps among the effects are filled before their addresses are entered and before a test compiles
// the script, so that the commands and the field map refer to the same clips.
std::vector<Subject> LoadSubjects() {
  std::vector<Subject> subjects;
  subjects.push_back(Describe(BeforeA::Create()));
  auto a = A::Create();
  Fill(a->chime, "chime");
  subjects.push_back(Describe(a));
  subjects.back().fields[a->chime.get()] = "chime";
  subjects.push_back(Describe(BeforeB::Create()));
  auto b = B::Create();
  // The list holds pointers to the script's own shared pointers, so Fill can replace the clip
  // inside the script. Naming std::pair in the first entry settles the element type for the
  // others.
  for (auto [clip, name] : {std::pair{&b->crowd, "crowd"}, {&b->geta, "geta"}, {&b->windChime, "windChime"},
                            {&b->taiko, "taiko"}, {&b->fireworkLaunch, "fireworkLaunch"},
                            {&b->fireworkBurst, "fireworkBurst"}})
    Fill(*clip, name);
  subjects.push_back(Describe(b));
  // A second list, because the addresses must be taken after Fill has put in its clips.
  for (auto [clip, name] : {std::pair{b->crowd.get(), "crowd"}, {b->geta.get(), "geta"}, {b->windChime.get(), "windChime"},
                            {b->taiko.get(), "taiko"}, {b->fireworkLaunch.get(), "fireworkLaunch"},
                            {b->fireworkBurst.get(), "fireworkBurst"}})
    subjects.back().fields[clip] = name;
  subjects.push_back(Describe(BeforeC::Create()));
  auto c = C::Create();
  for (auto [clip, name] : {std::pair{&c->wind, "wind"}, {&c->stationChime, "stationChime"},
                            {&c->trainArrive, "trainArrive"}, {&c->departureBell, "departureBell"},
                            {&c->trainDepart, "trainDepart"}})
    Fill(*clip, name);
  subjects.push_back(Describe(c));
  for (auto [clip, name] : {std::pair{c->wind.get(), "wind"}, {c->stationChime.get(), "stationChime"},
                            {c->trainArrive.get(), "trainArrive"}, {c->departureBell.get(), "departureBell"},
                            {c->trainDepart.get(), "trainDepart"}})
    subjects.back().fields[clip] = name;
  return subjects;
}

// Tells the speaker from what the finished line carries. His lines and the narration both have an
// empty name, so colour decides between them: white is narration, anything else is his.
std::string Speaker(const Talk& talk) {
  if (talk.CharacterName().Localize() == "ノエラ") return "女";
  if (talk.TextColor() == Engine::Color::white()) return "地の文";
  return "男";
}

// Finds the portrait by identity, not by content; its index in images is also its index in Names.
std::string PictureName(const std::shared_ptr<INovelImage>& image) {
  const auto& images = Portrait::Instance()->images;
  for (std::size_t i = 0; i < Portrait::Count; ++i)
    if (images[i] == image) return std::string(Portrait::Names[i]);
  return "(not a portrait)";
}

// Null is reported as unknown even if the map has an entry for it, since an asset that failed to
// load could have been entered under null.
std::string FieldName(const Subject& s, const void* field) {
  auto found = s.fields.find(field);
  return found != s.fields.end() && field ? found->second : "(unknown)";
}

// One command as docs/scenario.md writes it.
std::string Write(const Subject& s, const CommandPtr& command) {
  // A line becomes "speaker | picture | voice | text", the shape that TextOf takes apart again.
  // Other commands are written like calls or bare names.
  if (auto* talk = dynamic_cast<const Talk*>(command.get())) {
    std::string voice = "—";
    // The voice is tested for null first: a missing clip leaves null in the list, and a silent
    // line would otherwise match it and be written as voiced.
    for (std::size_t i = 0; i < s.voices.size(); ++i)
      if (talk->Voice() && talk->Voice() == s.voices[i]) voice = "v" + std::to_string(i);
    // Still a dash after the search although the line has a voice: the clip is not one of the
    // script's own.
    if (talk->Voice() && voice == "—") voice = "(a voice not of the script)";
    if (talk->LoopVoice()) voice += " looping";
    return Speaker(*talk) + " | " + PictureName(talk->Talker()) + " | " + voice + " | " + talk->Text().Localize();
  }
  if (auto* change = dynamic_cast<const ChangeImage*>(command.get()))
    return "ChangeImage(" + FieldName(s, change->Image().get()) + ")";
  if (auto* sound = dynamic_cast<const PlaySound*>(command.get()))
    return "PlaySound(" + FieldName(s, sound->audioClip.get()) + (sound->loop ? ", loop)" : ")");
  if (auto* wait = dynamic_cast<const Wait*>(command.get())) {
    // A stream writes half a second as 0.5, where std::to_string would give 0.500000.
    std::ostringstream out;
    out << "Wait(" << wait->duration << ")";
    return out.str();
  }
  if (auto* music = dynamic_cast<const PlayMusic*>(command.get()))
    return "PlayMusic(" + (music->Music() ? music->Music()->name() : std::string("none")) + ")";
  if (dynamic_cast<const FadeIn*>(command.get())) return "FadeIn";
  if (dynamic_cast<const FadeOut*>(command.get())) return "FadeOut";
  if (dynamic_cast<const Flash*>(command.get())) return "Flash";
  if (dynamic_cast<const FlashSingle*>(command.get())) return "FlashSingle";
  if (dynamic_cast<const StopVoice*>(command.get())) return "StopVoice";
  // An unlisted command still yields a row, so the row count holds and the odd command shows up in
  // a comparison.
  return "(unknown command)";
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// callers need a check of their own against empty input.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ReadScenario() { return ReadFile(Testing::SourceDir() / "docs" / "scenario.md"); }

// The first edition's commands of one script (between fade-in and fade-out), as written rows.
std::vector<std::string> FirstEdition(const std::string& name) {
  std::istringstream in(ReadFile(Testing::SourceDir() / "tests/orin/novels/data/first_edition.txt"));
  std::vector<std::string> rows;
  // The prefix includes the separator, so a longer name that merely begins with this one does not
  // match. Name and separator, three characters, are then cut off.
  for (std::string row; std::getline(in, row);)
    if (row.rfind(name + " | ", 0) == 0) rows.push_back(row.substr(name.size() + 3));
  return rows;
}

// The text column of a written line; empty for a command.
std::string TextOf(const std::string& written) {
  // Stops just past the third bar, then skips one space: "女 | 通常 | — | あ。" gives "あ。". Later bars
  // stay part of the text. The space must be there, as substr would throw for a row that ended at
  // the bar. Scanning bytes works because no byte of a multi-byte UTF-8 character equals a bar.
  std::size_t bars = 0, at = 0;
  for (; at < written.size() && bars < 3; ++at) bars += written[at] == '|';
  return bars == 3 ? written.substr(at + 1) : std::string();
}

class GameScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Audio and portraits are in place before a test creates a script; PictureName later reads the
    // same portraits through Portrait::Instance.
    Engine::AudioModule::Install(*app);
    Portrait::Register(app->resources());
  }

  Testing::TestApp app;
};

TEST_F(GameScriptsTest, EachScriptPlaysItsStoryFileInsideTheFrameAndKeptLinesCompileAsBefore) {
  for (const Subject& s : LoadSubjects()) {
    SCOPED_TRACE(s.name);
    // The cast is unchecked and relies on each subject being an AppScript, the type that has the
    // story.
    const auto& story = *static_cast<const AppScript&>(*s.script).story;
    EXPECT_TRUE(story.errors.empty());
    const CompiledScript compiled = s.script->Compile();
    std::vector<std::string> written;
    for (const auto& command : compiled.commands()) written.push_back(Write(s, command));
    // Each story row compiles to exactly one command; the four extra are the three opening ones
    // and the closing fade. The test stops here on a mismatch, as the slice below needs those
    // rows.
    ASSERT_EQ(written.size(), story.rows.size() + 4);
    const std::vector<std::string> frame = {"ChangeImage(background)", "PlayMusic(" + s.music->name() + ")", "FadeIn"};
    EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + 3), frame);
    EXPECT_EQ(written.back(), "FadeOut");
    // A line of the first edition that the revision kept word for word keeps its speaker,
    // picture and voice; its position may move.
    std::map<std::string, std::string> now;
    // Copied on purpose, because the row is edited before it goes into the map.
    for (std::string row : written) {
      const auto voice = row.find(" | v");
      // Replaces the whole voice column, so "v12 looping" becomes "voiced". Voice numbers shift
      // when lines are added or removed and must not make a kept line look changed.
      if (voice != std::string::npos) row.replace(voice + 3, row.find(" |", voice + 3) - voice - 3, "voiced");
      // Commands have no text and are left out. If two lines share a text, the later one stays in
      // the map.
      if (!TextOf(row).empty()) now[TextOf(row)] = row;
    }
    std::size_t kept = 0;
    for (const std::string& before : FirstEdition(s.name)) {
      auto found = now.find(TextOf(before));
      // A line whose text was reworded or dropped has no counterpart and is not compared.
      if (TextOf(before).empty() || found == now.end()) continue;
      ++kept;
      EXPECT_EQ(found->second, before);
    }
    // Without this an unreadable or empty data file would leave the loop nothing to compare, and
    // the test would pass.
    EXPECT_GT(kept, 0u);
    // The frame's own pieces are the script's fields: a backdrop that is no album still and
    // the scene's piece.
    auto first = std::dynamic_pointer_cast<ChangeImage>(compiled.commands().front());
    ASSERT_TRUE(first && s.background);
    EXPECT_EQ(first->Image(), s.background);
    EXPECT_FALSE(s.background->RegisterAlbum());
    ASSERT_TRUE(s.music);
    EXPECT_EQ(compiled.commands()[1]->Music(), s.music);
    // Every line is a seek target, and her voices are used up in order, each once.
    std::size_t voiced = 0, lines = 0;
    for (const auto& command : compiled.commands())
      if (auto* talk = dynamic_cast<const Talk*>(command.get())) {
        ++lines;
        if (talk->Voice()) {
          // A voice beyond the list makes at() throw instead of reading past the end. Too few are
          // caught by the count after the loop, which also notices a missing clip, since its line
          // then has a null voice.
          EXPECT_EQ(talk->Voice(), s.voices.at(voiced++));
        }
      }
    EXPECT_EQ(voiced, s.voices.size());
    EXPECT_EQ(compiled.records().size(), lines);
  }
}

TEST_F(GameScriptsTest, BeforeAHasTheTwentyFourLinesOfTheChapterOpening) {
  struct Row {
    const char* speaker;
    const char* picture;
    int voice;  // -1: none
  };
  // The picture is the one on the line whoever speaks, so narration and his lines repeat hers.
  // Voices rise from 0 to 8 in order; the twentieth line is hers but has none.
  const Row rows[24] = {
      {"女", "困る", 0},         {"地の文", "困る", -1},   {"男", "困る", -1},       {"地の文", "困る", -1},
      {"女", "通常", 1},         {"地の文", "通常", -1},   {"女", "困る", 2},        {"男", "困る", -1},
      {"女", "弱気", 3},         {"地の文", "弱気", -1},   {"男", "通常", -1},       {"地の文", "通常", -1},
      {"地の文", "通常", -1},    {"女", "笑顔", 4},        {"男", "通常", -1},       {"女", "怒るアップ", 5},
      {"男", "怒るアップ", -1},  {"女", "笑顔アップ", 6},  {"男", "笑顔アップ", -1}, {"女", "ジト目", -1},
      {"地の文", "ジト目", -1},  {"女", "困る", 7},        {"女", "通常", 8},        {"地の文", "通常", -1},
  };
  auto script = BeforeA::Create();
  const auto commands = script->Compile().commands();
  ASSERT_EQ(commands.size(), 24u + 4u);
  EXPECT_TRUE(dynamic_cast<const FadeIn*>(commands[2].get()));
  EXPECT_TRUE(dynamic_cast<const FadeOut*>(commands.back().get()));
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    // Skips the three opening commands: the first line is at index 3, the last at 26, and the
    // closing fade follows at 27.
    auto* talk = dynamic_cast<const Talk*>(commands[static_cast<std::size_t>(i) + 3].get());
    ASSERT_TRUE(talk);
    EXPECT_EQ(Speaker(*talk), rows[i].speaker);
    EXPECT_EQ(PictureName(talk->Talker()), rows[i].picture);
    if (rows[i].voice < 0) EXPECT_FALSE(talk->Voice());
    else EXPECT_EQ(talk->Voice(), script->voices.at(static_cast<std::size_t>(rows[i].voice)));
    EXPECT_FALSE(talk->LoopVoice());
  }
}

TEST_F(GameScriptsTest, EveryVoicedLineHasItsClipAndOnlyHerLinesAreVoiced) {
  // Starts before the scripts are created, so that messages about missing clips written during
  // loading are caught and can be searched for at the end.
  Engine::LogCapture log;
  for (const Subject& s : LoadSubjects()) {
    SCOPED_TRACE(s.name);
    const CompiledScript compiled = s.script->Compile();
    for (const auto& command : compiled.commands()) {
      auto* talk = dynamic_cast<const Talk*>(command.get());
      if (talk && talk->Voice()) {
        EXPECT_EQ(Speaker(*talk), "女") << talk->Text().Localize();
      }
    }
    for (std::size_t i = 0; i < s.voices.size(); ++i) {
      const auto& clip = s.voices[i];
      ASSERT_TRUE(clip) << "voice " << i;
      clip->LoadAudioData();
      // Loading needs frames to go on. The wait ends when the state leaves Loading, which failure
      // does too, so the next check asks for Loaded.
      ASSERT_TRUE(app->RunUntil([&] { return clip->loadState() != Engine::AudioDataLoadState::Loading; }, 500));
      EXPECT_EQ(clip->loadState(), Engine::AudioDataLoadState::Loaded) << "voice " << i;
      // A story line speaks a short emotive phrase, not the whole line.
      EXPECT_GE(clip->length(), 0.4f) << "voice " << i;
      EXPECT_LE(clip->length(), 1.5f) << "voice " << i;
    }
  }
  for (const auto& line : log.Texts()) EXPECT_EQ(line.find("missing voice"), std::string::npos) << line;
}

// Compares two sets of file names, those the voiced lines call for and those in the folder. A clip
// without a line fails as surely as a line without a clip. It works on files alone and needs no
// app.
TEST(GameScriptsFiles, EveryStoryClipBelongsToAVoicedLine) {
  std::set<std::string> voiced;
  for (const std::string& script : Tools::ScenarioDocument::Scripts) {
    const auto story = StoryFile::Parse(script, ReadFile(Testing::SourceDir() / "assets/story" / (script + ".tsv")));
    for (const auto* line : story.Lines())
      if (line->Voiced()) voiced.insert(StoryFile::ClipName(script, line->number) + ".ogg");
  }
  // Two empty sets would be equal, so at least one voiced line is required first.
  ASSERT_FALSE(voiced.empty());
  std::set<std::string> clips;
  for (const auto& entry : std::filesystem::directory_iterator(Testing::SourceDir() / "assets/voices/story"))
    clips.insert(entry.path().filename().string());
  EXPECT_EQ(clips, voiced);
}

TEST(GameScriptsFiles, TheScenarioPageIsWrittenFromTheStoryFiles) {
  std::vector<std::string> errors;
  const std::string page = Tools::ScenarioDocument::WriteFromSources(Testing::SourceDir().string(), errors);
  // The message is evaluated only when the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Comparing inside EXPECT_TRUE prints the instruction alone on failure; EXPECT_EQ would print
  // both pages.
  EXPECT_TRUE(page == ReadScenario()) << "docs/scenario.md is not current: run build/tools/make_scenario .";
  for (const std::string& script : Tools::ScenarioDocument::Scripts)
    EXPECT_NE(page.find("| 1 | "), std::string::npos) << script;
}

TEST_F(GameScriptsTest, EveryLineFitsTheTalkWindowInEachLanguageItIsShownIn) {
  if (!Engine::FontLibrary::Instance().available()) GTEST_SKIP() << "the game's fonts are not installed";
  const bool before = Setting::storyTextInInterfaceLanguage;
  // The switch is static and would carry over into later tests, so its old value is put back at
  // the end. The loop therefore uses EXPECT: a failing ASSERT would return before that.
  Setting::storyTextInInterfaceLanguage = true;
  for (const Subject& s : LoadSubjects()) {
    const CompiledScript compiled = s.script->Compile();
    for (const auto& command : compiled.commands())
      if (auto* talk = dynamic_cast<const Talk*>(command.get()))
        for (LanguageCode language : StoryText::Languages) {
          // Measured in the language the text is written in: a line without a translation
          // shows its Japanese.
          const std::string text = talk->Text().Localize(language);
          // Equality with the Japanese text is the sign of a missing translation; a translation
          // that happens to be identical is measured as Japanese too.
          const bool japanese = text == talk->Text().Localize(LanguageCode::Japanese);
          EXPECT_TRUE(TalkWindow::LineFits(talk->CharacterName().Localize(language), text,
                                           japanese ? LanguageCode::Japanese : language))
              << s.name << " in " << LanguageCodeName(language) << ": " << text;
        }
  }
  Setting::storyTextInInterfaceLanguage = before;
}

TEST_F(GameScriptsTest, AMissingFileIsNoneWithOneLogLine) {
  Engine::LogCapture log;
  // Asked for twice so that the count at the end can show the message is written once, not at each
  // request.
  auto still = StoryAssets::Still("no_such_still");
  auto again = StoryAssets::Still("no_such_still");
  ASSERT_TRUE(still && again);
  // The picture object exists even without a sprite, so a script can hold and show it without a
  // null check.
  EXPECT_FALSE(still->Sprite());
  EXPECT_TRUE(still->RegisterAlbum());
  EXPECT_FALSE(StoryAssets::Backdrop("no_such_backdrop")->RegisterAlbum());
  const auto story = StoryFile::Parse("story/NoSuchScript.tsv", "女\t通常\tplain:あ\tあ。\n女\t通常\tplain:い\tい。\n");
  const auto voices = StoryAssets::Voices("NoSuchScript", story);
  EXPECT_EQ(voices, std::vector<std::shared_ptr<Engine::AudioClip>>(2, nullptr));  // each line keeps its place
  EXPECT_FALSE(StoryAssets::Effect("no_such_effect"));
  int stillLines = 0;
  for (const auto& line : log.Texts()) stillLines += line == "missing picture story/no_such_still";
  EXPECT_EQ(stillLines, 1);
  EXPECT_TRUE(log.Contains("missing voice voices/story/NoSuchScript_02"));
  // A missing story likewise gives an object with no rows instead of null.
  EXPECT_TRUE(StoryAssets::Story("NoSuchScript").rows.empty());
  EXPECT_TRUE(log.Contains("missing story story/NoSuchScript"));
  EXPECT_TRUE(log.Contains("missing sound sfx/story/no_such_effect"));
}

TEST_F(GameScriptsTest, TheIntroductionIsTheScenariosFourIndentedParagraphs) {
  const std::string& text = Titles::IntroductionText();
  const std::string scenario = ReadScenario();
  // If the heading is absent the inner search returns npos, and the outer search from there fails
  // too, so the next check covers both cases.
  const auto block = scenario.find("```\n", scenario.find("## The title's introduction"));
  ASSERT_NE(block, std::string::npos);
  // The opening fence with its line break is 4 characters long, hence the offsets. The newline
  // before the closing fence is part of the match and so stays out of the text.
  const auto end = scenario.find("\n```", block + 4);
  EXPECT_EQ(text, scenario.substr(block + 4, end - block - 4));
  std::vector<std::string> paragraphs;
  // Cuts the text at blank lines. For "a\n\nb" the first pass finds 1, stores "a" and goes on at
  // 3; the second finds nothing, stores the rest and sets at to npos, which ends the loop.
  for (std::size_t at = 0, next; at != std::string::npos; at = next == std::string::npos ? next : next + 2) {
    next = text.find("\n\n", at);
    paragraphs.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
  }
  ASSERT_EQ(paragraphs.size(), 4u);
  for (const auto& paragraph : paragraphs) {
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // paragraph begins with the full-width space. A single line break inside a paragraph is not a
    // cut and is caught below.
    EXPECT_EQ(paragraph.rfind("　", 0), 0u) << paragraph;
    EXPECT_EQ(paragraph.find('\n'), std::string::npos) << paragraph;
  }
}

}  // namespace
}  // namespace Orin::Novels
