/*
 * Gives each load state a fixed name for log text.
 */
#include "orin/files/LoadResult.h"

namespace Orin::Files {

const char* ToString(LoadResult<>::State state) {
  switch (state) {
    case LoadResult<>::State::Succeeded: return "Succeeded";
    case LoadResult<>::State::NotFound: return "NotFound";
    case LoadResult<>::State::Error: return "Error";
    case LoadResult<>::State::FailedDeserialize: return "FailedDeserialize";
  }
  // Reached only by a number cast to State that matches no enumerator.
  return "Unknown";
}

}  // namespace Orin::Files
