#pragma once
// Loads every asset of one type from an asset bundle file, plain or encrypted. A bundle that
// is already loaded (known by its file name) is used as it is. Every engine request counts
// in LoadingProgress.
//
//   auto musics = co_await Orin::Files::AssetBundleUtil::LoadAllAsync<Music>("music1.bundle");
//   auto secret = co_await AssetBundleUtil::LoadAllAsync<Engine::TextAsset>(
//       "extra.bundle", 0, std::make_shared<CryptoTransform>(rijndael.CreateDecryptor()), dir);
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/async/Task.h"
#include "orin/files/LoadingProgress.h"
#include "orin/files/Rijndael.h"

namespace Orin::Files {

class AssetBundleUtil {
 public:
  // Fails with std::runtime_error when the bundle cannot be loaded; an encrypted file that is
  // missing, unreadable or does not decrypt fails with that error.
  template <class T>
  static Engine::Task<std::vector<std::shared_ptr<T>>> LoadAllAsync(
      std::string filename, int priorityOffset = 0, std::shared_ptr<CryptoTransform> decryptor = nullptr,
      std::optional<std::string> directory = std::nullopt) {
    std::shared_ptr<Engine::AssetBundle> bundle = co_await LoadAssetBundle(filename, priorityOffset, std::move(decryptor), std::move(directory), 0);
    if (!bundle) throw std::runtime_error("asset bundle " + filename + " is not loaded");
    auto request = bundle->LoadAllAssetsAsync<T>();
    LoadingProgress::Instance().Add(request);
    co_await *request;
    std::vector<std::shared_ptr<T>> assets;
    for (auto& asset : request->allAssets)
      if (asset) assets.push_back(asset);
    co_return assets;
  }

  // Makes sure the named asset packs are in (engine/assets/AssetPacks.h: fetched on the web,
  // there at once on the desktop), each load on the loading bar. Completes with nothing when
  // they are, else with what went wrong (already logged, after the packs' own retries).
  static Engine::Task<std::optional<std::string>> LoadPacksAsync(std::vector<std::string> packs);

 private:
  // The loaded bundle, or none when the engine could not load it.
  static Engine::Task<std::shared_ptr<Engine::AssetBundle>> LoadAssetBundle(
      std::string filename, int priorityOffset, std::shared_ptr<CryptoTransform> decryptor,
      std::optional<std::string> directory, std::uint32_t crc);
};

}  // namespace Orin::Files
