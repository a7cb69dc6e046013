/*
 * Tries once to take an exclusive flock on a file in the folder, without waiting for another
 * holder, and records the outcome in its flags and why_.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / FileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder still locks
  if (fd_ < 0) {
    why_ = std::string("cannot open ") + FileName + ": " + std::strerror(errno);
    return;
  }
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // A signal can interrupt the call, so it is repeated. Only EWOULDBLOCK means someone else
    // holds the lock; other errors leave taken_ false.
    if (errno == EINTR) continue;
    taken_ = errno == EWOULDBLOCK;
    why_ = taken_ ? "another game is running on this data folder" : std::string("cannot lock: ") + std::strerror(errno);
    return;
  }
  held_ = true;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

}  // namespace Engine
