/*
 * Opens zip archives as asset bundles, keeps a list of them by name and turns their entries into
 * assets on request. The loading functions all go through Open, which checks the bytes, reads the
 * manifest and leaves the archive in memory; Remember then enters the bundle in the list. The
 * async forms run Open on a worker but come back to the main thread before they touch the list. An
 * asset load finds the manifest entry by name and type, unpacks its file from the kept bytes and
 * hands it to the resource registry.
 */
#include "engine/assets/AssetBundle.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"

namespace Engine {

namespace {
// Loaded bundles by name. Per process, like the platform's own list; the main thread owns it.
std::map<std::string, std::weak_ptr<AssetBundle>>& LoadedBundles() {
  // Weak pointers, so the list never keeps a bundle alive. A name can outlast its bundle, which is
  // why readers must lock and test for null.
  static std::map<std::string, std::weak_ptr<AssetBundle>> bundles;
  return bundles;
}

// The zip source points into the given bytes without copying or owning them, so they must stay
// alive and unchanged as long as this object.
struct ZipArchive {
  zip_t* zip = nullptr;
  explicit ZipArchive(const Bytes& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (src) {
      zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
      // A successful open takes over the source; after a failed one it is still ours to free.
      if (!zip) zip_source_free(src);
    }
    if (!zip) {
      // The message is copied first because its text belongs to the error object released on the
      // next line.
      std::string what = zip_error_strerror(&error);
      zip_error_fini(&error);
      throw std::runtime_error("not a readable archive: " + what);
    }
    zip_error_fini(&error);
  }
  ~ZipArchive() {
    if (zip) zip_discard(zip);
  }
  Bytes Read(const std::string& file) const {
    zip_stat_t st;
    if (zip_stat(zip, file.c_str(), 0, &st) != 0) throw std::runtime_error("archive has no " + file);
    // The size is checked before the buffer is allocated: an entry that states no size, or more
    // than 512 MiB (512 << 20 bytes), is refused.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > (512u << 20)) throw std::runtime_error("archive entry too large: " + file);
    zip_file_t* f = zip_fopen(zip, file.c_str(), 0);
    if (!f) throw std::runtime_error("cannot open " + file + " in archive");
    Bytes out(st.size);
    zip_int64_t n = st.size ? zip_fread(f, out.data(), st.size) : 0;
    zip_fclose(f);
    // A short read counts as a failure too, so a caller gets the whole file or an exception.
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) throw std::runtime_error("cannot read " + file + " in archive");
    return out;
  }
};
}  // namespace

std::uint32_t AssetBundle::Crc32(const Bytes& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  std::size_t off = 0;
  while (off < bytes.size()) {
    // zlib takes a 32-bit length, so large input goes in pieces of at most 1 GiB: 2.5 GiB is fed
    // as 1, 1 and 0.5, with the running value passed along.
    uInt chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size() - off, 1u << 30));
    crc = crc32(crc, bytes.data() + off, chunk);
    off += chunk;
  }
  return static_cast<std::uint32_t>(crc);
}

std::shared_ptr<AssetBundle> AssetBundle::Open(Bytes bytes, std::uint32_t crc, const std::string& what) {
  if (crc != 0 && Crc32(bytes) != crc) throw std::runtime_error("CRC mismatch for asset bundle " + what);
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  // The bytes move into the bundle before the archive is opened, since the zip source points at
  // them. A missing key or wrong type in the manifest throws, so no half-filled bundle is
  // returned.
  bundle->archive_ = std::move(bytes);
  ZipArchive zip(bundle->archive_);
  Bytes manifestBytes = zip.Read("manifest.json");
  auto manifest = nlohmann::json::parse(manifestBytes.begin(), manifestBytes.end());
  bundle->name_ = manifest.at("name").get<std::string>();
  for (auto& a : manifest.at("assets")) {
    Entry e{a.at("name").get<std::string>(), a.at("type").get<std::string>(), a.at("file").get<std::string>()};
    bundle->entries_.push_back(std::move(e));
  }
  return bundle;
}

