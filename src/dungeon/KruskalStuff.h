#pragma once
// Kruskal's minimum spanning tree over the room graph: a binary min-heap of edge indices (slot 0 takes
// the removed top) and union-find sets without path compression. Ties follow the heap's rules exactly,
// which decides which corridors a floor of whole-number room positions gets.
#include <vector>

namespace KruskalStuff {

struct GraphInputInfo {
  int room1 = 0, room2 = 0;
  float weight = 0;
};

struct Edge {
  float wgt = 0;
  int u = 0, v = 0;
};

class Heap {
 public:
  /// A heap over the edges 1..n of `edge`.
  Heap(int n, const std::vector<Edge>& edge);
  /// Removes the lightest edge and returns its index.
  int remove();
  void siftDown(int k);
  int top() const { return h[1]; }

  std::vector<int> h;
  int N = 0;
  int Nmax = 0;

 private:
  float Weight(int slot) const { return edge_[static_cast<std::size_t>(h[static_cast<std::size_t>(slot)])].wgt; }
  const std::vector<Edge>& edge_;
};

class UnionFindSets {
 public:
  explicit UnionFindSets(int v);
  int findSet(int vertex) const;
  void union_(int set1, int set2);

  std::vector<int> treeParent;
  int N = 0;
};

class Graph {
 public:
  Graph(const std::vector<GraphInputInfo>& inputInfo, int vertAmount);
  /// The tree's edges by ascending weight: V - 1 of them for a connected graph, fewer when the edges run out.
  std::vector<Edge> MST_Kruskal();

  int V = 0;
  int E = 0;
  /// Slots 1..E hold the edges; slot 0 stays empty.
  std::vector<Edge> edge;
  std::vector<Edge> mst;
};

}  // namespace KruskalStuff
