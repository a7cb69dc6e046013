/*
 * Builds the two pipelines and checks the build's two texts at compile time. Changing either text
 * or Iterations changes the derived key and IV, so entries saved earlier can no longer be read.
 */
#include "orin/files/FileFactory.h"

#include <string_view>

#include "orin/files/EncryptedJsonResolver.h"
#include "orin/files/JsonResolver.h"
#include "orin/files/PrefsResolver.h"

#include "CryptSecrets.h"

#if !defined(ORIN_CRYPT_KEY) || !defined(ORIN_CRYPT_IV)
#error "ORIN_CRYPT_KEY and ORIN_CRYPT_IV come from the build settings of the same names"
#endif

namespace Orin::Files {

namespace {
// It must stay constexpr for the static_asserts below.
constexpr bool IsSecretText(std::string_view s) {
  if (s.size() != 16) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}
static_assert(IsSecretText(ORIN_CRYPT_KEY), "ORIN_CRYPT_KEY must be 16 ASCII letters or digits");
static_assert(IsSecretText(ORIN_CRYPT_IV), "ORIN_CRYPT_IV must be 16 ASCII letters or digits");
}  // namespace

const std::string FileFactory::cryptKey = ORIN_CRYPT_KEY;
const std::string FileFactory::cryptIV = ORIN_CRYPT_IV;

// Reads cryptKey and cryptIV, which are filled during static initialisation, so call it only after
// that. The first call builds the pipeline; later ones return the same object.
const std::shared_ptr<File>& FileFactory::Instance() {
  static const std::shared_ptr<File> instance = std::make_shared<File>(
      std::make_shared<PrefsResolver>(), std::make_shared<EncryptedJsonResolver>(cryptKey, BcryptIV(), Iterations));
  return instance;
}

std::shared_ptr<File> FileFactory::JsonTextIO() {
  return std::make_shared<File>(std::make_shared<PrefsResolver>(), std::make_shared<JsonResolver>());
}

}  // namespace Orin::Files
