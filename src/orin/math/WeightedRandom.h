#pragma once
// A choice among values by positive weights: each value comes up with probability
// weight / total weight.
//
//   Orin::WeightedRandom<Line> lines;
//   lines.Add(1, hello);
//   lines.Add(3, howAreYou);          // three times as likely
//   const Line& line = lines.Select([](float min, float max) { return Orin::Random::Range(min, max); });
//
// The draw is passed in, a float in [min, max): the game's random source sits above this
// library, and a test can pass a fixed one.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Orin {

template <class T>
class WeightedRandom {
 public:
  // A weight of 0 adds nothing; a negative weight is an error.
  void Add(float weight, T value) {
    if (weight < 0) throw std::invalid_argument("");
    if (weight == 0) return;
    weights.push_back(weight);
    values_.push_back(std::move(value));
    selectKeys.reset();
  }

  template <class Range>
  const T& Select(Range&& range) {
    if (values_.empty()) throw std::logic_error("WeightedRandom: nothing to select");
    if (!selectKeys) {
      std::vector<float> keys(weights.size());
      keys[0] = weights[0];
      for (std::size_t i = 1; i < weights.size(); ++i) keys[i] = keys[i - 1] + weights[i];
      selectKeys = std::move(keys);
    }
    const float r = static_cast<float>(range(0.0f, selectKeys->back()));
    return values_[IndexOf(r)];
  }

  std::size_t Count() const { return values_.size(); }

 private:
  // The value that a draw of r (in [0, total)) picks: value i owns (key[i-1], key[i]], and value 0
  // also owns 0.
  std::size_t IndexOf(float r) const {
    auto it = std::lower_bound(selectKeys->begin(), selectKeys->end(), r);
    if (it == selectKeys->end()) --it;  // rounding at the very top stays with the last value
    return static_cast<std::size_t>(it - selectKeys->begin());
  }

  std::vector<T> values_;
  std::vector<float> weights;
  std::optional<std::vector<float>> selectKeys;
};

}  // namespace Orin
