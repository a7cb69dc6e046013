/*
 * Packs a folder into an in-memory zip archive of the kind AssetBundle opens. Build first collects
 * the files and describes each in a manifest, then writes files and manifest to a zip buffer and
 * returns its bytes. Failures while the archive is being written are thrown as exceptions.
 */
#include "engine/assets/AssetBundleBuilder.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Engine {

// Keys include the dot and are matched exactly, case included; an extension not found here becomes
// a TextAsset in Build.
std::map<std::string, std::string> AssetBundleBuilder::DefaultTypes() {
  return {{".png", "Sprite"}, {".svg", "Sprite"}, {".wav", "AudioClip"}, {".ogg", "AudioClip"},
          {".flac", "AudioClip"}, {".mixer", "AudioMixer"}, {".json", "TextAsset"}, {".txt", "TextAsset"}, {".xml", "TextAsset"}};
}

Bytes AssetBundleBuilder::Build(const std::filesystem::path& folder, const std::string& bundleName,
                                const std::map<std::string, std::string>& types) {
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory iteration has no guaranteed order, hence the sort.
  std::sort(files.begin(), files.end());  // the same folder always gives the same bytes

  nlohmann::json manifest;
  manifest["name"] = bundleName;
  manifest["assets"] = nlohmann::json::array();
  std::vector<std::pair<std::string, Bytes>> contents;
  for (auto& f : files) {
    std::string rel = std::filesystem::relative(f, folder).generic_string();
    std::string ext = f.extension().string();
    auto it = types.find(ext);
    // The asset name is the relative path without its extension: "ui/icon.png" becomes "ui/icon".
    std::string name = rel.substr(0, rel.size() - ext.size());
    manifest["assets"].push_back({{"name", name}, {"type", it == types.end() ? "TextAsset" : it->second}, {"file", rel}});
    contents.emplace_back(rel, ReadFileBytes(f));
  }
  std::string manifestText = manifest.dump(2);
  // Added last, so with the overwrite flag it replaces a manifest.json from the top of the folder.
  contents.emplace_back("manifest.json", Bytes(manifestText.begin(), manifestText.end()));

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!out) throw std::runtime_error("cannot create archive buffer");
  // Closing the archive gives up its own reference to the buffer; this extra one keeps the result
  // readable afterwards.
  zip_source_keep(out);
  zip_t* zip = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  if (!zip) {
    zip_source_free(out);
    throw std::runtime_error("cannot open archive for writing");
  }
  for (auto& [path, bytes] : contents) {
    // The bytes are not copied, and zip_close is what reads them, so contents must stay untouched
    // until then.
    zip_source_t* src = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!src || zip_file_add(zip, path.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (src) zip_source_free(src);
      zip_discard(zip);
      zip_source_free(out);
      throw std::runtime_error("cannot add " + path + " to archive");
    }
    // A fixed time keeps file dates and the clock out of the output.
    zip_file_set_mtime(zip, zip_name_locate(zip, path.c_str(), 0), 0, 0);
  }
  if (zip_close(zip) < 0) {
    zip_discard(zip);
    zip_source_free(out);
    throw std::runtime_error("cannot finish archive");
  }
  Bytes result;
  if (zip_source_open(out) == 0) {
    // Seeking to the end tells the size; the read then starts again from the front.
    zip_source_seek(out, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(out);
    zip_source_seek(out, 0, SEEK_SET);
    result.resize(static_cast<std::size_t>(size));
    zip_source_read(out, result.data(), size);
    zip_source_close(out);
  }
  zip_source_free(out);
  return result;
}

}  // namespace Engine
