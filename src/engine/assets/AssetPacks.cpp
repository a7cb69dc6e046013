#include "engine/assets/AssetPacks.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>
#endif

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"

namespace Engine {

namespace {

constexpr const char* IndexFile = "packs.json";
// How long unpacking may write in one frame.
constexpr auto UnpackSlice = std::chrono::milliseconds(8);

// A path inside the pack folder, from a file name that came over the network: relative, no
// "..", no root, nothing but plain names.
bool SafeRelative(const std::string& file) {
  if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos || file.find(':') != std::string::npos)
    return false;
  for (const auto& part : std::filesystem::path(file))
    if (part == ".." || part == "." || part.empty()) return false;
  return true;
}

#ifdef __EMSCRIPTEN__
// The browser: an asynchronous fetch of the file from the page's server (the browser's own
// cache and the service worker answer it when they can), the bytes straight into memory. Its
// callbacks run on the main thread between frames; the frame loop is woken for them, as it
// sleeps while nothing moves.
struct WebFetch {
  std::function<void(float)> progress;
  std::function<void(std::optional<Bytes>, std::string)> done;
};

void WakeLoop() {
  EM_ASM({
    if (Module._orin_browser_wake) Module._orin_browser_wake();
  });
}

void FetchFromPage(const AssetPacks::Pack& pack, const std::filesystem::path&, std::function<void(float)> progress,
                   std::function<void(std::optional<Bytes>, std::string)> done) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.userData = new WebFetch{std::move(progress), std::move(done)};
  attr.onsuccess = [](emscripten_fetch_t* fetch) {
    auto* state = static_cast<WebFetch*>(fetch->userData);
    if (fetch->status == 200) {
      const auto* data = reinterpret_cast<const std::uint8_t*>(fetch->data);
      state->done(Bytes(data, data + fetch->numBytes), {});
    } else {
      state->done(std::nullopt, "the server answered " + std::to_string(fetch->status));
    }
    delete state;
    emscripten_fetch_close(fetch);
    WakeLoop();
  };
  attr.onerror = [](emscripten_fetch_t* fetch) {
    auto* state = static_cast<WebFetch*>(fetch->userData);
    state->done(std::nullopt, fetch->status ? "the server answered " + std::to_string(fetch->status)
                                            : std::string("no connection"));
    delete state;
    emscripten_fetch_close(fetch);
    WakeLoop();
  };
  attr.onprogress = [](emscripten_fetch_t* fetch) {
    auto* state = static_cast<WebFetch*>(fetch->userData);
    if (fetch->totalBytes > 0) state->progress(static_cast<float>(fetch->dataOffset + fetch->numBytes) / static_cast<float>(fetch->totalBytes));
    WakeLoop();
  };
  emscripten_fetch(&attr, pack.file.c_str());
}

// Whether the module runs in a page (not under Node, where the tests run on the real files).
bool InPage() {
  return EM_ASM_INT({ return typeof XMLHttpRequest !== 'undefined' ? 1 : 0; }) != 0;
}
#endif

// Elsewhere: the file beside the index, read on a worker.
Task<> ReadOnWorker(std::filesystem::path path, std::function<void(std::optional<Bytes>, std::string)> done) {
  std::optional<Bytes> bytes;
  std::string error;
  co_await SwitchToThreadPool();
  try {
    bytes = ReadFileBytes(path);
  } catch (const std::exception& e) {
    error = e.what();
  }
  co_await SwitchToMainThread();
  done(std::move(bytes), error);
}

void ReadBesideIndex(const AssetPacks::Pack& pack, const std::filesystem::path& indexFolder, std::function<void(float)>,
                     std::function<void(std::optional<Bytes>, std::string)> done) {
  ReadOnWorker(indexFolder / pack.file, std::move(done)).Forget();
}

struct Fetched {
  std::optional<Bytes> bytes;
  std::string error;
};

}  // namespace

