#pragma once
// The stored setting "InputSetting": which key names the confirm and back buttons of every
// window answer. Loaded once, on first request, from the built-in resources.
#include <memory>
#include <string>

namespace Orin {

class InputSetting {
 public:
  // Set in the asset.
  std::string submit = "Submit";
  std::string cancel = "Cancel";

  const std::string& Submit() const { return submit; }
  const std::string& Cancel() const { return cancel; }

  // The stored "InputSetting"; a fresh default one (and a log line) when none is registered.
  static const InputSetting& Instance();
};

}  // namespace Orin
