#pragma once
// Parts of the assets that a build ships apart and fetches when they are first needed: the
// browser build keeps each chapter's pictures, voices and music out of the page's first
// download. Each pack is an asset bundle (AssetBundle.h); once fetched, its files are written
// into a folder of the registry's, so every loader finds them as it finds any other asset
// file. A pack may need others (a chapter needs the battle's), which load first.
//
// An index in an asset folder, packs.json, names the packs:
//
//   {"packs": [{"name": "chapter1", "file": "packs/chapter1.bundle", "bytes": 3400000,
//               "crc": 1234567, "needs": ["battle"], "assets": ["story/A_image1", ...]}]}
//
// Without an index (the desktop, where every asset is in the folders) every pack is ready at
// once. A fetch that fails is logged and tried again after a pause (1, 2, 4 s); after the last
// attempt the request ends with ok == false and a message, never with an exception.
//
//   auto request = registry.packs().LoadAsync("chapter1");
//   co_await *request;
//   if (!request->ok) ShowNotice(request->error);
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/async/AsyncOperation.h"
#include "engine/async/Task.h"

namespace Engine {

class ResourceRegistry;
using Bytes = std::vector<std::uint8_t>;

class AssetPackRequest : public AsyncOperation {
 public:
  std::string pack;
  bool ok = false;
  std::string error;  // what went wrong, for the log and the player, when !ok
  int attempts = 0;   // fetches tried for this pack itself
};

class AssetPacks {
 public:
  static constexpr int MaxAttempts = 4;

  struct Pack {
    std::string name, file;
    std::uint64_t bytes = 0;
    std::uint32_t crc = 0;
    std::vector<std::string> needs;
    std::set<std::string> assets;
  };

  // How the bytes of a pack's file arrive: done(bytes) or done(nullopt, error); progress
  // (0..1) as they come. The browser fetches the file from the page's server without
  // blocking; elsewhere it is read from beside the index.
  using Fetcher = std::function<void(const Pack& pack, const std::filesystem::path& indexFolder,
                                     std::function<void(float)> progress,
                                     std::function<void(std::optional<Bytes>, std::string)> done)>;

  explicit AssetPacks(ResourceRegistry& registry);
  ~AssetPacks();

  // Where fetched packs are unpacked; the registry looks there after its own folders.
  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  // For tests: another way to get the bytes (a failing network, a slow one).
  void SetFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }

  // The packs of the index (empty without one). Read once, from the first folder that has it.
  const std::map<std::string, Pack>& Index();
  bool Ready(const std::string& pack);
  // Whether an asset (its name, as Resources::Load takes it) is in a pack not loaded yet:
  // its absence is no fault, it is on its way.
  bool Pending(const std::string& assetName);
  // Starts (or joins) the load of a pack and of the packs it needs; finished at once when
  // it is ready or when there is no index. An unknown name fails with a log line.
  std::shared_ptr<AssetPackRequest> LoadAsync(const std::string& pack);
  // Bumped each time a pack's files arrive.
  int generation() const { return generation_; }

 private:
  Task<> Load(std::shared_ptr<AssetPackRequest> request);

  ResourceRegistry& registry_;
  std::filesystem::path folder_;
  Fetcher fetcher_;
  bool indexRead_ = false;
  std::filesystem::path indexFolder_;
  std::map<std::string, Pack> index_;
  std::set<std::string> ready_;
  std::map<std::string, std::shared_ptr<AssetPackRequest>> running_;
  bool folderAdded_ = false;
  int generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Engine
