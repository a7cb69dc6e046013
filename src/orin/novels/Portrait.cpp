/*
 * Builds the set of portrait pictures and keeps one for the running app. Register() has the
 * resource loader make it through LoadFromFiles(), which gives each picture its sprite and look
 * files and hands it to Wardrobe. BeforeSceneLoad() fetches the set in the background and
 * Instance() fetches it on demand; both store it through Keep(), so later callers share the same
 * pictures. The named accessors go through At() to Instance(), so the first one called may load
 * synchronously.
 */
#include "orin/novels/Portrait.h"

#include "engine/assets/Resources.h"
#include "engine/async/Task.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/core/AppServices.h"
#include "orin/files/ResourcesUtil.h"

namespace Orin {

namespace {

// The values index Names, FileNames and images alike, so all of them must keep one order: SmileUp
// is 13, and so are "笑顔アップ" and "portraits/smile_up".
enum Index : std::size_t {
  Neutral, NeutralUp, Resolute, ResoluteUp, Doubtful, DoubtfulUp, Troubled, TroubledUp,
  Angry, AngryUp, Timid, TimidUp, Smile, SmileUp, Surprised, SurprisedUp,
};

// The set the running app uses; it ends with the app.
struct KeptSet {
  std::shared_ptr<Portrait> portrait;
};
std::shared_ptr<Portrait>& Kept() { return Engine::AppServices::OfCurrentApp().Get<KeptSet>().portrait; }

// The first result wins: whichever of the two loads finishes first is the set for the run.
void Keep(std::shared_ptr<Portrait> portrait) {
  if (!Kept()) Kept() = std::move(portrait);
}

// A failed load is logged but keeps nothing, so the next Instance() still makes its own try.
Engine::Task<> LoadInBackground() {
  try {
    auto portrait = co_await Files::ResourcesUtil::LoadAsync<Portrait>(Portrait::AssetName);
    if (!portrait) {
      Engine::Log::Error("cannot load Portrait");
      co_return;
    }
    Keep(std::move(portrait));
  } catch (const Engine::OperationCanceledException&) {
    // The app closed before the load finished; nobody will ask for her pictures now.
  }
}

}  // namespace

const std::array<std::string_view, Portrait::Count> Portrait::Names = {
    "通常", "通常アップ", "キリッ", "キリッアップ", "ジト目", "ジト目アップ", "困る", "困るアップ",
    "怒る", "怒るアップ", "弱気", "弱気アップ", "笑顔", "笑顔アップ", "驚き", "驚きアップ",
};

const std::array<std::string_view, Portrait::Count> Portrait::FileNames = {
    "portraits/neutral",   "portraits/neutral_up",   "portraits/resolute", "portraits/resolute_up",
    "portraits/doubtful",  "portraits/doubtful_up",  "portraits/troubled", "portraits/troubled_up",
    "portraits/angry",     "portraits/angry_up",     "portraits/timid",    "portraits/timid_up",
    "portraits/smile",     "portraits/smile_up",     "portraits/surprised", "portraits/surprised_up",
};

Portrait::Portrait() {
  // Gives every slot an object, so that the fallback set made in Instance() has blank pictures and
  // no null ones.
  for (auto& image : images) image = std::make_shared<CharacterImage>();
}

std::shared_ptr<CharacterImage> Portrait::Find(std::string_view name) const {
  for (std::size_t i = 0; i < Count; ++i)
    if (Names[i] == name) return images[i];
  return nullptr;
}

// When loading fails, a set of blank pictures is kept in its place: later calls return it without
// another try, and a background load that ends afterwards is dropped by Keep().
std::shared_ptr<Portrait> Portrait::Instance() {
  if (!Kept()) {
    auto portrait = Engine::Resources::Load<Portrait>(AssetName);
    if (!portrait) {
      Engine::Log::Error("cannot load Portrait");
      portrait = std::make_shared<Portrait>();
    }
    Keep(std::move(portrait));
  }
  // Read back from the store, since the local pointer was moved into Keep().
  return Kept();
}

void Portrait::BeforeSceneLoad() { LoadInBackground().Forget(); }

std::array<std::string, Wardrobe::LookCount> Portrait::LookFiles(std::string_view file) {
  // "portraits/neutral" is the uniform; the others are "portraits/yukata/neutral", …, and each
  // with her glasses "…_glasses".
  const std::string_view folder = "portraits/";
  // A path without the folder in front is taken whole. "portraits/smile_up" gives "smile_up", from
  // which the uniform's pair becomes "portraits/smile_up" and "portraits/smile_up_glasses".
  const std::string_view name = file.substr(file.find(folder) == 0 ? folder.size() : 0);
  std::array<std::string, Wardrobe::LookCount> files;
  for (Outfit outfit : {Outfit::Uniform, Outfit::Yukata, Outfit::Coat}) {
    std::string plain(folder);
    if (outfit != Outfit::Uniform) plain += std::string(Wardrobe::Name(outfit)) + "/";
    plain += name;
    // Must come before the next line, which moves plain away.
    files[Wardrobe::Look(outfit, true)] = plain + "_glasses";
    files[Wardrobe::Look(outfit, false)] = std::move(plain);
  }
  return files;
}

std::shared_ptr<Portrait> Portrait::LoadFromFiles() {
  auto portrait = std::make_shared<Portrait>();
  for (std::size_t i = 0; i < Count; ++i) {
    const std::string file(FileNames[i]);
    auto sprite = Engine::Resources::Load<Engine::Sprite>(file);
    if (!sprite) Engine::Log::Warning("missing portrait " + file);
    auto image = std::make_shared<CharacterImage>(std::move(sprite));
    // The sprite loaded above is the uniform's without glasses. The look files and the flag are
    // set before Track(), so Wardrobe is handed a complete picture.
    image->lookFiles = LookFiles(file);
    image->followsOutfit = true;
    Wardrobe::Track(image);
    portrait->images[i] = std::move(image);
  }
  return portrait;
}

void Portrait::Register(Engine::ResourceRegistry& resources) {
  resources.Register<Portrait>(AssetName, [] { return LoadFromFiles(); });
}


// The index is not checked here; the accessors below pass Index constants, which are all less than
// Count.
std::shared_ptr<CharacterImage> Portrait::At(std::size_t index) { return Instance()->images[index]; }

std::shared_ptr<CharacterImage> Portrait::通常() { return At(Neutral); }
std::shared_ptr<CharacterImage> Portrait::通常アップ() { return At(NeutralUp); }
std::shared_ptr<CharacterImage> Portrait::キリッ() { return At(Resolute); }
std::shared_ptr<CharacterImage> Portrait::キリッアップ() { return At(ResoluteUp); }
std::shared_ptr<CharacterImage> Portrait::ジト目() { return At(Doubtful); }
std::shared_ptr<CharacterImage> Portrait::ジト目アップ() { return At(DoubtfulUp); }
std::shared_ptr<CharacterImage> Portrait::困る() { return At(Troubled); }
std::shared_ptr<CharacterImage> Portrait::困るアップ() { return At(TroubledUp); }
std::shared_ptr<CharacterImage> Portrait::怒る() { return At(Angry); }
std::shared_ptr<CharacterImage> Portrait::怒るアップ() { return At(AngryUp); }
std::shared_ptr<CharacterImage> Portrait::弱気() { return At(Timid); }
std::shared_ptr<CharacterImage> Portrait::弱気アップ() { return At(TimidUp); }
std::shared_ptr<CharacterImage> Portrait::笑顔() { return At(Smile); }
std::shared_ptr<CharacterImage> Portrait::笑顔アップ() { return At(SmileUp); }
std::shared_ptr<CharacterImage> Portrait::驚き() { return At(Surprised); }
std::shared_ptr<CharacterImage> Portrait::驚きアップ() { return At(SurprisedUp); }

}  // namespace Orin
