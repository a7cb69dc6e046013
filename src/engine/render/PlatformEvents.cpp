/*
 * Get hands its callers one shared Stream, made on first use.
 */
#include "engine/render/PlatformEvents.h"

namespace Engine {

PlatformEvents::Stream& PlatformEvents::Get() {
  static Stream stream;
  return stream;
}

}  // namespace Engine