AssetPacks::AssetPacks(ResourceRegistry& registry) : registry_(registry) {
#ifdef __EMSCRIPTEN__
  fetcher_ = InPage() ? Fetcher(FetchFromPage) : Fetcher(ReadBesideIndex);
#else
  fetcher_ = ReadBesideIndex;
#endif
}

AssetPacks::~AssetPacks() { *alive_ = false; }

const std::map<std::string, AssetPacks::Pack>& AssetPacks::Index() {
  if (indexRead_) return index_;
  indexRead_ = true;
  for (const auto& dir : registry_.assetDirectories()) {
    std::error_code ec;
    const auto path = dir / IndexFile;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    try {
      const Bytes bytes = ReadFileBytes(path);
      const auto json = nlohmann::json::parse(bytes.begin(), bytes.end());
      for (const auto& p : json.at("packs")) {
        Pack pack;
        pack.name = p.at("name").get<std::string>();
        pack.file = p.at("file").get<std::string>();
        pack.bytes = p.value("bytes", std::uint64_t{0});
        pack.crc = p.value("crc", std::uint32_t{0});
        pack.needs = p.value("needs", std::vector<std::string>{});
        for (const auto& a : p.value("assets", std::vector<std::string>{})) pack.assets.insert(a);
        index_[pack.name] = std::move(pack);
      }
      indexFolder_ = dir;
    } catch (const std::exception& e) {
      // Without a readable index every asset is looked for in the folders, as on the desktop.
      Log::Error("cannot read the pack index " + path.string() + ": " + e.what());
      index_.clear();
    }
    break;
  }
  return index_;
}

bool AssetPacks::Ready(const std::string& pack) {
  const auto& index = Index();
  auto it = index.find(pack);
  if (it == index.end()) return index.empty();
  if (!ready_.count(pack)) return false;
  for (const auto& need : it->second.needs)
    if (need != pack && !Ready(need)) return false;
  return true;
}

bool AssetPacks::Pending(const std::string& assetName) {
  for (const auto& [name, pack] : Index())
    if (!ready_.count(name) && pack.assets.count(assetName)) return true;
  return false;
}

std::shared_ptr<AssetPackRequest> AssetPacks::LoadAsync(const std::string& pack) {
  auto request = std::make_shared<AssetPackRequest>();
  request->pack = pack;
  const auto& index = Index();
  if (index.empty() || Ready(pack)) {
    request->ok = true;
    request->Finish();
    return request;
  }
  if (!index.count(pack)) {
    request->error = "no asset pack " + pack;
    Log::Error(request->error);
    request->Finish();
    return request;
  }
  if (auto it = running_.find(pack); it != running_.end()) return it->second;
  running_[pack] = request;
  Load(request).Forget();
  return request;
}

