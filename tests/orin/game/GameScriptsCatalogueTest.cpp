// The six story scripts are in the game's catalogue under their names, made from the game's
// files: her voices, the backdrops and stills, the music and the scenes' sounds.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Log.h"
#include "engine/render/Window.h"
#include "orin/GameResources.h"
#include "orin/novels/A.h"
#include "orin/novels/B.h"
#include "orin/novels/BeforeA.h"
#include "orin/novels/BeforeB.h"
#include "orin/novels/BeforeC.h"
#include "orin/novels/C.h"
#include "support/TestApp.h"

namespace Orin::Novels {
namespace {

// Checks one script type by loading it under its own AssetName. A failed ASSERT returns from this
// function only, so the test still goes on to the next script.
template <class T>
void ExpectStored() {
  SCOPED_TRACE(T::AssetName);
  auto script = Engine::Resources::Load<T>(T::AssetName);
  ASSERT_TRUE(script);
  EXPECT_EQ(Engine::Resources::Load<T>(T::AssetName), script);  // one stored object
  ASSERT_TRUE(script->story);
  EXPECT_TRUE(script->story->errors.empty());
  std::size_t voiced = 0;
  for (const auto* line : script->story->Lines()) voiced += line->Voiced();
  // Without this, a story with no voiced line and no recordings would pass the next check as 0 ==
  // 0, and the loop over the voices would test nothing.
  ASSERT_GT(voiced, 0u);
  // One recording for each voiced line: with 40 voiced lines, 39 or 41 entries fail here, and an
  // empty entry fails in the loop below.
  ASSERT_EQ(script->voices.size(), voiced);
  for (const auto& voice : script->voices) EXPECT_TRUE(voice);
  ASSERT_TRUE(script->background);
  EXPECT_FALSE(script->background->RegisterAlbum());
  EXPECT_TRUE(script->background->Sprite());
  ASSERT_TRUE(script->music);
  // Resolved at compile time, so a script type not derived from MemoryScript needs no image1 to
  // image4 members. The stills must register for the album, unlike the background above.
  if constexpr (std::is_base_of_v<MemoryScript, T>) {
    for (const auto& still : {script->image1, script->image2, script->image3, script->image4}) {
      ASSERT_TRUE(still);
      EXPECT_TRUE(still->RegisterAlbum());
      EXPECT_TRUE(still->Sprite());
    }
  }
}

TEST(GameScriptsCatalogue, EachScriptLoadsByNameWithEveryFile) {
  Testing::TestApp app;
  Engine::WindowModule::Install(*app).SetHeadlessSize(480, 270);
  Engine::AudioModule::Install(*app);
  // Captures from before Register, so that messages logged during registration are searched at the
  // end along with those from the loads.
  Engine::LogCapture log;
  GameResources::Register(*app);
  ExpectStored<BeforeA>();
  ExpectStored<A>();
  ExpectStored<BeforeB>();
  ExpectStored<B>();
  ExpectStored<BeforeC>();
  ExpectStored<C>();
  auto a = Engine::Resources::Load<A>(A::AssetName);
  auto b = Engine::Resources::Load<B>(B::AssetName);
  auto c = Engine::Resources::Load<C>(C::AssetName);
  for (const auto& effect : {a->chime, b->crowd, b->geta, b->windChime, b->taiko, b->fireworkLaunch, b->fireworkBurst,
                             c->wind, c->stationChime, c->trainArrive, c->departureBell, c->trainDepart})
    EXPECT_TRUE(effect);
  for (const auto& line : log.Texts()) {
    EXPECT_EQ(line.find("missing picture"), std::string::npos) << line;
    EXPECT_EQ(line.find("missing sound"), std::string::npos) << line;
    EXPECT_EQ(line.find("missing voice"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace Orin::Novels
