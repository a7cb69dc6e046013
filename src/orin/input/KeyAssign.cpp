/*
 * Flattens several assignments into three shared lists, keeping duplicates and the order of the
 * assignments.
 */
#include "orin/input/KeyAssign.h"

namespace Orin {

MergedKeyAssign MergedKeyAssign::Merge(const std::vector<std::shared_ptr<const KeyAssign>>& assigns) {
  auto keys = std::make_shared<std::vector<KeyAssign::AppKey>>();
  auto axes = std::make_shared<std::vector<KeyAssign::AppAxis>>();
  auto buttons = std::make_shared<std::vector<KeyAssign::AxisButton>>();
  for (const auto& a : assigns) {
    // Null assignments are skipped. The lists are made before the loop, so merging nothing still
    // gives empty, non-null lists and IsSet is true.
    if (!a) continue;
    keys->insert(keys->end(), a->appKeys.begin(), a->appKeys.end());
    axes->insert(axes->end(), a->appAxes.begin(), a->appAxes.end());
    buttons->insert(buttons->end(), a->axisButtons.begin(), a->axisButtons.end());
  }
  return {std::move(keys), std::move(axes), std::move(buttons)};
}

}  // namespace Orin
