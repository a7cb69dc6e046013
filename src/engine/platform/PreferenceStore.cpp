#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "engine/base/Log.h"

namespace Engine {

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Read(); }

void PreferenceStore::Read() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  try {
    std::ifstream in(file_, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open");
    nlohmann::json j = nlohmann::json::parse(in);
    if (!j.is_object()) throw std::runtime_error("not an object");
    for (auto& [k, v] : j.items()) {
      if (!v.is_string()) throw std::runtime_error("value of " + k + " is not a string");
      values_[k] = v.get<std::string>();
    }
  } catch (const std::exception& e) {
    values_.clear();
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path aside = file_;
    aside += ".broken-" + std::to_string(stamp);
    std::filesystem::rename(file_, aside, ec);
    Log::Warning("preference file " + file_.filename().string() + " is unreadable (" + e.what() + "); moved aside to " +
                 aside.filename().string());
  }
}

void PreferenceStore::Write() {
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
  Write();
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) Write();
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  Write();
}

void PreferenceStore::Save() { Write(); }

namespace {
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
