/*
 * Holds the parts of File that need no template: the constructor's check, the data folder lookup,
 * the hand-over to the store and the logging that the header's templates call.
 */
#include "orin/files/File.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/App.h"

namespace Orin::Files {

File::File(std::shared_ptr<ILoadSaveResolver> resolver, std::shared_ptr<ISerializeResolver> serializeResolver)
    : resolver_(std::move(resolver)), serializer_(std::move(serializeResolver)) {
  if (!resolver_ || !serializer_) throw std::invalid_argument("a File needs both resolvers");
}

const std::string& File::AppDirectory() {
  // Worked out once, on the first call, and then fixed for the process; an App created later does
  // not change it.
  static const std::string directory = [] {
    std::filesystem::path data;
    if (Engine::App* app = Engine::App::TryCurrent()) {
      data = app->dataDirectory();
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
      data = std::filesystem::path(xdg) / "orin";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      data = std::filesystem::path(home) / ".local/share/orin";
    } else {
      data = std::filesystem::temp_directory_path() / "orin";
    }
    data = data.lexically_normal();
    // Without this, /data/orin/ would give /data/orin as its parent; dropping the separator first
    // gives /data.
    if (!data.has_filename()) data = data.parent_path();  // a trailing separator
    return data.parent_path().string();
  }();
  return directory;
}

void File::Store(ILoadSaveResolver& resolver, const std::string& filename, const Bytes& bytes) {
  Engine::Task<> task = resolver.SaveBytes(filename, bytes, false);
  if (task.IsCompleted()) {
    // Result rethrows a failure of the finished save, so it reaches the caller of Save.
    task.Result();
  } else {
    task.Forget();
  }
}

void File::LogException(std::exception_ptr e) { Engine::Log::Exception(e); }

void File::LogBroken(const std::string& filename, std::exception_ptr e) {
  Engine::Log::Error(filename + " broken");
  Engine::Log::Exception(e);
}

}  // namespace Orin::Files
