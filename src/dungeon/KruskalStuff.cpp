/*
 * Picks the lightest edges that join all vertices without a loop. Graph copies its input into
 * slots 1..E, Heap hands out edge indices by weight, and UnionFindSets tells whether an edge's
 * ends are already joined. The heap moves indices, not edges, so the edge array stays unchanged
 * during the run.
 */
#include "dungeon/KruskalStuff.h"

#include <utility>

#include "platform/core/Log.h"

namespace KruskalStuff {

// Keeps a reference to the edges, so that vector must outlive the heap. Sifting starts at n / 2
// because later slots have no children: for n = 5 it sifts slot 2, then slot 1.
Heap::Heap(int n, const std::vector<Edge>& edge) : N(n), Nmax(n), edge_(edge) {
  h.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) h[static_cast<std::size_t>(i)] = i;
  for (int k = n / 2; k >= 1; --k) siftDown(k);
}

void Heap::siftDown(int k) {
  while (k <= N / 2) {
    int j = 2 * k;
    if (j + 1 <= N && Weight(j) > Weight(j + 1)) ++j;
    // Equal weights swap too, and the walk goes on down after no swap. Stopping early or using >
    // would change the order of ties.
    if (Weight(k) >= Weight(j)) std::swap(h[static_cast<std::size_t>(k)], h[static_cast<std::size_t>(j)]);
    k = j;
  }
}

// Needs at least one edge in the heap; MST_Kruskal checks N before each round.
int Heap::remove() {
  h[0] = h[1];
  h[1] = h[static_cast<std::size_t>(N)];
  --N;
  siftDown(1);
  return h[0];
}

UnionFindSets::UnionFindSets(int v) : N(v) {
  treeParent.resize(static_cast<std::size_t>(v) + 1);
  for (int i = 0; i <= v; ++i) treeParent[static_cast<std::size_t>(i)] = i;
}

int UnionFindSets::findSet(int vertex) const {
  // A vertex outside the table counts as its own root, so the caller gets an answer instead of a
  // bad read.
  if (vertex < 0 || vertex >= static_cast<int>(treeParent.size())) {
    Log::Info("Vrtex index out of range: {}", vertex);
    return vertex;
  }
  while (treeParent[static_cast<std::size_t>(vertex)] != vertex) vertex = treeParent[static_cast<std::size_t>(vertex)];
  return vertex;
}

// Hangs the root of set2 under the root of set1, so set1's root stays the root of both.
void UnionFindSets::union_(int set1, int set2) {
  const int r = findSet(set2);
  const int size = static_cast<int>(treeParent.size());
  if (r >= 0 && r < size && set1 >= 0 && set1 < size) {
    treeParent[static_cast<std::size_t>(r)] = findSet(treeParent[static_cast<std::size_t>(set1)]);
  }
}

Graph::Graph(const std::vector<GraphInputInfo>& inputInfo, int vertAmount)
    : V(vertAmount), E(static_cast<int>(inputInfo.size())) {
  edge.resize(inputInfo.size() + 1);
  for (std::size_t i = 0; i < inputInfo.size(); ++i) {
    edge[i + 1] = {inputInfo[i].weight, inputInfo[i].room1, inputInfo[i].room2};
  }
}

std::vector<Edge> Graph::MST_Kruskal() {
  mst.clear();
  if (V < 1) return mst;
  mst.reserve(static_cast<std::size_t>(V - 1));
  Heap heap(E, edge);
  UnionFindSets sets(V);
  // The heap may run dry before the tree is whole (a graph in parts); the tree then stays short.
  while (static_cast<int>(mst.size()) < V - 1 && heap.N > 0) {
    // The reference stays valid after heap.remove(), which reorders indices and leaves the edges
    // in place.
    const Edge& e = edge[static_cast<std::size_t>(heap.top())];
    if (sets.findSet(e.u) == sets.findSet(e.v)) {
      heap.remove();
      continue;
    }
    sets.union_(e.u, e.v);
    heap.remove();
    mst.push_back(e);
  }
  return mst;
}

}  // namespace KruskalStuff
