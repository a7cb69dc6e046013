// Arbitrary bytes as an asset bundle (a zip archive with a manifest): opening it, reading its
// manifest and loading each asset it names must end in assets or a refusal.
#include <cstdint>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetEnabled(false);
  // Loading an asset asks the registry for its type's reader, as in the game.
  static Engine::ResourceRegistry registry({});
  Engine::ResourceRegistry::SetCurrent(&registry);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bundle = Engine::AssetBundle::LoadFromMemory(Engine::Bytes(data, data + size));
  if (!bundle) return 0;
  for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAsset<Engine::TextAsset>(name);
  bundle->Unload(true);
  return 0;
}
