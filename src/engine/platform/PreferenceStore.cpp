#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/DataFolderLock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

PreferenceStore::PreferenceStore(std::filesystem::path file, bool lockFolder) : file_(std::move(file)) {
  // One game per data folder: a second one reads the stored data but never writes it.
  if (lockFolder) lock_ = std::make_unique<DataFolderLock>(file_.parent_path());
  writable_ = !(lock_ && lock_->takenByAnother());
  if (!writable_)
    Log::Warning("another game is running on the data folder " + file_.parent_path().string() +
                 "; this one will not write to it");
  if (writable_) RemoveLeftoverTemporaries();
  Read();
}

PreferenceStore::~PreferenceStore() = default;

namespace {
// The whole file, or why not: a FIFO, a directory or a device is never read (a FIFO would
// hang the start), nor is a file we may not open.
enum class Disk { Missing, Read, Refused };
Disk ReadWhole(const std::filesystem::path& file, std::string& text, std::string& why) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Disk::Missing;
    why = std::strerror(errno);
    return Disk::Refused;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
    ::close(fd);
    return Disk::Refused;
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ::close(fd);
      return Disk::Refused;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return Disk::Read;
}

// The entries of the file's text; throws when the text is not a JSON object. An entry that
// is not a string is left out with a line of its own: it costs that entry, not the file.
std::map<std::string, std::string> Parse(const std::string& text, const std::string& fileName) {
  nlohmann::json j = nlohmann::json::parse(text);
  if (!j.is_object()) throw std::runtime_error("not an object");
  std::map<std::string, std::string> values;
  for (auto& [k, v] : j.items()) {
    if (v.is_string()) values[k] = v.get<std::string>();
    else Log::Warning("preference file " + fileName + ": the value of " + k + " is not a string; left out");
  }
  return values;
}
}  // namespace

void PreferenceStore::RemoveLeftoverTemporaries() {
  // A save killed between writing its temporary file and renaming it leaves the file behind;
  // nobody else writes here (the data folder is ours alone), so they can all go.
  std::error_code ec;
  const std::string prefix = file_.filename().string() + ".tmp";
  for (std::filesystem::directory_iterator it(file_.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && it->is_regular_file(ec)) std::filesystem::remove(it->path(), ec);
  }
}

void PreferenceStore::Read() {
  std::string text, why;
  switch (ReadWhole(file_, text, why)) {
    case Disk::Missing: return;
    case Disk::Refused:
      // Not ours to judge or replace: the game runs on defaults and leaves the file alone.
      leftAlone_ = true;
      Log::Warning("preference file " + file_.filename().string() + " cannot be read (" + why +
                   "); starting with defaults, and it will not be written");
      return;
    case Disk::Read: break;
  }
  try {
    values_ = Parse(text, file_.filename().string());
  } catch (const std::exception& e) {
    values_.clear();
    if (!writable_) {
      leftAlone_ = true;
      Log::Warning("preference file " + file_.filename().string() + " is unreadable (" + e.what() +
                   "); starting with defaults");
      return;
    }
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path aside = file_;
    aside += ".broken-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
      // Say what really happened: it is still there, and it stays so.
      leftAlone_ = true;
      Log::Warning("preference file " + file_.filename().string() + " is unreadable (" + e.what() +
                   "); it could not be moved aside (" + ec.message() + "), so it is left as it is and not written");
      return;
    }
    Log::Warning("preference file " + file_.filename().string() + " is unreadable (" + e.what() + "); moved aside to " +
                 aside.filename().string());
  }
}

void PreferenceStore::Write() {
  if (!writable_) Fail(file_.filename().string() + " belongs to another running game", EBUSY);
  if (leftAlone_) Fail(file_.filename().string() + " could not be read, so it is not written over", EPERM);
  // What is on disk now, with our own changes over it: a change made by someone else since
  // we read the file (a second game before it was refused, a hand edit) is kept entry by
  // entry instead of being written over from our stale copy.
  std::string onDisk, why;
  if (ReadWhole(file_, onDisk, why) == Disk::Read) {
    try {
      std::map<std::string, std::string> merged = Parse(onDisk, file_.filename().string());
      if (clearedAll_) merged.clear();
      for (auto& [k, v] : changes_) {
        if (v) merged[k] = *v;
        else merged.erase(k);
      }
      values_ = std::move(merged);
    } catch (const std::exception&) {
      // Broken meanwhile: ours is the better copy.
    }
  }
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  // Invalid UTF-8 in a value must not make the store unwritable: replace it.
  std::string text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);

  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::filesystem::path temp = file_;
  temp += ".tmp" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) Fail("cannot create " + temp.filename().string(), errno);
  const char* p = text.data();
  std::size_t left = text.size();
  int error = 0;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (!error && ::fdatasync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temp.c_str(), file_.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    Fail("cannot write " + file_.filename().string(), error);
  }
  changes_.clear();
  clearedAll_ = false;
#ifdef __EMSCRIPTEN__
  // The browser's files live in memory: the page writes them through to IndexedDB (and logs
  // and retries a write that fails).
  EM_ASM({ if (Module.orinPersist) Module.orinPersist(); });
#endif
}

void PreferenceStore::Fail(const std::string& what, int error) {
  throw std::system_error(error, std::generic_category(), what);
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  changes_[key] = value;
  Write();
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (!values_.erase(key)) return;
  changes_[key] = std::nullopt;
  Write();
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  changes_.clear();
  clearedAll_ = true;
  Write();
}

void PreferenceStore::Save() { Write(); }

namespace {
// Not owned: whoever sets it must clear or replace it before the store is destroyed.
PreferenceStore* currentStore = nullptr;
}

PreferenceStore& PreferenceStore::Current() {
  if (!currentStore) throw std::logic_error("no app is running");
  return *currentStore;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) { currentStore = store; }

namespace PlayerPrefs {
bool HasKey(const std::string& key) { return PreferenceStore::Current().HasKey(key); }
std::string GetString(const std::string& key, const std::string& d) { return PreferenceStore::Current().GetString(key, d); }
void SetString(const std::string& key, const std::string& value) { PreferenceStore::Current().SetString(key, value); }
void DeleteKey(const std::string& key) { PreferenceStore::Current().DeleteKey(key); }
void Save() { PreferenceStore::Current().Save(); }
}  // namespace PlayerPrefs

}  // namespace Engine
