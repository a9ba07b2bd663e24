// Corridors: the curves a door distance asks for, the ends of the walked path, the noise keeping heights,
// and the tube mesh along the path.
#include "dungeon/Door.h"
#include "dungeon/Tunnel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/services/Random.h"
#include "platform/spline/BezierSpline.h"
#include "support/Headless.h"

// Builds a corridor with its two doors by hand, without rooms or a level generator, so the
// expected path points follow from the door positions alone.
class CorridorTest : public HeadlessTest {
 protected:
  struct Made {
    Tunnel* tunnel;
    Door* a;
    Door* b;
  };
  /// A corridor from a door at the origin facing +z (into its room) to one `distance` along +x facing -x.
  Made Make(float distance, float height = 0.5f) {
    GameObject* root = GameObject::Create("Corridor");
    auto* tunnel = root->AddComponent<Tunnel>();
    tunnel->pos1 = &GameObject::Create("End 1", &root->transform())->transform();
    tunnel->pos2 = &GameObject::Create("End 2", &root->transform())->transform();
    tunnel->coreSpline = GameObject::Create("Core", &root->transform())->AddComponent<BezierSpline>();
    tunnel->spline = GameObject::Create("Path", &root->transform())->AddComponent<BezierSpline>();
    GameObject* tube = GameObject::Create("Tube", &root->transform());
    tube->AddComponent<MeshFilter>();
    tunnel->tube = tube->AddComponent<ProceduralCylinder>();
    Door* a = GameObject::Create("Door A")->AddComponent<Door>();
    a->transform().SetPosition({0, height, 0});
    // The normal points into the room, so the corridor leaves on the opposite side: toward -z
    // here, and toward +x at door B.
    a->Normal = {0, 0, 1};
    Door* b = GameObject::Create("Door B")->AddComponent<Door>();
    b->transform().SetPosition({distance, height, 0});
    b->Normal = {-1, 0, 0};
    return {tunnel, a, b};
  }
};

TEST_F(CorridorTest, TheDoorDistanceSetsTheCurvesAndThePathEndsAtTheDoorsAtTheirHeight) {
  // The path is laid with random noise, so a fixed seed gives the same curves in every run.
  Random::InitState(4);
  struct Case {
    float distance;
    int appended;
  };
  for (const Case c : {Case{4, 1}, Case{20, 2}, Case{25, 3}}) {
    Made m = Make(c.distance);
    m.tunnel->init(*m.a, *m.b);
    const BezierSpline& path = *m.tunnel->spline;
    // The spline starts with one curve and the distance decides how many are appended, so
    // distances of 4, 20 and 25 give 2, 3 and 4 curves.
    EXPECT_EQ(path.CurveCount(), 1 + c.appended) << c.distance;
    const int last = path.ControlPointCount() - 1;
    // The path starts 1 unit behind the door and its second control point lies 5 further, at z -6,
    // so the corridor leaves the door straight. At the far end a distance of 4 gives x 5 and x 10
    // in the same way.
    EXPECT_EQ(path.GetControlPoint(0), Vector3(0, 0.5f, -1));
    EXPECT_EQ(path.GetControlPoint(1), Vector3(0, 0.5f, -6));
    EXPECT_EQ(path.GetControlPoint(last), Vector3(c.distance + 1, 0.5f, 0));
    EXPECT_EQ(path.GetControlPoint(last - 1), Vector3(c.distance + 6, 0.5f, 0));
    // The noise may shift points sideways but never in height, or the floor of the corridor would
    // leave the level of the doors.
    for (const Vector3& p : path.controlPoints()) EXPECT_FLOAT_EQ(p.y, 0.5f) << c.distance;
    EXPECT_EQ(m.a->tunnel.Get(), m.tunnel);
    EXPECT_EQ(m.a->getOtherDoor(), m.b);
    EXPECT_EQ(m.tunnel->getOtherDoor(*m.b), m.a);
    EXPECT_EQ(m.tunnel->Length, 0);
    // Laying the path again adds no curves.
    m.tunnel->generate();
    EXPECT_EQ(path.CurveCount(), 1 + c.appended);
  }
  // This corridor is never laid; it only supplies a door that the other one does not know, for
  // which the answer is null.
  Made other = Make(10);
  Made first = Make(10);
  first.tunnel->init(*first.a, *first.b);
  EXPECT_EQ(first.tunnel->getOtherDoor(*other.a), nullptr) << "a door of another corridor";
}

TEST_F(CorridorTest, TheTubeHasRingsAlongThePathAndIsSeenFromInside) {
  Made m = Make(12);
  m.tunnel->tube->length = 0;  // rings centred on their path points
  m.tunnel->init(*m.a, *m.b);
  const Mesh& mesh = *m.tunnel->tube->GetComponent<MeshFilter>()->mesh;
  EXPECT_EQ(mesh.name, "ProceduralCylinderMesh");
  // Three rings of 8 segments, each with a ninth vertex to close the seam, make 27. The two
  // sections between them give 2 * 8 * 2 = 32 triangles and the two end caps 6 each, 44 in all.
  ASSERT_EQ(mesh.vertexCount(), 27);
  ASSERT_EQ(mesh.triangles().size(), 44u * 3);
  // All three vertices belong to the first ring, so the list begins with an end cap.
  EXPECT_EQ((std::vector<int>(mesh.triangles().begin(), mesh.triangles().begin() + 3)), (std::vector<int>{0, 7, 1}));
  for (int k = 0; k < 3; ++k) {
    Vector3 sum;
    // The seam vertex is left out of the mean, as counting that corner twice would pull the centre
    // toward it.
    for (int j = 0; j < 8; ++j) sum += mesh.vertices()[static_cast<std::size_t>(j + 9 * k)];
    const Vector3 centre = m.tunnel->spline->GetPoint(static_cast<float>(k) / 3);
    EXPECT_LT((sum / 8 - centre).magnitude(), 1e-3f) << "ring " << k;
    // Normals point to the axis.
    const Vector3 v = mesh.vertices()[static_cast<std::size_t>(9 * k)];
    // The sum of the normal and the outward direction is zero only when the normal points inward.
    EXPECT_LT((mesh.normals()[static_cast<std::size_t>(9 * k)] + (v - centre).normalized()).magnitude(), 1e-4f);
  }

  // Both values are below the minimum and are raised to 3 and 1, also in the fields themselves.
  // That leaves 2 rings of 4 vertices, with 6 side triangles and 1 for each cap.
  m.tunnel->tube->radialSegments = 2;
  m.tunnel->tube->heightSegments = 0;
  m.tunnel->tube->Rebuild(*m.tunnel);
  const Mesh& small = *m.tunnel->tube->GetComponent<MeshFilter>()->mesh;
  EXPECT_EQ(m.tunnel->tube->radialSegments, 3);
  EXPECT_EQ(m.tunnel->tube->heightSegments, 1);
  EXPECT_EQ(small.vertexCount(), 8);
  EXPECT_EQ(small.triangles().size(), 8u * 3);
}
