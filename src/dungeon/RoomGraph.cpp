/*
 * Turns a list of room sites into the tree of edges that joins them. With three or more sites,
 * BuildRoomTree triangulates them, has GraphInputFromTriangles flatten the triangles into weighted
 * edges and reduces those by Kruskal's algorithm. That tree is returned only if it passes two
 * checks, on rooms reached and on edge count; otherwise the same reduction runs over all pairs.
 */
#include "dungeon/RoomGraph.h"

#include <set>

#include "platform/core/Log.h"

using KruskalStuff::GraphInputInfo;

std::vector<GraphInputInfo> GraphInputFromTriangles(const Delaunay::Triangulation& t,
                                                    const std::vector<Delaunay::Site>& sites, int& vertexCount) {
  std::vector<GraphInputInfo> input;
  input.reserve(t.triangles.size() * 3);
  std::set<int> rooms;
  // A triangulation vertex leads to its site through ownerRoom, an index into sites, so the list
  // passed here must be the one that was triangulated, in the same order.
  auto id = [&](int vertex) {
    return sites[static_cast<std::size_t>(t.vertices[static_cast<std::size_t>(vertex)].ownerRoom)].id;
  };
  auto add = [&](int a, int b) {
    input.push_back({id(a), id(b), (t.Pos(a) - t.Pos(b)).magnitude()});
    rooms.insert(id(a));
    rooms.insert(id(b));
  };
  for (const Delaunay::Triangle& tri : t.triangles) {
    add(tri.v1, tri.v2);
    add(tri.v2, tri.v3);
    add(tri.v3, tri.v1);
  }
  // The set counts a room once however many triangles share it: two triangles over four rooms give
  // six edges but a count of 4.
  vertexCount = static_cast<int>(rooms.size());
  return input;
}

RoomTree BuildRoomTree(const std::vector<Delaunay::Site>& sites) {
  RoomTree out;
  const int n = static_cast<int>(sites.size());
  if (n < 2) return out;
  if (n >= 3) {
    const Delaunay::Triangulation t = Delaunay::DelaunayStuff::TriangulateByFlippingEdges(sites);
    out.flipPasses = t.flipPasses;
    int vertexCount = 0;
    const auto input = GraphInputFromTriangles(t, sites, vertexCount);
    if (vertexCount == n) {
      KruskalStuff::Graph graph(input, vertexCount);
      out.edges = graph.MST_Kruskal();
      // A tree over n rooms has n - 1 edges; fewer means that the graph fell into parts.
      if (static_cast<int>(out.edges.size()) == n - 1) return out;
    }
    Log::Warning("The room triangulation reaches {} of {} rooms; joining them over all pairs", vertexCount, n);
  }
  // Two rooms come straight here, without the warning, and give a single pair; four rooms give
  // six.
  std::vector<GraphInputInfo> all;
  all.reserve(static_cast<std::size_t>(n * (n - 1) / 2));
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const auto& a = sites[static_cast<std::size_t>(i)];
      const auto& b = sites[static_cast<std::size_t>(j)];
      all.push_back({a.id, b.id, (a.position - b.position).magnitude()});
    }
  }
  KruskalStuff::Graph graph(all, n);
  out.edges = graph.MST_Kruskal();
  out.overAllPairs = true;
  return out;
}
