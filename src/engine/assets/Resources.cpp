/*
 * Turns asset names into typed, shared objects, drawing first on factories registered under a name
 * and then on files in a list of directories. A load by name checks the named entries, then the
 * file cache, then searches the disk and runs the loader registered for the requested type. Both
 * kinds of result stay cached until an unload drops them, so repeated loads share one object. One
 * process-wide pointer marks the registry that the free functions in Resources use.
 */
#include "engine/assets/Resources.h"

#include <fstream>
#include <stdexcept>

#include "engine/assets/AssetPacks.h"
#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"

namespace Engine {


Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  // Read at once at its size: a byte-by-byte read grows the buffer many times over.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // tellg gives -1 on failure, so this check must come before the cast to an unsigned size.
  if (size < 0 || !in) throw std::runtime_error("cannot read " + path.string());
  Bytes bytes(static_cast<std::size_t>(size));
  // An empty file skips the read and gives an empty vector; a short read throws rather than
  // returning a partly filled buffer.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
    throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

ResourceRegistry::ResourceRegistry(std::vector<std::filesystem::path> dirs)
    : directories_(std::move(dirs)), packs_(std::make_unique<AssetPacks>(*this)) {
  // ".json" belongs to both types registered here, so the type the caller asks for decides whether
  // it gets raw text or parsed data.
  RegisterFileType<TextAsset>({".txt", ".json", ".xml", ".tsv", ".csv", ".md", ".bytes"}, "TextAsset",
                              [](const Bytes& b, const std::string& n) {
                                auto t = std::make_shared<TextAsset>();
                                t->name = n;
                                t->text.assign(b.begin(), b.end());
                                t->raw = b;
                                return t;
                              });
  RegisterFileType<JsonAsset>({".json"}, "JsonAsset", [](const Bytes& b, const std::string& n) {
    auto j = std::make_shared<JsonAsset>();
    j->name = n;
    j->data = nlohmann::json::parse(b.begin(), b.end());
    return j;
  });
}

ResourceRegistry::~ResourceRegistry() = default;

// One name may hold several entries, one per type. Registering the same name and type again
// replaces the factory and drops the cached object, so the next load runs the new factory.
void ResourceRegistry::RegisterAny(const std::string& name, std::type_index type,
                                   std::function<std::shared_ptr<void>()> factory) {
  auto range = named_.equal_range(name);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second.type == type) {
      it->second.factory = std::move(factory);
      it->second.cached.reset();
      return;
    }
  }
  named_.emplace(name, Named{type, std::move(factory), nullptr});
}

void ResourceRegistry::RegisterTemplate(const std::string& name, Template::Builder builder) {
  auto tpl = std::make_shared<Template>(name, std::move(builder));
  // A template is a fixed description; it stays registered however often it is released.
  RegisterAny(name, typeid(Template), [tpl]() -> std::shared_ptr<void> { return tpl; });
}

void ResourceRegistry::RegisterFileTypeAny(const std::vector<std::string>& extensions, const std::string& typeName,
                                           std::type_index type, AnyLoader loader) {
  fileTypes_.push_back({extensions, typeName, type, std::move(loader)});
}

// Directories outrank extensions: with folders a then b, a/x.bytes is found before b/x.txt. A
// leading slash is refused because joining an absolute path would discard the directory; ".." is
// refused anywhere in the name, even in "a..b".
std::optional<std::filesystem::path> ResourceRegistry::FindFile(const std::string& name, std::type_index type) const {
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return std::nullopt;
  for (auto& dir : directories_) {
    for (auto& ft : fileTypes_) {
      if (ft.type != type) continue;
      for (auto& ext : ft.extensions) {
        std::filesystem::path p = dir / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
          if (fileObserver_) fileObserver_(p);
          return p;
        }
      }
    }
  }
  return std::nullopt;
}

// Failures end in null with a log line, and nothing is cached for them, so the next call tries
// again.
std::shared_ptr<void> ResourceRegistry::LoadAny(const std::string& name, std::type_index type) {
  auto range = named_.equal_range(name);
  bool namedOtherType = false;
  for (auto it = range.first; it != range.second; ++it) {
    Named& n = it->second;
    if (n.type != type) {
      namedOtherType = true;
      continue;
    }
    if (!n.cached) {
      try {
        n.cached = n.factory();
      } catch (const std::exception& e) {
        Log::Error("cannot create asset " + name + ": " + e.what());
        return nullptr;
      }
    }
    return n.cached;
  }
  // A name registered only under other types hides files of that name: the disk is not searched.
  if (namedOtherType) return nullptr;

  auto key = std::make_pair(name, std::type_index(type));
  if (auto it = fileCache_.find(key); it != fileCache_.end()) return it->second;
  auto path = FindFile(name, type);
  if (!path) return nullptr;
  for (auto& ft : fileTypes_) {
    if (ft.type != type) continue;
    for (auto& ext : ft.extensions) {
      if (path->extension() != ext) continue;
      try {
        auto asset = ft.loader(ReadFileBytes(*path), name, *path);
        if (asset) fileCache_[key] = asset;
        return asset;
      } catch (const std::exception& e) {
        Log::Error("cannot load " + path->string() + ": " + e.what());
        return nullptr;
      }
    }
  }
  return nullptr;
}

// Unlike LoadAny, this caches nothing and lets a loader's exceptions through to the caller. The
// type is set before the loader runs, and the loader gets an empty path.
std::shared_ptr<void> ResourceRegistry::LoadBytes(const std::string& typeName, const Bytes& bytes,
                                                  const std::string& name, std::type_index& type) const {
  for (auto& ft : fileTypes_) {
    if (ft.typeName != typeName) continue;
    type = ft.type;
    return ft.loader(bytes, name, {});
  }
  throw std::invalid_argument("no loader for asset type " + typeName);
}

std::type_index ResourceRegistry::TypeOf(const std::string& typeName) const {
  for (auto& ft : fileTypes_)
    if (ft.typeName == typeName) return ft.type;
  return typeid(void);
}

// Drops the registry's own references only; objects held elsewhere live on, but a later load may
// build a second copy beside them.
void ResourceRegistry::UnloadUnusedAssets() {
  for (auto& [name, n] : named_) n.cached.reset();
  fileCache_.clear();
}

Task<> LoadNextFrame(std::function<void()> work) {
  co_await Yield(Phase::Update);
  work();
}

namespace {
// Not owned: whoever sets it must clear or replace it before that registry is destroyed.
ResourceRegistry* currentRegistry = nullptr;
}

ResourceRegistry& ResourceRegistry::Current() {
  if (!currentRegistry) throw std::logic_error("no app is running");
  return *currentRegistry;
}

ResourceRegistry* ResourceRegistry::TryCurrent() { return currentRegistry; }

void ResourceRegistry::SetCurrent(ResourceRegistry* registry) { currentRegistry = registry; }

namespace Resources {
ResourceRegistry& Registry() { return ResourceRegistry::Current(); }
void UnloadUnusedAssets() { Registry().UnloadUnusedAssets(); }
}  // namespace Resources

}  // namespace Engine
