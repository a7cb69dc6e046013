#pragma once
// Built-in resources found by name: stored asset objects (registered factories), window
// templates (builders), and files under the asset folders (images, audio, text, JSON) read by
// the loader registered for their extension. A missing name or a wrong type gives nullptr.
//
//   resources.Register<MixerSettings>("MixerManager", [] { return std::make_shared<MixerSettings>(); });
//   auto mixer = Engine::Resources::Load<MixerSettings>("MixerManager");
//   auto text  = Engine::Resources::Load<Engine::TextAsset>("scripts/chapter1");  // assets/scripts/chapter1.txt
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async/AsyncOperation.h"

namespace Engine {

class AssetPacks;
class GameObject;

using Bytes = std::vector<std::uint8_t>;

// The text (and raw bytes) of a file: .txt, .json, .xml, .tsv, .csv, .md and the like.
struct TextAsset {
  std::string name;
  std::string text;
  const Bytes& bytes() const { return raw; }
  Bytes raw;
};

// Parsed JSON data of a .json file.
struct JsonAsset {
  std::string name;
  nlohmann::json data;
};

// A window or item template: instantiating it builds a fresh object tree.
// Assets sit below the scenes: the template only keeps the builder, and instantiating it
// is resolved where game objects are known (the caller includes GameObject.h).
class Template {
 public:
  using Builder = std::function<void(GameObject&)>;
  Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
  const std::string& name() const { return name_; }
  // Under the parent, or at the top of the active scene when it is null.
  template <class G = GameObject>
  G* Instantiate(std::type_identity_t<G>* parent = nullptr) const {
    return G::Instantiate(builder_, parent, name_);
  }
  const Builder& builder() const { return builder_; }

 private:
  std::string name_;
  Builder builder_;
};

template <class T>
class ResourceRequest : public AsyncOperation {
 public:
  std::shared_ptr<T> asset;
};

class ResourceRegistry {
 public:
  // `source`: the file the bytes were read from (empty for bytes from a bundle).
  using AnyLoader =
      std::function<std::shared_ptr<void>(const Bytes& bytes, const std::string& name, const std::filesystem::path& source)>;

  explicit ResourceRegistry(std::vector<std::filesystem::path> assetDirectories);
  ~ResourceRegistry();

  // The running app's registry (the app sets it); Resources:: reads it.
  static ResourceRegistry& Current();
  static ResourceRegistry* TryCurrent();  // null while no app runs
  static void SetCurrent(ResourceRegistry* registry);

  template <class T>
  void Register(const std::string& name, std::function<std::shared_ptr<T>()> factory) {
    RegisterAny(name, typeid(T), [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); });
  }
  void RegisterTemplate(const std::string& name, Template::Builder builder);

  // Files with these extensions (".png") load as T through the loader; typeName names T in
  // bundle manifests ("Texture", "AudioClip").
  template <class T>
  void RegisterFileType(const std::vector<std::string>& extensions, const std::string& typeName,
                        std::function<std::shared_ptr<T>(const Bytes&, const std::string&)> loader) {
    RegisterFileTypeAny(extensions, typeName, typeid(T),
                        [l = std::move(loader)](const Bytes& b, const std::string& n, const std::filesystem::path&)
                            -> std::shared_ptr<void> { return l(b, n); });
  }
  // The same, for an asset that can read its file again instead of keeping the bytes: the
  // loader is told the file (an empty path for bytes from a bundle).
  template <class T>
  void RegisterFileTypeFrom(
      const std::vector<std::string>& extensions, const std::string& typeName,
      std::function<std::shared_ptr<T>(const Bytes&, const std::string&, const std::filesystem::path&)> loader) {
    RegisterFileTypeAny(extensions, typeName, typeid(T),
                        [l = std::move(loader)](const Bytes& b, const std::string& n, const std::filesystem::path& f)
                            -> std::shared_ptr<void> { return l(b, n, f); });
  }

  template <class T>
  std::shared_ptr<T> Load(const std::string& name) {
    return std::static_pointer_cast<T>(LoadAny(name, typeid(T)));
  }
  template <class T>
  std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& name);

  // Drops the registry's own references; assets nothing else holds go away.
  void UnloadUnusedAssets();

  // For bundles: turn bytes into an asset of a manifest type name. Sets type.
  std::shared_ptr<void> LoadBytes(const std::string& typeName, const Bytes& bytes, const std::string& name,
                                  std::type_index& type) const;
  std::type_index TypeOf(const std::string& typeName) const;  // typeid(void) if unknown
  std::optional<std::filesystem::path> FindFile(const std::string& name, std::type_index type) const;
  const std::vector<std::filesystem::path>& assetDirectories() const { return directories_; }
  void AddAssetDirectory(const std::filesystem::path& dir) { directories_.insert(directories_.begin(), dir); }
  // Looked in after the others (the folder of fetched asset packs).
  void AppendAssetDirectory(const std::filesystem::path& dir) { directories_.push_back(dir); }
  // The parts of the assets shipped apart (AssetPacks.h).
  AssetPacks& packs() { return *packs_; }
  // Told of every asset file the registry reads (its path), for checks of what a screen uses.
  void SetFileObserver(std::function<void(const std::filesystem::path&)> observer) { fileObserver_ = std::move(observer); }

  std::shared_ptr<void> LoadAny(const std::string& name, std::type_index type);

 private:
  struct Named {
    std::type_index type;
    std::function<std::shared_ptr<void>()> factory;
    std::shared_ptr<void> cached;
  };
  struct FileType {
    std::vector<std::string> extensions;
    std::string typeName;
    std::type_index type;
    AnyLoader loader;
  };
  void RegisterAny(const std::string& name, std::type_index type, std::function<std::shared_ptr<void>()> factory);
  void RegisterFileTypeAny(const std::vector<std::string>& extensions, const std::string& typeName, std::type_index type,
                           AnyLoader loader);

  std::vector<std::filesystem::path> directories_;
  std::multimap<std::string, Named> named_;
  std::vector<FileType> fileTypes_;
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> fileCache_;
  std::unique_ptr<AssetPacks> packs_;
  std::function<void(const std::filesystem::path&)> fileObserver_;
};

Task<> LoadNextFrame(std::function<void()> work);  // helper for LoadAsync

template <class T>
std::shared_ptr<ResourceRequest<T>> ResourceRegistry::LoadAsync(const std::string& name) {
  auto request = std::make_shared<ResourceRequest<T>>();
  // Resolved at the next Update, as a load of the platform would be.
  LoadNextFrame([this, name, request] {
    request->asset = Load<T>(name);
    request->Finish();
  }).Forget();
  return request;
}

// The app's resources, as game code reaches them.
namespace Resources {
ResourceRegistry& Registry();
template <class T>
std::shared_ptr<T> Load(const std::string& name) {
  return Registry().Load<T>(name);
}
template <class T>
std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& name) {
  return Registry().LoadAsync<T>(name);
}
void UnloadUnusedAssets();
}  // namespace Resources

Bytes ReadFileBytes(const std::filesystem::path& path);  // throws std::runtime_error

}  // namespace Engine
