/*
 * Keeps binary data as Base64 text in the preference store, so that it fits a string value;
 * loading decodes what saving encoded.
 */
#include "orin/files/PrefsResolver.h"

#include "engine/platform/PreferenceStore.h"
#include "orin/files/Base64.h"

namespace Orin::Files {

Engine::Task<LoadResult<Bytes>> PrefsResolver::LoadBytes(std::string filename, bool /*async*/) {
  // Tells an absent key from an empty stored value, which goes on to the decoder.
  if (!Engine::PlayerPrefs::HasKey(filename)) co_return LoadResult<Bytes>::CreateFailed(LoadResult<>::State::NotFound, nullptr);
  co_return LoadResult<Bytes>::CreateSucceeded(Base64::Decode(Engine::PlayerPrefs::GetString(filename)));
}

Engine::Task<> PrefsResolver::SaveBytes(std::string filename, Bytes data, bool /*async*/) {
  Engine::PlayerPrefs::SetString(filename, Base64::Encode(data));
  co_return;
}

}  // namespace Orin::Files
