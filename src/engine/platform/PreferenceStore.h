#pragma once
// A persistent key -> string store: one JSON file (mode 0600), rewritten atomically (temp
// file, flush, rename) on every change, so nothing that was set is lost if the game is
// killed. A file that cannot be read is moved aside with a log line; the store starts empty.
// A write that fails throws std::system_error to whoever changed the store; the values stay
// in memory and the next write stores them all.
#include <filesystem>
#include <map>
#include <string>

namespace Engine {

class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file now (every change already does; this is for callers that expect it).
  // Each of these throws std::system_error when the file cannot be written.
  void Save();

  const std::filesystem::path& path() const { return file_; }

  // The running app's store (the app sets it); PlayerPrefs reads it.
  static PreferenceStore& Current();
  static void SetCurrent(PreferenceStore* store);

 private:
  void Read();
  void Write();
  [[noreturn]] static void Fail(const std::string& what, int error);
  std::filesystem::path file_;
  std::map<std::string, std::string> values_;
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
