#pragma once
// One game per data folder: an advisory lock (flock) on a file in the folder, held for as
// long as this object lives. A second game on the same folder does not get it, and so knows
// that another one is running there; the lock goes with the process, so a killed game never
// leaves the folder locked.
#include <filesystem>
#include <string>

namespace Engine {

class DataFolderLock {
 public:
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  bool held() const { return fd_ >= 0 && held_; }
  // Why it is not held (another game has it, or the folder refuses the lock file).
  const std::string& why() const { return why_; }
  // True when another process holds it (as opposed to a folder that cannot hold the file).
  bool takenByAnother() const { return taken_; }

  static constexpr const char* FileName = ".lock";

 private:
  int fd_ = -1;
  bool held_ = false;
  bool taken_ = false;
  std::string why_;
};

}  // namespace Engine
