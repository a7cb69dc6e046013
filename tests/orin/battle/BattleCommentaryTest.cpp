// The commentator as the battle scene seats her: her picture and line in the right-hand column,
// every voice clip of the game loaded, her voice playing into the voice mixer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/battle/BroadCaster.h"
#include "orin/battle/SpeedBattle.h"
#include "orin/battle/SpeedBattleScene.h"
#include "orin/novels/Portrait.h"
#include "orin/sound/MixerManager.h"
#include "orin/sound/SoundPlayer.h"
#include "support/TestApp.h"

namespace {

// The lambda runs during static initialization, before a test body can bring up the window or
// audio module, so SDL finds both dummy drivers in the environment. The last argument, 0, leaves a
// variable alone if it is already set, so a caller can still choose another driver.
const bool kScreenlessDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

TEST(BattleCommentary, HerColumnShowsHerFaceAndLineAndHerVoiceGoesToTheVoiceMixer) {
  {
    Testing::TestApp app;
    // Everything the scene is built from is installed or registered before LoadScene, because
    // loading by name needs the registered builder.
    Engine::WindowModule::Install(*app).SetHeadlessSize(480, 270);
    Engine::AudioModule::Install(*app);
    Orin::Portrait::Register(app->resources());
    app->resources().Register<Orin::MixerManager>("MixerManager", Orin::MixerManager::Create);
    app->scenes().Register(Orin::SpeedBattles::SpeedBattleSceneName, Orin::SpeedBattles::BuildSpeedBattleScene);
    // The capture starts before the scene is loaded, so messages logged while it is being built
    // are among the texts searched below.
    Engine::LogCapture log;
    Engine::Scene* scene = app->scenes().LoadScene(Orin::SpeedBattles::SpeedBattleSceneName);
    ASSERT_NE(scene, nullptr);
    auto* battle = scene->FindRoot("SpeedBattle")->GetComponent<Orin::SpeedBattle>();
    auto* caster = battle->broadCaseter.Get();
    ASSERT_NE(caster, nullptr);

    // Every clip is there, decodes, and is a short line (0.3 to 3 seconds).
    for (const auto& slot : Orin::SpeedBattles::BroadCaster::VoiceSlots()) {
      // The wait ends as soon as the state is no longer Loading, which a failed decode would also
      // satisfy; that is why Loaded is checked separately. A clip that never settles stops the
      // test after 500 steps.
      const auto& clip = caster->Voice(slot);
      ASSERT_TRUE(clip) << slot.name;
      clip->LoadAudioData();
      ASSERT_TRUE(app->RunUntil([&] { return clip->loadState() != Engine::AudioDataLoadState::Loading; }, 500))
          << slot.name;
      EXPECT_EQ(clip->loadState(), Engine::AudioDataLoadState::Loaded) << slot.name;
      EXPECT_GE(clip->length(), 0.3f) << slot.name;
      EXPECT_LE(clip->length(), 3.0f) << slot.name;
    }
    // Searched after the loop, so that messages logged while the clips were loading count as well.
    for (const auto& line : log.Texts()) {
      EXPECT_EQ(line.find("missing voice"), std::string::npos) << line;
      EXPECT_EQ(line.find("missing portrait"), std::string::npos) << line;
    }
    ASSERT_TRUE(caster->characterImage && caster->label && caster->voicePlayer);
    EXPECT_EQ(caster->characterImage->gameObject().name(), "Portrait");
    EXPECT_EQ(caster->label->gameObject().name(), "Comment");
    EXPECT_EQ(caster->characterImage->sprite(), Orin::Portrait::通常()->Sprite());  // before her first line

    app->RunFor(1.0, 0.02);
    // Her reaction is called directly instead of playing a game to its end; the one step after it
    // lets the new line, face and voice take effect before they are read.
    caster->OnEnemyWon();
    app->Step(0.02);
    EXPECT_EQ(caster->label->text(), "やったあっ！");
    EXPECT_EQ(caster->characterImage->sprite(), Orin::Portrait::笑顔()->Sprite());
    // The expectations inside the loop are skipped for silent sound objects, so with nothing
    // playing they would all pass. The count closes that gap, and also rules out a second voice
    // over the first.
    int playing = 0;
    for (Orin::SoundObject* object : caster->voicePlayer->soundObjects()) {
      if (!object->IsPlaying()) continue;
      ++playing;
      EXPECT_EQ(object->Clip(), caster->voiceLose0);
      EXPECT_EQ(object->GetComponent<Engine::AudioSource>()->outputAudioMixerGroup(),
                Orin::MixerManager::Instance()->voiceGroup());
    }
    EXPECT_EQ(playing, 1);
  }
}

}  // namespace
