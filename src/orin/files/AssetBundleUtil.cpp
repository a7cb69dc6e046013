#include "orin/files/AssetBundleUtil.h"

#include <exception>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetPacks.h"
#include "engine/assets/Resources.h"
#include "engine/async/Awaitables.h"
#include "engine/core/AppServices.h"

namespace Orin::Files {

namespace {

std::shared_ptr<Engine::AssetBundle> FindLoaded(const std::string& name) {
  for (auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles())
    if (bundle->name() == name) return bundle;
  return nullptr;
}

// The engine knows a bundle by name only while somebody holds it, but a bundle we loaded
// stays loaded until it is unloaded, so later loads of the same file find it. Bundles that
// were unloaded meanwhile are let go here.
struct KeptBundles {
  std::vector<std::shared_ptr<Engine::AssetBundle>> bundles;
};

std::shared_ptr<Engine::AssetBundle> Keep(std::shared_ptr<Engine::AssetBundle> bundle) {
  std::vector<std::shared_ptr<Engine::AssetBundle>>& kept = Engine::AppServices::OfCurrentApp().Get<KeptBundles>().bundles;
  std::erase_if(kept, [](const auto& b) { return Engine::AssetBundle::GetLoaded(b->name()) != b; });
  if (bundle) kept.push_back(bundle);
  return bundle;
}

}  // namespace

Engine::Task<std::shared_ptr<Engine::AssetBundle>> AssetBundleUtil::LoadAssetBundle(
    std::string filename, int priorityOffset, std::shared_ptr<CryptoTransform> decryptor,
    std::optional<std::string> directory, std::uint32_t crc) {
  if (auto loaded = FindLoaded(filename)) co_return loaded;
  const std::filesystem::path path = directory ? std::filesystem::path(*directory) / filename : std::filesystem::path(filename);

  if (!decryptor) {
    auto request = Engine::AssetBundle::LoadFromFileAsync(path, crc);
    request->priority += priorityOffset;
    LoadingProgress::Instance().Add(request);
    co_await *request;
    co_return Keep(request->assetBundle);
  }

  // The file is read and decrypted on a worker so that frames keep coming. Whatever fails
  // there is carried back and thrown on the main thread; the stream closes with its scope.
  Bytes decrypted;
  std::exception_ptr error;
  co_await Engine::SwitchToThreadPool();
  try {
    Bytes encrypted;
    {
      std::ifstream file(path, std::ios::binary);
      if (!file) throw std::runtime_error("cannot open asset bundle " + path.string());
      file.seekg(0, std::ios::end);
      const std::streamoff length = file.tellg();
      if (length < 0) throw std::runtime_error("cannot read asset bundle " + path.string());
      file.seekg(0, std::ios::beg);
      encrypted.resize(static_cast<std::size_t>(length));
      if (length > 0 && !file.read(reinterpret_cast<char*>(encrypted.data()), length))
        throw std::runtime_error("cannot read asset bundle " + path.string());
    }
    decrypted = decryptor->TransformFinalBlock(encrypted);
  } catch (...) {
    error = std::current_exception();
  }
  co_await Engine::SwitchToMainThread();
  if (error) std::rethrow_exception(error);

  auto request = Engine::AssetBundle::LoadFromMemoryAsync(std::move(decrypted), crc);
  request->priority += priorityOffset;
  LoadingProgress::Instance().Add(request);
  co_await *request;
  co_return Keep(request->assetBundle);
}

Engine::Task<std::optional<std::string>> AssetBundleUtil::LoadPacksAsync(std::vector<std::string> packs) {
  std::vector<std::shared_ptr<Engine::AssetPackRequest>> requests;
  for (const auto& pack : packs) {
    auto request = Engine::Resources::Registry().packs().LoadAsync(pack);
    if (!request->isDone()) LoadingProgress::Instance().Add(request);
    requests.push_back(std::move(request));
  }
  for (const auto& request : requests) {
    co_await *request;
    if (!request->ok) co_return request->error;
  }
  co_return std::nullopt;
}

}  // namespace Orin::Files
