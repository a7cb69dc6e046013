#pragma once
// Bytes as Base64 strings in the engine's preference store, the file name as the key. Both
// operations finish before they return; the store writes itself to disk on every change.
// Main thread only, like the store.
#include "orin/files/ILoadSaveResolver.h"

namespace Orin::Files {

class PrefsResolver : public ILoadSaveResolver {
 public:
  // NotFound without an exception when the key is absent; a value that is not Base64 fails
  // the task with FormatException.
  Engine::Task<LoadResult<Bytes>> LoadBytes(std::string filename, bool async) override;
  Engine::Task<> SaveBytes(std::string filename, Bytes data, bool async) override;
};

}  // namespace Orin::Files
