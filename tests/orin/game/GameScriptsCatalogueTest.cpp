// The six story scripts are in the game's catalogue under their names, made with her voices.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioModule.h"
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

template <class T>
void ExpectStored() {
  SCOPED_TRACE(T::AssetName);
  auto script = Engine::Resources::Load<T>(T::AssetName);
  ASSERT_TRUE(script);
  EXPECT_EQ(Engine::Resources::Load<T>(T::AssetName), script);  // one stored object
  ASSERT_EQ(script->voices.size(), T::VoiceCount);
  for (const auto& voice : script->voices) EXPECT_TRUE(voice);
  ASSERT_TRUE(script->background);
  EXPECT_FALSE(script->background->RegisterAlbum());
  EXPECT_TRUE(script->music);
}

TEST(GameScriptsCatalogue, EachScriptLoadsByName) {
  Testing::TestApp app;
  Engine::AudioModule::Install(*app);
  GameResources::Register(*app);
  ExpectStored<BeforeA>();
  ExpectStored<A>();
  ExpectStored<BeforeB>();
  ExpectStored<B>();
  ExpectStored<BeforeC>();
  ExpectStored<C>();
}

}  // namespace
}  // namespace Orin::Novels
