// The corridor graph: triangulation, flips, the heap's tie rules and the spanning tree over the rooms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "dungeon/RoomGraph.h"

using Delaunay::DelaunayStuff;
using Delaunay::Site;
using KruskalStuff::Edge;

namespace {

// Checks the room graph in two ways: hand-worked layouts pin down exact edges, their order and the
// number of flip passes, while a grid, a row and pseudo-random layouts are held to what a minimum
// spanning tree must satisfy. Sites numbers the sites by their place in the list, so the ends of
// an edge lead straight back to the input. Spans and ReferenceWeight work the answer out on their
// own, one by joining groups and the other by Prim's method, so a mistake in the graph code cannot
// hide in them.
std::vector<Site> Sites(const std::vector<std::pair<float, float>>& xz) {
  std::vector<Site> out;
  for (std::size_t i = 0; i < xz.size(); ++i) out.push_back({{xz[i].first, 0, xz[i].second}, static_cast<int>(i)});
  return out;
}

/// Whether the edges join all n sites.
bool Spans(const std::vector<Edge>& edges, int n) {
  std::vector<int> parent(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) parent[static_cast<std::size_t>(i)] = i;
  auto find = [&](int v) {
    while (parent[static_cast<std::size_t>(v)] != v) v = parent[static_cast<std::size_t>(v)];
    return v;
  };
  // Hangs one group's root under the other's. An edge inside a single group sets a root to itself,
  // so a cycle passes unnoticed here; the caller's separate check for n - 1 edges rules it out.
  for (const Edge& e : edges) parent[static_cast<std::size_t>(find(e.u))] = find(e.v);
  std::set<int> roots;
  for (int i = 0; i < n; ++i) roots.insert(find(i));
  return roots.size() == 1;
}

/// The weight of a minimum spanning tree over every pair (Prim), to check the tree against.
double ReferenceWeight(const std::vector<Site>& s) {
  const std::size_t n = s.size();
  std::vector<double> best(n, std::numeric_limits<double>::infinity());
  std::vector<bool> in(n, false);
  // Growth starts at site 0 at no cost, so the list must not be empty. For (0,0), (10,0), (0,5)
  // the total goes 0, then 5, then 15.
  best[0] = 0;
  double total = 0;
  for (std::size_t k = 0; k < n; ++k) {
    // n stands for "none chosen yet" and is tested before best[u] is read, which keeps the index
    // in range.
    std::size_t u = n;
    for (std::size_t i = 0; i < n; ++i) {
      if (!in[i] && (u == n || best[i] < best[u])) u = i;
    }
    in[u] = true;
    total += best[u];
    for (std::size_t i = 0; i < n; ++i) {
      best[i] = std::min(best[i], static_cast<double>((s[u].position - s[i].position).magnitude()));
    }
  }
  return total;
}

}  // namespace

TEST(RoomGraphTest, TheTreeKeepsTheLightestEdgesOfTheDelaunayTriangles) {
  struct Case {
    std::vector<std::pair<float, float>> rooms;
    std::vector<Edge> tree;
    // Counts the closing pass that flips nothing, so a lone triangle gives 1.
    int passes;
  };
  const std::vector<Case> cases = {
      {{{0, 0}, {10, 0}, {0, 5}}, {{5, 0, 2}, {10, 1, 0}}, 1},
      // The first triangulation takes the long diagonal 2-3; one pass flips it to 0-1, the next is clean.
      {{{0, 0}, {10, 0}, {4, -12}, {6, 12}}, {{10, 0, 1}, {12.6491f, 3, 1}, {12.6491f, 2, 0}}, 2},
  };
  for (const Case& c : cases) {
    const RoomTree tree = BuildRoomTree(Sites(c.rooms));
    EXPECT_FALSE(tree.overAllPairs);
    EXPECT_EQ(tree.flipPasses, c.passes);
    // Stops the test on a wrong size, since the loop below indexes both lists.
    ASSERT_EQ(tree.edges.size(), c.tree.size());
    for (std::size_t i = 0; i < c.tree.size(); ++i) {
      EXPECT_EQ(tree.edges[i].u, c.tree[i].u) << "edge " << i;
      EXPECT_EQ(tree.edges[i].v, c.tree[i].v) << "edge " << i;
      EXPECT_NEAR(tree.edges[i].wgt, c.tree[i].wgt, 1e-3) << "edge " << i;
    }
  }
}

