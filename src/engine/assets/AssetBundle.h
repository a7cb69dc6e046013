#pragma once
// Asset bundles: zip archives holding a manifest.json and the asset files it names.
//
//   manifest.json = {"name": "voices", "assets": [{"name": "v001", "type": "AudioClip", "file": "v001.ogg"}]}
//
// A bundle is loaded from a file or from bytes, checked against a CRC-32 of the archive bytes
// when the given CRC is not 0, and known by its name while loaded. Assets load by name or
// all of one type; the types are the file types the resource registry knows.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Resources.h"

namespace Engine {

class AssetBundle;

class AssetBundleCreateRequest : public AsyncOperation {
 public:
  std::shared_ptr<AssetBundle> assetBundle;  // none when the archive was missing or bad
};

template <class T>
class AssetBundleRequest : public AsyncOperation {
 public:
  std::vector<std::shared_ptr<T>> allAssets;
  std::shared_ptr<T> asset() const { return allAssets.empty() ? nullptr : allAssets.front(); }
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  struct Entry {
    std::string name, type, file;
  };

  // Synchronous forms: none (with a log line) for a missing, corrupt or mismatching archive.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path, std::uint32_t crc = 0);
  static std::shared_ptr<AssetBundle> LoadFromMemory(Bytes bytes, std::uint32_t crc = 0);
  // Read and check on a worker; known by name once done.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& path, std::uint32_t crc = 0);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(Bytes bytes, std::uint32_t crc = 0);
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
  static std::shared_ptr<AssetBundle> GetLoaded(const std::string& name);
  static std::uint32_t Crc32(const Bytes& bytes);

  ~AssetBundle();
  const std::string& name() const { return name_; }
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(const std::string& assetName) const;
  // The bytes of one file of the archive (an entry's `file`); throws when it has none.
  Bytes ReadFile(const std::string& file) const { return ReadEntry(file); }

  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& assetName) {
    return std::static_pointer_cast<T>(LoadAny(assetName, typeid(T)));
  }
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAllAssets() {
    std::vector<std::shared_ptr<T>> out;
    for (auto& p : LoadAllAny(typeid(T))) out.push_back(std::static_pointer_cast<T>(p));
    return out;
  }
  template <class T>
  std::shared_ptr<AssetBundleRequest<T>> LoadAllAssetsAsync();

  // Forgets the bundle (it is no longer known by name).
  void Unload(bool unloadAllLoadedObjects = false);

  std::shared_ptr<void> LoadAny(const std::string& assetName, std::type_index type);
  std::vector<std::shared_ptr<void>> LoadAllAny(std::type_index type);

  // Makes the bundle known by its name (main thread).
  static void Remember(const std::shared_ptr<AssetBundle>& bundle);

 private:
  AssetBundle() = default;
  static std::shared_ptr<AssetBundle> Open(Bytes bytes, std::uint32_t crc, const std::string& what);
  Bytes ReadEntry(const std::string& file) const;

  std::string name_;
  Bytes archive_;
  std::vector<Entry> entries_;
};

Task<> RunNextFrame(std::function<void()> work);

template <class T>
std::shared_ptr<AssetBundleRequest<T>> AssetBundle::LoadAllAssetsAsync() {
  auto request = std::make_shared<AssetBundleRequest<T>>();
  auto self = shared_from_this();
  RunNextFrame([self, request] {
    request->allAssets = self->LoadAllAssets<T>();
    request->Finish();
  }).Forget();
  return request;
}

}  // namespace Engine