void AssetBundle::Remember(const std::shared_ptr<AssetBundle>& bundle) {
  auto& all = LoadedBundles();
  // An unused name yields an empty weak pointer here, and remembering the same bundle again gives
  // no warning. A replaced bundle still works for whoever holds it.
  if (auto existing = all[bundle->name_].lock(); existing && existing != bundle)
    Log::Warning("asset bundle " + bundle->name_ + " was already loaded; the new one replaces it");
  all[bundle->name_] = bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(Bytes bytes, std::uint32_t crc) {
  try {
    auto bundle = Open(std::move(bytes), crc, "from memory");
    Remember(bundle);
    return bundle;
  } catch (const std::exception& e) {
    Log::Error(std::string("cannot load asset bundle: ") + e.what());
    return nullptr;
  }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path, std::uint32_t crc) {
  try {
    auto bundle = Open(ReadFileBytes(path), crc, path.string());
    Remember(bundle);
    return bundle;
  } catch (const std::exception& e) {
    Log::Error("cannot load asset bundle " + path.string() + ": " + e.what());
    return nullptr;
  }
}

namespace {
// Both parameters are taken by value so that they live in the coroutine across the thread
// switches. An exception from open is kept as text, so the request is finished on the main thread
// after a failure as well.
Task<> OpenOnWorker(std::shared_ptr<AssetBundleCreateRequest> request,
                    std::function<std::shared_ptr<AssetBundle>()> open) {
  std::shared_ptr<AssetBundle> bundle;
  std::string error;
  co_await SwitchToThreadPool();
  try {
    bundle = open();
  } catch (const std::exception& e) {
    error = e.what();
  }
  co_await SwitchToMainThread();
  if (bundle) AssetBundle::Remember(bundle);
  else Log::Error("cannot load asset bundle: " + error);
  // Set before Finish, so that whoever waits for the request finds the result in place.
  request->assetBundle = bundle;
  request->Finish();
}
}  // namespace

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path, std::uint32_t crc) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  OpenOnWorker(request, [path, crc] {
    auto bundle = Open(ReadFileBytes(path), crc, path.string());
    return bundle;
  }).Forget();
  return request;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(Bytes bytes, std::uint32_t crc) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  // Shared so that copying the callable does not copy the archive. Open moves the bytes out, so
  // the callable can run only once.
  auto shared = std::make_shared<Bytes>(std::move(bytes));
  OpenOnWorker(request, [shared, crc] { return Open(std::move(*shared), crc, "from memory"); }).Forget();
  return request;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  std::vector<std::shared_ptr<AssetBundle>> out;
  for (auto& [name, weak] : LoadedBundles())
    if (auto b = weak.lock()) out.push_back(b);
  return out;
}

std::shared_ptr<AssetBundle> AssetBundle::GetLoaded(const std::string& name) {
  auto& all = LoadedBundles();
  // Uses find because indexing would add an empty entry for each unknown name.
  auto it = all.find(name);
  return it == all.end() ? nullptr : it->second.lock();
}

AssetBundle::~AssetBundle() = default;

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.name);
  return out;
}

bool AssetBundle::Contains(const std::string& assetName) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == assetName; });
}

Bytes AssetBundle::ReadEntry(const std::string& file) const {
  // The archive is reopened for every read, so no zip handle is kept between loads.
  ZipArchive zip(archive_);
  return zip.Read(file);
}

std::shared_ptr<void> AssetBundle::LoadAny(const std::string& assetName, std::type_index type) {
  for (auto& e : entries_) {
    if (e.name != assetName) continue;
    ResourceRegistry& registry = ResourceRegistry::Current();
    // One name may stand for several types, such as an "icon" sprite and an "icon" text, so the
    // search goes on until both match. The first full match decides: if it fails to load, the
    // result is null.
    if (registry.TypeOf(e.type) != type) continue;
    try {
      std::type_index loadedType = typeid(void);
      return registry.LoadBytes(e.type, ReadEntry(e.file), e.name, loadedType);
    } catch (const std::exception& ex) {
      Log::Error("cannot load " + assetName + " from asset bundle " + name_ + ": " + ex.what());
      return nullptr;
    }
  }
  return nullptr;
}

std::vector<std::shared_ptr<void>> AssetBundle::LoadAllAny(std::type_index type) {
  std::vector<std::shared_ptr<void>> out;
  for (auto& e : entries_) {
    // An entry that gives null is skipped, so one bad asset does not stop the rest.
    if (auto p = LoadAny(e.name, type)) out.push_back(p);
  }
  return out;
}

void AssetBundle::Unload(bool) {
  auto& all = LoadedBundles();
  auto it = all.find(name_);
  // Erases the name only while it still means this bundle; a newer one that took the name stays
  // listed.
  if (it != all.end() && it->second.lock().get() == this) all.erase(it);
}

// Holds the work by value until the Update phase resumes it, which keeps everything it captured
// alive.
Task<> RunNextFrame(std::function<void()> work) {
  co_await Yield(Phase::Update);
  work();
}

}  // namespace Engine
