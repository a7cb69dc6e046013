/*
 * Converts the language list to and from JSON as plain numbers, keeping its order; reading rejects
 * a missing list or a non-integer entry by throwing.
 */
#include "orin/localization/LocalizationSetting.h"

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Orin {

std::shared_ptr<LocalizationSetting> LocalizationSetting::FromJson(const nlohmann::json& json) {
  auto it = json.is_object() ? json.find("languages") : json.end();
  if (!json.is_object() || it == json.end() || !it->is_array())
    throw std::runtime_error("broken localisation setting: languages is not a list");
  auto setting = std::make_shared<LocalizationSetting>();
  // A new setting starts with its default languages, which would otherwise stay in front of the
  // ones read.
  setting->languages.clear();
  for (const auto& code : *it) {
    // Even 22.0 is rejected, as it parses as a floating-point number.
    if (!code.is_number_integer()) throw std::runtime_error("broken localisation setting: a language is not a number");
    setting->languages.push_back(static_cast<LanguageCode>(code.get<std::int32_t>()));
  }
  return setting;
}

std::string LocalizationSetting::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (LanguageCode code : languages) list.push_back(static_cast<std::int32_t>(code));
  return nlohmann::json{{"languages", list}}.dump();
}

}  // namespace Orin
