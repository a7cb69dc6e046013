#pragma once
// Keeps bytes under a name. The async flag lets a resolver that could block choose to work
// in the background; a resolver may finish before it returns either way.
#include <string>

#include "engine/async/Task.h"
#include "orin/files/Bytes.h"
#include "orin/files/LoadResult.h"

namespace Orin::Files {

class ILoadSaveResolver {
 public:
  virtual ~ILoadSaveResolver() = default;
  virtual Engine::Task<LoadResult<Bytes>> LoadBytes(std::string filename, bool async) = 0;
  virtual Engine::Task<> SaveBytes(std::string filename, Bytes data, bool async) = 0;
};

}  // namespace Orin::Files
