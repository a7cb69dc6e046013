#pragma once
// Shortest distances from one node of a graph, up to a limit, by a label-correcting search
// with a first-in first-out queue. Edges are asked of the graph once per node and kept, so a
// node expanded again after a shorter way to it turned up reuses its list. Edge lengths must
// not be negative: a loop of negative edges would shorten a distance for ever.
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "orin/math/IGraph.h"

namespace Orin {

template <class T, class Compare = std::less<T>>
class DistanceMap {
 public:
  using Edge = std::pair<T, double>;
  using EdgeList = std::optional<std::vector<Edge>>;

  DistanceMap(const IGraph<T>& graph, T pivot, double maxDistance) : pivot_(std::move(pivot)) {
    distances_[pivot_] = 0;
    std::deque<T> queue{pivot_};
    while (!queue.empty()) {
      T n = std::move(queue.front());
      queue.pop_front();
      auto found = edges_.find(n);
      if (found == edges_.end()) found = edges_.emplace(n, Collect(graph.GetNextNodeDistancesFrom(n))).first;
      const EdgeList& neighbours = found->second;
      if (!neighbours) continue;
      const double base = distances_.at(n);
      for (const auto& [m, w] : *neighbours) {
        if (w < 0) throw std::invalid_argument("DistanceMap: an edge has a negative length");
        const double s = base + w;
        if (std::isnan(s) || s > maxDistance) continue;
        auto known = distances_.find(m);
        if (known == distances_.end()) {
          distances_.emplace(m, s);
          queue.push_back(m);
        } else if (s < known->second) {
          known->second = s;
          queue.push_back(m);
        }
      }
    }
  }

  const T& Pivot() const { return pivot_; }
  const std::map<T, double, Compare>& Distances() const { return distances_; }
  const std::map<T, EdgeList, Compare>& Edges() const { return edges_; }

 private:
  static EdgeList Collect(std::optional<typename IGraph<T>::Edges> sequence) {
    if (!sequence) return std::nullopt;
    std::vector<Edge> list;
    for (const Edge& e : *sequence) list.push_back(e);
    return list;
  }

  T pivot_;
  std::map<T, double, Compare> distances_;
  std::map<T, EdgeList, Compare> edges_;
};

}  // namespace Orin
