#pragma once
#include <string>

namespace Orin {

// Scenes name a piece that lives in a music store by its symbol.
class MusicSymbol {
 public:
  explicit MusicSymbol(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace Orin
