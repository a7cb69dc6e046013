#pragma once
// The stored setting that names the languages the game's table is built for, in this order.
// The table tool reads it; a new setting lists the four languages the game ships.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "orin/localization/LanguageCode.h"

namespace Orin {

class LocalizationSetting {
 public:
  std::vector<LanguageCode> languages{LanguageCode::Japanese, LanguageCode::English,
                                      LanguageCode::ChineseTraditional, LanguageCode::ChineseSimplified};

  // {"languages": [22, 10, 41, 40]}; throws std::runtime_error for another shape.
  static std::shared_ptr<LocalizationSetting> FromJson(const nlohmann::json& json);
  std::string ToJson() const;
};

}  // namespace Orin
