#pragma once
// A weighted graph that tells, for one node, its neighbours and the lengths of the edges to
// them. The answer may be a lazy sequence, or none for a node the graph knows nothing about.
#include <optional>
#include <utility>

#include "orin/math/Generator.h"

namespace Orin {

template <class T>
class IGraph {
 public:
  using Edge = std::pair<T, double>;
  using Edges = Generator<Edge>;

  virtual ~IGraph() = default;
  // The sequence may read the graph lazily: walk it before the graph changes or goes away.
  virtual std::optional<Edges> GetNextNodeDistancesFrom(const T& node) const = 0;
};

}  // namespace Orin
