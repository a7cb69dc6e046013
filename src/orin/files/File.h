#pragma once
// A pipeline from a typed object to stored bytes and back: a serialise resolver (object <->
// bytes, perhaps compressed and encrypted) joined to a load/save resolver (bytes under a
// name). Loading reports ordinary failures as a LoadResult and logs them; saving lets its
// exceptions reach the caller.
//
// The asynchronous forms serialise or deserialise on a worker and continue on the main
// thread; everything else, the store included, runs on the main thread. They keep their own
// share of the resolvers, so the File they were called on may go away meanwhile.
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "orin/files/Bytes.h"
#include "orin/files/ILoadSaveResolver.h"
#include "orin/files/ISerializeResolver.h"
#include "orin/files/LoadResult.h"

namespace Orin::Files {

class File {
 public:
  File(std::shared_ptr<ILoadSaveResolver> resolver, std::shared_ptr<ISerializeResolver> serializeResolver);

  ILoadSaveResolver& Resolver() const { return *resolver_; }
  ISerializeResolver& SerialzieResolver() const { return *serializer_; }
  // The folder that holds the application's data folder; the pipeline itself never uses it.
  static const std::string& AppDirectory();

  // Serialises and stores at once; returns the stored bytes.
  template <JsonSerializable T>
  Bytes Save(const std::string& filename, const T& obj) const {
    Bytes bytes = serializer_->Serialize(obj);
    Store(*resolver_, filename, bytes);
    return bytes;
  }

  // Serialises on a worker, stores on the main thread. Two saves under one name land in the
  // order their serialisations finish.
  template <JsonSerializable T>
  Engine::Task<Bytes> SaveAsync(std::string filename, T obj) const {
    return SaveCore<T>(resolver_, serializer_, std::move(filename), std::move(obj));
  }

  template <JsonSerializable T>
  LoadResult<T> Load(const std::string& filename) const {
    auto task = LoadCore<T>(resolver_, serializer_, filename, false);
    if (task.IsCompleted()) return task.Result();
    // A load/save resolver that only finishes later cannot serve a synchronous load.
    auto error = std::make_exception_ptr(std::logic_error("the load of " + filename + " did not finish at once"));
    LogException(error);
    return LoadResult<T>::CreateError(error);
  }

  template <JsonSerializable T>
  Engine::Task<LoadResult<T>> LoadAsync(std::string filename) const {
    return LoadCore<T>(resolver_, serializer_, std::move(filename), true);
  }

 private:
  // Hands the bytes to the store without waiting; a failure the store reports at once is
  // thrown here.
  static void Store(ILoadSaveResolver& resolver, const std::string& filename, const Bytes& bytes);
  static void LogException(std::exception_ptr e);
  static void LogBroken(const std::string& filename, std::exception_ptr e);

  template <class T>
  static Engine::Task<Bytes> SaveCore(std::shared_ptr<ILoadSaveResolver> resolver,
                                      std::shared_ptr<ISerializeResolver> serializer, std::string filename, T obj) {
    co_await Engine::SwitchToThreadPool();
    Bytes bytes;
    std::exception_ptr error;
    try {
      bytes = serializer->Serialize(obj);
    } catch (...) {
      error = std::current_exception();
    }
    co_await Engine::SwitchToMainThread();
    if (error) std::rethrow_exception(error);
    Store(*resolver, filename, bytes);
    co_return bytes;
  }

  template <class T>
  static Engine::Task<LoadResult<T>> LoadCore(std::shared_ptr<ILoadSaveResolver> resolver,
                                              std::shared_ptr<ISerializeResolver> serializer, std::string filename,
                                              bool async) {
    std::optional<LoadResult<Bytes>> stored;
    std::exception_ptr error;
    try {
      stored.emplace(co_await resolver->LoadBytes(filename, async));
    } catch (const Engine::OperationCanceledException&) {
      throw;
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      LogException(error);
      co_return LoadResult<T>::CreateError(error);
    }
    if (!stored->Succeeded()) co_return LoadResult<T>::CreateFailed(stored->state(), stored->exception());

    static const Bytes kNone;
    const Bytes& bytes = stored->value() ? *stored->value() : kNone;
    std::optional<T> value;
    std::exception_ptr broken;
    if (async) co_await Engine::SwitchToThreadPool();
    try {
      value = serializer->template Deserialize<T>(bytes);
    } catch (...) {
      broken = std::current_exception();
    }
    if (async) co_await Engine::SwitchToMainThread();
    if (broken) {
      LogBroken(filename, broken);
      co_return LoadResult<T>::CreateFailedDeserialize(broken);
    }
    co_return LoadResult<T>::CreateSucceeded(std::move(value));
  }

  std::shared_ptr<ILoadSaveResolver> resolver_;
  std::shared_ptr<ISerializeResolver> serializer_;
};

}  // namespace Orin::Files