Task<> AssetPacks::Load(std::shared_ptr<AssetPackRequest> request) {
  std::shared_ptr<bool> alive = alive_;
  const Pack pack = index_.at(request->pack);
  auto finish = [this, alive, request](bool ok, std::string error) {
    request->ok = ok;
    request->error = std::move(error);
    if (*alive) running_.erase(request->pack);
    request->Finish();
  };
  // The packs it needs load beside it; it is ready when they all are.
  std::vector<std::shared_ptr<AssetPackRequest>> needed;
  for (const auto& need : pack.needs)
    if (need != pack.name) needed.push_back(LoadAsync(need));
  auto finishWithNeeds = [](std::shared_ptr<bool> alive, std::vector<std::shared_ptr<AssetPackRequest>> needed,
                            std::string error) -> Task<std::string> {
    for (const auto& n : needed) {
      co_await *n;
      if (!*alive) co_return std::string();
      if (!n->ok && error.empty()) error = n->error;
    }
    co_return error;
  };
  std::string error = folder_.empty() ? "no folder for asset packs" : "";
  if (!error.empty()) {
    Log::Error(error);
    finish(false, error);
    co_return;
  }
  // Its own files may be in already (a pack it needs failed last time).
  for (int attempt = ready_.count(pack.name) ? MaxAttempts + 1 : 1; attempt <= MaxAttempts; ++attempt) {
    request->attempts = attempt;
    // The answer may come between frames (the browser's fetch): it is kept, and taken up in
    // the next Update, where every continuation of the game runs.
    auto fetched = std::make_shared<std::optional<Fetched>>();
    std::weak_ptr<AssetPackRequest> weak = request;
    fetcher_(pack, indexFolder_,
             [weak](float p) {
               if (auto r = weak.lock()) r->SetProgress(0.8f * p);
             },
             [fetched](std::optional<Bytes> bytes, std::string why) {
               if (!*fetched) *fetched = Fetched{std::move(bytes), std::move(why)};
             });
    WaitUntil arrived([fetched] { return fetched->has_value(); });
    co_await arrived;
    if (!*alive) co_return;
    Fetched result = std::move(**fetched);
    fetched->reset();
    if (result.bytes) {
      error = co_await [](AssetPacks* self, std::shared_ptr<bool> alive, Pack pack, Bytes bytes,
                          std::shared_ptr<AssetPackRequest> request) -> Task<std::string> {
        auto opening = AssetBundle::LoadFromMemoryAsync(std::move(bytes), pack.crc);
        co_await *opening;
        std::shared_ptr<AssetBundle> bundle = opening->assetBundle;
        if (!*alive) co_return std::string();
        if (!bundle) co_return std::string("the download was damaged");
        bundle->Unload(false);  // not known by name: its files are what the game loads
        // A few milliseconds of writing a frame, so a pack of many pictures never holds the
        // frames up.
        const auto entries = bundle->entries();
        std::size_t written = 0;
        auto sliceStart = std::chrono::steady_clock::now();
        for (const auto& entry : entries) {
          if (!SafeRelative(entry.file)) co_return "the pack holds a file outside its folder: " + entry.file;
          try {
            const auto path = self->folder_ / entry.file;
            std::filesystem::create_directories(path.parent_path());
            const Bytes data = bundle->ReadFile(entry.file);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
            if (!out) co_return "cannot write " + path.string();
          } catch (const std::exception& e) {
            co_return std::string(e.what());
          }
          request->SetProgress(0.8f + 0.1f * static_cast<float>(++written) / static_cast<float>(entries.size()));
          if (std::chrono::steady_clock::now() - sliceStart > UnpackSlice) {
            co_await Yield(Phase::Update);
            if (!*alive) co_return std::string();
            sliceStart = std::chrono::steady_clock::now();
          }
        }
        co_return std::string();
      }(this, alive, pack, std::move(*result.bytes), request);
      if (!*alive) co_return;
      if (error.empty()) {
        if (!folderAdded_) {
          registry_.AppendAssetDirectory(folder_);
          folderAdded_ = true;
        }
        ready_.insert(pack.name);
        ++generation_;
        // What was made while its files were missing is made again when next asked for.
        registry_.UnloadUnusedAssets();
        Log::Info("asset pack " + pack.name + " in (" + std::to_string(pack.bytes / 1024) + " KB)");
        break;
      }
    } else {
      error = result.error;
    }
    if (attempt < MaxAttempts) {
      const int pause = 1000 << (attempt - 1);
      Log::Warning("cannot fetch asset pack " + pack.name + " (attempt " + std::to_string(attempt) + " of " +
                   std::to_string(MaxAttempts) + "): " + error + "; trying again in " + std::to_string(pause / 1000) + " s");
      co_await Delay(pause, DelayType::Realtime);
      if (!*alive) co_return;
    }
  }
  if (!ready_.count(pack.name)) Log::Error("cannot fetch asset pack " + pack.name + ": " + error);
  else error.clear();
  error = co_await finishWithNeeds(alive, needed, error);
  if (!*alive) co_return;
  finish(error.empty(), error);
}

}  // namespace Engine
