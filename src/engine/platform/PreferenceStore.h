#pragma once
// A persistent key -> string store: one JSON file (mode 0600), rewritten atomically (temp
// file, flush, rename) on every change, so nothing that was set is lost if the game is
// killed. Each write reads the file again and puts this store's changes over it, entry by
// entry, so a change made elsewhere since is never written over from a stale copy.
//
// Bad files cost as little as they can: a text that is not a JSON object is moved aside with
// a log line and the store starts empty; an entry that is not a string is left out alone;
// a file that cannot be read at all (no permission, a FIFO, a folder) is left as it is: the
// store starts empty, says so once and never writes over it. Leftover temporary files of a
// killed write go at the start.
//
// A write that fails throws std::system_error to whoever changed the store; the values stay
// in memory and the next write stores them all.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class DataFolderLock;

class PreferenceStore {
 public:
  // With lockFolder (the app's own store), takes the data folder's lock (DataFolderLock):
  // when another game holds it, the store reads the file but never writes it, and
  // folderInUse() says so.
  explicit PreferenceStore(std::filesystem::path file, bool lockFolder = false);

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file now (every change already does; this is for callers that expect it).
  // Each of these throws std::system_error when the file cannot be written.
  void Save();

  const std::filesystem::path& path() const { return file_; }
  // False when nothing will be written: another game holds the folder, or the file could not
  // be read and is left alone.
  bool canWrite() const { return writable_ && !leftAlone_; }
  // Another game runs on this data folder (the game refuses to start; see main.cpp).
  bool folderInUse() const { return !writable_; }

  // The running app's store (the app sets it); PlayerPrefs reads it.
  static PreferenceStore& Current();
  static void SetCurrent(PreferenceStore* store);
  ~PreferenceStore();

 private:
  void Read();
  void Write();
  void RemoveLeftoverTemporaries();
  [[noreturn]] static void Fail(const std::string& what, int error);
  std::filesystem::path file_;
  std::unique_ptr<DataFolderLock> lock_;
  std::map<std::string, std::string> values_;
  // What changed since the last write that worked (none: deleted), put over the file's
  // entries at the next write.
  std::map<std::string, std::optional<std::string>> changes_;
  bool clearedAll_ = false;
  bool writable_ = true;
  bool leftAlone_ = false;
};

// The app's store, as game code reaches it.
namespace PlayerPrefs {
bool HasKey(const std::string& key);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
void DeleteKey(const std::string& key);
void Save();
}  // namespace PlayerPrefs

}  // namespace Engine