TEST(RoomGraphTest, SharedTriangleSidesEnterTheGraphTwiceAndTheTreeOnce) {
  const auto sites = Sites({{0, 0}, {10, 0}, {4, -12}, {6, 12}});
  const auto t = DelaunayStuff::TriangulateByFlippingEdges(sites);
  int vertices = 0;
  const auto input = GraphInputFromTriangles(t, sites, vertices);
  EXPECT_EQ(vertices, 4);
  // Two triangles with three sides each: four outer sides once and the diagonal twice.
  ASSERT_EQ(input.size(), 6u);
  int diagonal = 0;
  // Smaller and larger end are compared because the two triangles may name the shared side in
  // opposite directions.
  for (const auto& e : input) diagonal += (std::min(e.room1, e.room2) == 0 && std::max(e.room1, e.room2) == 1);
  EXPECT_EQ(diagonal, 2);
  for (const auto& tri : t.triangles) {
    EXPECT_TRUE(DelaunayStuff::IsTriangleOrientedClockwise(t.vertices[tri.v1].GetPos2D_XZ(), t.vertices[tri.v2].GetPos2D_XZ(),
                                                           t.vertices[tri.v3].GetPos2D_XZ()));
  }
}

TEST(RoomGraphTest, HeapTiesTakeTheLeftChildAndTheLastRightChildRises) {
  // Edges 1..3 with weights 5, 2, 2: the two children of the root tie and the left one (edge 2) comes first.
  std::vector<Edge> edge = {{}, {5, 0, 1}, {2, 1, 2}, {2, 2, 0}};
  // Slot 0 of the list is a filler: the heap counts edges from 1, and remove gives back an edge's
  // index, not its weight.
  KruskalStuff::Heap heap(3, edge);
  EXPECT_EQ(heap.remove(), 2);
  EXPECT_EQ(heap.remove(), 3);
  EXPECT_EQ(heap.remove(), 1);
  // Odd count: the last element, a right child lighter than its sibling, is moved up.
  std::vector<Edge> odd = {{}, {4, 0, 1}, {6, 0, 1}, {1, 0, 1}, {7, 0, 1}, {3, 0, 1}};
  KruskalStuff::Heap h2(5, odd);
  std::vector<int> order;
  while (h2.N > 0) order.push_back(h2.remove());
  // By weight: 1 (edge 3), 3 (edge 5), 4 (edge 1), 6 (edge 2), 7 (edge 4).
  EXPECT_EQ(order, (std::vector<int>{3, 5, 1, 2, 4}));
}

TEST(RoomGraphTest, EveryLayoutGetsATreeOverAllRoomsOfMinimumWeight) {
  std::vector<std::vector<Site>> layouts;
  std::vector<std::pair<float, float>> grid;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) grid.push_back({20.0f * static_cast<float>(i), 20.0f * static_cast<float>(j)});
  }
  layouts.push_back(Sites(grid));
  layouts.push_back(Sites({{0, 0}, {0, 10}, {0, 20}, {15, 5}, {30, -4}}));  // a column at the low-x end
  layouts.push_back(Sites({{0, 0}, {10, 0}, {20, 0}, {30, 0}}));            // all in a row
  // Like the row above, two rooms form no triangle, yet a full tree is still demanded.
  layouts.push_back(Sites({{0, 0}, {7, 7}}));
  unsigned seed = 99;
  for (int n : {4, 7, 12, 25, 50}) {
    std::vector<std::pair<float, float>> pts;
    std::set<std::pair<int, int>> used;
    while (static_cast<int>(pts.size()) < n) {
      seed = seed * 1664525u + 1013904223u;
      // Gives whole coordinates from -100 to 99; the fixed seed repeats the same layouts on each
      // run.
      const int x = static_cast<int>((seed >> 8) % 200) - 100;
      seed = seed * 1664525u + 1013904223u;
      const int z = static_cast<int>((seed >> 8) % 200) - 100;
      // A repeated point is dropped and drawn again, so no two rooms coincide.
      if (used.insert({x, z}).second) pts.push_back({static_cast<float>(x), static_cast<float>(z)});
    }
    layouts.push_back(Sites(pts));
  }
  for (std::size_t k = 0; k < layouts.size(); ++k) {
    const auto& sites = layouts[k];
    const RoomTree tree = BuildRoomTree(sites);
    const int n = static_cast<int>(sites.size());
    ASSERT_EQ(static_cast<int>(tree.edges.size()), n - 1) << "layout " << k;
    EXPECT_TRUE(Spans(tree.edges, n)) << "layout " << k;
    double weight = 0;
    for (std::size_t i = 0; i < tree.edges.size(); ++i) {
      weight += tree.edges[i].wgt;
      if (i > 0) {
        EXPECT_LE(tree.edges[i - 1].wgt, tree.edges[i].wgt) << "layout " << k;
      }
    }
    // Sums are compared, not edges: with equal distances, as in the grid, several trees are
    // equally light.
    EXPECT_NEAR(weight, ReferenceWeight(sites), 1e-2) << "layout " << k;
  }
}
