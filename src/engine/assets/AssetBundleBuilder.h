#pragma once
// Writes an asset bundle from a folder: every file becomes an asset named by its path
// without the extension, typed by the registry's file type for its extension (or
// "TextAsset"), listed in manifest.json.
#include <filesystem>
#include <map>
#include <string>

#include "engine/assets/Resources.h"

namespace Engine {

struct AssetBundleBuilder {
  // Extension -> type name; extensions not listed become "TextAsset".
  static std::map<std::string, std::string> DefaultTypes();
  static Bytes Build(const std::filesystem::path& folder, const std::string& bundleName,
                     const std::map<std::string, std::string>& types = DefaultTypes());
};

}  // namespace Engine
