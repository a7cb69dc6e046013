#include "engine/audio/AudioTypes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float DbToGain(float db) {
  if (!(db > kAudioSilenceDb)) return 0.0f;  // NaN is silence too
  return std::pow(10.0f, std::min(db, kAudioMaxDb) / 20.0f);
}

}  // namespace Engine
