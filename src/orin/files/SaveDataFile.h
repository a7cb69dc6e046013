#pragma once
// One stored object with lazy loading: the first use reads it through the given pipeline, and
// a factory supplies the value when there is nothing to read.
//
//   SaveDataFile<Dictionary> scores("scores.json", FileFactory::JsonTextIO(), [] { return Dictionary(); });
//   scores.Value();          // loads on first use; the factory's value if the load fails
//   scores.Save();
//
// Its state is shared with the tasks it starts, so the object may go away while one runs.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/async/Task.h"
#include "engine/base/Log.h"
#include "orin/files/File.h"
#include "orin/files/LoadResult.h"

namespace Orin::Files {

template <JsonSerializable T>
class SaveDataFile {
 public:
  using Factory = std::function<T()>;

  SaveDataFile(std::string filename, std::shared_ptr<File> io, Factory factory)
      : state_(std::make_shared<Shared>(std::move(filename), std::move(io))) {
    state_->factory = std::move(factory);
  }
  SaveDataFile(std::string filename, std::shared_ptr<File> io, T value)
      : state_(std::make_shared<Shared>(std::move(filename), std::move(io))) {
    state_->value = std::move(value);
  }

  const std::string& filename() const { return state_->filename; }
  const File& fileIO() const { return *state_->fileIO; }
  // The outcome of the last load (Succeeded before any).
  LoadResult<>::State State() const { return state_->state; }

  // Loads on first use; the default of T when nothing could be had.
  T Value() { return Load(); }
  void SetValue(T value) {
    state_->value = std::move(value);
    state_->factory = nullptr;
  }

  T Load() {
    Shared& s = *state_;
    if (s.value) return *s.value;
    LoadResult<T> result = s.fileIO->template Load<T>(s.filename);
    Engine::Log::Warning("load " + s.filename + " sync. " + ToString(result.state()));
    Keep(s, std::move(result));
    return s.value.value_or(T{});
  }

  Engine::Task<T> LoadAsync() { return LoadAsyncCore(state_); }

  Bytes Save() { return state_->fileIO->Save(state_->filename, Value()); }
  Engine::Task<Bytes> SaveAsync() { return state_->fileIO->SaveAsync(state_->filename, Value()); }

 private:
  struct Shared {
    Shared(std::string f, std::shared_ptr<File> io) : filename(std::move(f)), fileIO(std::move(io)) {
      if (!fileIO) throw std::invalid_argument("a SaveDataFile needs a pipeline");
    }
    const std::string filename;
    const std::shared_ptr<File> fileIO;
    LoadResult<>::State state = LoadResult<>::State::Succeeded;
    std::optional<T> value;
    Factory factory;
  };

  static void Keep(Shared& s, LoadResult<T>&& result) {
    s.state = result.state();
    if (result.Succeeded()) {
      s.value = std::move(result).value();
      // A stored null is a success without an object; it holds the default.
      if (!s.value) s.value.emplace();
    } else if (s.factory) {
      s.value = s.factory();
    }
    s.factory = nullptr;
  }

  static Engine::Task<T> LoadAsyncCore(std::shared_ptr<Shared> s) {
    if (s->value) co_return *s->value;
    LoadResult<T> result = co_await s->fileIO->template LoadAsync<T>(s->filename);
    if (s->value) co_return *s->value;  // set meanwhile: that value wins
    Keep(*s, std::move(result));
    co_return s->value.value_or(T{});
  }

  std::shared_ptr<Shared> state_;
};

}  // namespace Orin::Files
