#pragma once
// The corridors' graph: a Delaunay triangulation of the room positions reduced to its minimum spanning
// tree. Each triangle adds its three sides as weighted edges (shared sides twice). When the triangles
// miss a room (too few rooms, or collinear ones) or leave the graph in parts, the tree is taken over
// every pair of rooms instead, so it always spans all of them.
#include <vector>

#include "dungeon/Delaunay.h"
#include "dungeon/KruskalStuff.h"

struct RoomTree {
  /// Tree edges (u, v, weight) by ascending weight, u and v being the sites' ids.
  std::vector<KruskalStuff::Edge> edges;
  int flipPasses = 0;
  bool overAllPairs = false;
};

/// The graph input of a triangulation: (v1, v2), (v2, v3), (v3, v1) of every triangle, by site id, with
/// the 3-D distances; `vertexCount` receives the number of distinct sites.
std::vector<KruskalStuff::GraphInputInfo> GraphInputFromTriangles(const Delaunay::Triangulation& t,
                                                                  const std::vector<Delaunay::Site>& sites,
                                                                  int& vertexCount);
/// The spanning tree over the sites, whose ids must be 0 .. n - 1.
RoomTree BuildRoomTree(const std::vector<Delaunay::Site>& sites);
