/*
 * Exercises the drawing components without a window: materials, meshes, sprites, lines, particles,
 * lightning bolts, skins and the list of live renderers. The tests build objects, set their public
 * fields, move time on with Step and then read the resulting state back. Expected counts therefore
 * follow from the number of steps times the step length, and changing a step, rate, lifetime or
 * duration means working the counts out again. Calls that must be refused are checked twice over,
 * by the state staying as it was and by the errors collected in log.
 */
#include <gtest/gtest.h>

#include "platform/render/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/LightningBoltRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SceneGeometry.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Headless.h"

namespace {
class RenderComponentsTest : public HeadlessTest {
 protected:
  // Each call creates a new object, so components made here never share a transform. Tests that
  // need a parent or several components on one object call GameObject::Create themselves.
  template <class T> T* Make(const std::string& name = "object") { return GameObject::Create(name)->AddComponent<T>(); }
  /// A system that does nothing until told (a new one plays at once, as playOnAwake asks).
  ParticleSystem* Idle() {
    // Clearing matters as much as stopping, because the tests count particles from zero and a
    // plain stop lets live ones carry on.
    auto* ps = Make<ParticleSystem>("particles");
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    return ps;
  }
};

// Compares each axis on its own with a tolerance of 1e-4, since rotations and normalising leave
// rounding errors. The text in what tells which case of a loop failed.
void ExpectNear(const Vector3& got, const Vector3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}
}  // namespace

TEST_F(RenderComponentsTest, MaterialIsCopiedPerRendererOnFirstAccessOnly) {
  auto shared = std::make_shared<Material>("Hero", Color::white());
  auto* a = Make<MeshRenderer>("a");
  auto* b = Make<MeshRenderer>("b");
  a->SetMaterial(shared);
  b->SetMaterial(shared);

  // material() gives the renderer a private copy, while sharedMaterial() returns whatever is in
  // use and copies nothing. Comparing pointers shows that the copy took the shared one's place in
  // a and that b was left alone.
  const std::shared_ptr<Material> own = a->material();
  own->SetColor("_Color", Color(1, 0, 0, 0.5f));
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own) << "the copy is made once";
  EXPECT_EQ(a->sharedMaterial(), own) << "and used from then on";
  EXPECT_EQ(shared->GetColor("_Color"), Color::white()) << "the shared material is untouched";
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_FALSE(b->hasOwnMaterial());
  EXPECT_TRUE(own->transparent()) << "alpha below 1 blends";

  // Replacing the material drops the copy; the next access copies the new one.
  auto vanish = std::make_shared<Material>("Vanish", Color::green());
  a->SetMaterial(vanish);
  EXPECT_EQ(a->sharedMaterial(), vanish);
  EXPECT_FALSE(a->hasOwnMaterial());
  // The write lands in the fresh copy, so vanish stays green, and the later material() call must
  // return that same copy with its cleared colour.
  a->material()->SetColor("_Color", Color::clear());
  EXPECT_EQ(vanish->color, Color::green());
  EXPECT_EQ(a->material()->GetColor("_Color"), Color::clear());

  // No material at all: a white one of its own.
  auto* c = Make<SpriteRenderer>();
  // This must be read before material(), which creates a material and would end the null state
  // being checked.
  EXPECT_EQ(c->sharedMaterial(), nullptr);
  EXPECT_EQ(c->material()->color, Color::white());

  Material m;
  m.SetColor("_EmissionColor", Color::blue());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::blue());
  // A colour that was never set reads as clear and raises no error, while the name _MainTex
  // reaches the plain mainTextureOffset field.
  EXPECT_EQ(m.GetColor("_Missing"), Color::clear());
  m.SetTextureOffset("_MainTex", {1, 0});
  EXPECT_EQ(m.mainTextureOffset, Vector2(1, 0));
}

TEST_F(RenderComponentsTest, MeshRefusesBadTrianglesAndRecomputesNormalsAndBounds) {
  Mesh floor;
  // A 4 by 2 rectangle in the xz plane. The first triangle 0, 2, 1 has edges (0, 0, 2) and (4, 0,
  // 0), whose cross product is (0, 8, 0), so this winding faces up. Swapping two indices would
  // turn the normal down.
  floor.SetVertices({{0, 0, 0}, {4, 0, 0}, {0, 0, 2}, {4, 0, 2}});
  floor.SetTriangles({0, 2, 1, 2, 3, 1});
  floor.RecalculateNormals();
  for (const Vector3& n : floor.normals()) ExpectNear(n, {0, 1, 0}, "floor normal faces up");
  ExpectNear(floor.bounds().center, {2, 0, 1}, "bounds centre");
  ExpectNear(floor.bounds().size(), {4, 0, 2}, "bounds size");

  // Taken as a copy, so it can't change along with the mesh. With four vertices index 4 is out of
  // range, and two indices don't make a triangle; each call must log one error and keep the old
  // list.
  const auto before = floor.triangles();
  floor.SetTriangles({0, 1, 4});
  floor.SetTriangles({0, 1});
  EXPECT_EQ(floor.triangles(), before);
  EXPECT_EQ(log.errors().size(), 2u);

  // Every primitive's triangles face the way its normals point (front faces run clockwise).
  for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Quad, PrimitiveType::Plane, PrimitiveType::Sphere,
                             PrimitiveType::Cylinder}) {
    const auto mesh = Mesh::CreatePrimitive(type);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    // Without this check a primitive with no triangles would skip the loop below and pass.
    ASSERT_FALSE(t.empty()) << mesh->name;
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // A triangle with two corners in one place has no area and so no direction to compare.
      if (face.sqrMagnitude() < 1e-12f) continue;  // the poles of the sphere
      // Only the sign of the dot product counts, so the three corner normals are added without
      // being averaged or normalised.
      const Vector3 n = mesh->normals()[t[i]] + mesh->normals()[t[i + 1]] + mesh->normals()[t[i + 2]];
      ASSERT_GT(Vector3::Dot(face, n), 0) << mesh->name << " triangle " << i / 3;
    }
  }
}

TEST_F(RenderComponentsTest, SpriteCornersFollowAlignmentPivotFlipAndScale) {
  auto image = std::make_shared<Image>(200, 100);
  auto* r = Make<SpriteRenderer>();
  r->sprite = Sprite::Create(image, 100);  // 2 x 1 units
  r->transform().SetPosition({1, 0, 1});
  // Each case lists the expected world corners for an object at (1, 0, 1). In the third, the pivot
  // sits on the object, so bottom-left is (1, 0, 1) and top-right is 1 + 2 * 2 = 5 in x and 1 + 1
  // * 3 = 4 in z; the y scale of 5 has no effect on a flat sprite.
  struct Case {
    SpriteAlignment alignment;
    bool flipX;
    Vector2 pivot;
    Vector3 scale;
    Vector3 bottomLeft, topRight;
    const char* what;
  } cases[] = {
      {SpriteAlignment::Flat, false, {0.5f, 0.5f}, {1, 1, 1}, {0, 0, 0.5f}, {2, 0, 1.5f}, "flat: top toward +z"},
      {SpriteAlignment::Flat, true, {0.5f, 0.5f}, {1, 1, 1}, {2, 0, 0.5f}, {0, 0, 1.5f}, "flat, mirrored"},
      {SpriteAlignment::Flat, false, {0, 0}, {2, 5, 3}, {1, 0, 1}, {5, 0, 4}, "pivot bottom-left, scaled x and z"},
      {SpriteAlignment::Upright, false, {0.5f, 0.5f}, {1, 1, 1}, {0, -0.5f, 1}, {2, 0.5f, 1}, "upright: top +y"},
      {SpriteAlignment::Billboard, false, {0.5f, 0.5f}, {1, 1, 1}, {1, -0.5f, 0}, {1, 0.5f, 2}, "billboard"},
  };
  for (const Case& c : cases) {
    r->alignment = c.alignment;
    r->flipX = c.flipX;
    // The renderer holds its sprite as const, so the cast is what lets one sprite serve all cases
    // with different pivots.
    std::const_pointer_cast<Sprite>(r->sprite)->pivot = c.pivot;
    r->transform().SetLocalScale(c.scale);
    Vector3 corners[4];
    // The camera axes only matter to the billboard case: with right along +z, the 2 unit width
    // runs from z 0 to 2. Corner 0 is bottom-left and corner 2 top-right.
    r->WorldCorners(/*cameraRight*/ {0, 0, 1}, /*cameraUp*/ {0, 1, 0}, corners);
    ExpectNear(corners[0], c.bottomLeft, std::string(c.what) + " bottom-left");
    ExpectNear(corners[2], c.topRight, std::string(c.what) + " top-right");
  }
  // Turning the object turns a flat sprite about its pivot.
  r->alignment = SpriteAlignment::Flat;
  r->flipX = false;
  std::const_pointer_cast<Sprite>(r->sprite)->pivot = {0.5f, 0.5f};
  r->transform().SetLocalScale({1, 1, 1});
  r->transform().SetEulerAngles({0, 90, 0});
  Vector3 corners[4];
  r->WorldCorners({1, 0, 0}, {0, 1, 0}, corners);
  // The top-right corner lies at (1, 0, 0.5) from the pivot. Yaw 90 takes it to (0.5, 0, -1), and
  // adding the position (1, 0, 1) gives (1.5, 0, 0).
  ExpectNear(corners[2], {1.5f, 0, 0}, "yaw 90 turns the picture's right toward -z");
}

TEST_F(RenderComponentsTest, LinePositionsInLocalOrWorldSpace) {
  auto* line = Make<LineRenderer>();
  line->transform().SetPosition({10, 0, 0});
  line->positions = {{0, 0, 0}, {1, 0, 0}};
  // World space is the default, so the object's offset of 10 is ignored until useWorldSpace is
  // switched off.
  EXPECT_EQ(line->WorldPositions()[1], Vector3(1, 0, 0));
  line->useWorldSpace = false;
  EXPECT_EQ(line->WorldPositions()[1], Vector3(11, 0, 0));
  // Index 2 is one past the end: the call logs an error and doesn't lengthen the line.
  line->SetPosition(2, {});
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(line->positionCount(), 2);
}

TEST_F(RenderComponentsTest, ParticlesCanBeReadShortenedAndWrittenBack) {
  auto* ps = Idle();
  ps->main.startLifetime = ParticleRange(0.5f, 3.0f);
  // A fixed seed makes the spread of lifetimes repeatable, which the count of long ones below
  // relies on.
  ps->SetRandomSeed(42);
  ps->Emit(40);
  ASSERT_EQ(ps->particleCount(), 40);

  // The shield's rule: particles meant to live longer than 1 s get 1 s left; a few are ended at once.
  std::vector<Particle> live;
  ASSERT_EQ(ps->GetParticles(live), 40);
  int longOnes = 0;
  for (std::size_t i = 0; i < live.size(); ++i) {
    if (live[i].startLifetime > 1) {
      live[i].remainingLifetime = 1;
      ++longOnes;
    }
    // Comes after the shortening so that it wins for the first three, whatever their lifetime; 40
    // - 3 leaves 37.
    if (i < 3) live[i].remainingLifetime = 0;
  }
  ASSERT_GT(longOnes, 5);
  ps->SetParticles(live, static_cast<int>(live.size()));
  EXPECT_EQ(ps->particleCount(), 37) << "no remaining lifetime: gone at once";
  Step(55, 0.02f);  // 1.1 s
  EXPECT_EQ(ps->particleCount(), 0) << "nothing outlives the shortened lifetime";

  // Writing back fewer than were read keeps only those.
  ps->Emit(10);
  ps->GetParticles(live);
  ps->SetParticles(live, 4);
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(RenderComponentsTest, ParticlesEmitOverTheirDurationInScaledTime) {
  auto* ps = Idle();
  ps->main.looping = false;
  ps->main.duration = 1;
  ps->main.startLifetime = 0.5f;
  ps->main.startSpeed = 2;
  ps->main.gravityModifier = 1;
  ps->emission.rateOverTime = 20;
  ps->emission.bursts = {{0.5f, 7}};
  EXPECT_TRUE(ps->isStopped());

  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Step(10, 0.02f);  // 0.2 s at 20 per second
  // 10 steps of 0.02 s make 0.2 s, and 0.2 * 20 is 4 particles.
  EXPECT_EQ(ps->particleCount(), 4);

  std::vector<Particle> before;
  ps->GetParticles(before);
  Time::SetTimeScale(0);
  Step(20, 0.02f);
  std::vector<Particle> paused;
  ps->GetParticles(paused);
  ASSERT_EQ(paused.size(), before.size()) << "no time passes while paused";
  EXPECT_EQ(paused[0].position, before[0].position);
  Time::SetTimeScale(1);

  Step(20, 0.02f);  // to 0.6 s: the burst has gone off, early particles have died
  // Particles live 0.5 s, so at 0.6 s the steady flow keeps 20 * 0.5 = 10 alive, and the burst of
  // 7 from 0.5 s is still there.
  EXPECT_EQ(ps->particleCount(), static_cast<int>(20 * 0.5f) + 7);
  Step(25, 0.02f);  // past the duration
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "still playing while the last particles live";
  Step(30, 0.02f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  // Gravity bends a particle's velocity: after 0.2 s it has lost 1.962 units per second upward.
  ps->main.startSpeed = 0;
  // Emit works on a system that has finished playing. With a start speed of zero, gravity is the
  // only source of velocity, and the 0.5 s lifetime outlasts the 0.2 s measured.
  ps->Emit(1);
  Step(10, 0.02f);
  EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f * 0.2f, 1e-3f);
}

TEST_F(RenderComponentsTest, StoppingAndClearingReachChildSystems) {
  auto* parent = Make<ParticleSystem>("parent");
  auto* child = GameObject::Create("child", &parent->transform())->AddComponent<ParticleSystem>();
  for (ParticleSystem* ps : {parent, child}) {
    // A lifetime far beyond the steps taken means no particle dies of age, so the count after
    // stopping can be compared exactly.
    ps->main.startLifetime = 10;
    ps->emission.rateOverTime = 50;
  }
  Step(10, 0.02f);  // both played on awake
  EXPECT_GT(child->particleCount(), 0);
  parent->Stop();
  const int left = child->particleCount();
  Step(5, 0.02f);
  EXPECT_FALSE(child->isEmitting());
  EXPECT_EQ(child->particleCount(), left) << "stopped: the live ones finish, no new ones";
  parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(child->isStopped());
  parent->Play();
  EXPECT_TRUE(child->isEmitting());
  // Deactivating the parent empties the child as well, even though it was playing.
  parent->gameObject().SetActive(false);
  EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(RenderComponentsTest, LightningIsIdleInManualModeAndFlashesOnTrigger) {
  auto* bolt = Make<LightningBoltRenderer>("bolt");
  Transform& from = GameObject::Create("from")->transform();
  Transform& to = GameObject::Create("to")->transform();
  to.SetPosition({10, 0, 0});
  bolt->startObject = &from;
  bolt->endObject = &to;
  bolt->endPosition = {0, 1, 0};
  bolt->generations = 4;
  bolt->duration = 0.1f;
  bolt->manualMode = true;

  Step(20, 0.02f);
  EXPECT_FALSE(bolt->visible());
  EXPECT_EQ(bolt->shapeCount(), 0) << "idle: no work in manual mode";

  bolt->Trigger();
  EXPECT_TRUE(bolt->visible());
  // Each generation halves every segment, so 4 generations give 2^4 = 16 segments and 17 points.
  ASSERT_EQ(bolt->points().size(), 17u);
  EXPECT_EQ(bolt->points().front(), Vector3(0, 0, 0));
  // endPosition is added to the end object's position: (10, 0, 0) + (0, 1, 0).
  EXPECT_EQ(bolt->points().back(), Vector3(10, 1, 0));
  Step(6, 0.02f);
  EXPECT_FALSE(bolt->visible()) << "one flash lasts one duration";
  EXPECT_EQ(bolt->shapeCount(), 1);

  bolt->manualMode = false;
  Step(1, 0.02f);
  EXPECT_TRUE(bolt->visible());
  Step(20, 0.02f);
  EXPECT_GE(bolt->shapeCount(), 4) << "a new shape every duration";
  bool strays = false;
  // The straight line between the ends has y = x / 10 and z = 0, so one point off it is enough.
  for (const Vector3& p : bolt->points()) strays |= std::fabs(p.z) > 1e-3f || std::fabs(p.y - p.x / 10) > 1e-3f;
  EXPECT_TRUE(strays) << "jagged, not straight";

  // The end object's death leaves the end position alone.
  Destroy(&to.gameObject());
  Step(10, 0.02f);
  EXPECT_EQ(bolt->points().back(), Vector3(0, 1, 0));

  bolt->manualMode = true;
  Step(6, 0.02f);
  EXPECT_FALSE(bolt->visible());
  // Counted only after the last automatic flash has run out, so any later increase would mean work
  // done while idle.
  const int shapes = bolt->shapeCount();
  Step(20, 0.02f);
  EXPECT_EQ(bolt->shapeCount(), shapes);
}

TEST_F(RenderComponentsTest, HeadlessDrawingKeepsStateAndWritesNoScreenshot) {
  RenderSystem& render = runtime->AddSubsystem<RenderSystem>();
  auto* ps = Idle();
  ps->main.startLifetime = 5;
  ps->Play();
  Step(10, 0.02f);
  EXPECT_FALSE(render.hasWindow());
  EXPECT_EQ(render.framesDrawn(), 0);
  EXPECT_GT(ps->particleCount(), 0) << "particles still simulate headless";
  EXPECT_FALSE(render.ReadFrame());
  EXPECT_FALSE(render.WriteScreenshot("/tmp/never-written.png"));
  EXPECT_TRUE(log.Contains("headless"));
}

TEST_F(RenderComponentsTest, SpriteRendererShowsTheSkeletonsCurrentSkin) {
  GameObject* camGo = GameObject::Create("camera");
  camGo->transform().SetPosition({0, 10, 0});
  camGo->transform().SetEulerAngles({90, 0, 0});
  Camera* cam = camGo->AddComponent<Camera>();

  auto base = std::make_shared<Image>(200, 100);
  auto shaman = std::make_shared<Image>(50, 50);
  GameObject* boss = GameObject::Create("boss");
  auto* skeleton = boss->AddComponent<SkeletonAnimation>();
  skeleton->skins = {{"Base", base, Color::white()}, {"Shaman", shaman, Color(0, 1, 0)}};
  auto* r = boss->AddComponent<SpriteRenderer>();
  r->color = Color(1, 1, 1, 0.5f);

  CameraFrame frame;
  // The renderer has no sprite of its own and takes the picture from the skeleton on the same
  // object, starting with the first skin. The same frame is passed to each call, and one run each
  // time shows that old contents are replaced.
  CollectCameraFrame(*cam, Renderer::Live(), frame);
  ASSERT_EQ(frame.runs.size(), 1u);
  EXPECT_EQ(frame.runs[0].image, base);
  EXPECT_NEAR(frame.vertices[2].position.x - frame.vertices[0].position.x, 2.0f, 1e-4f) << "200 pixels at 100 a unit";

  ASSERT_TRUE(skeleton->SetSkin("Shaman"));
  CollectCameraFrame(*cam, Renderer::Live(), frame);
  ASSERT_EQ(frame.runs.size(), 1u);
  EXPECT_EQ(frame.runs[0].image, shaman);
  EXPECT_EQ(frame.vertices[0].color, PackColor(Color(0, 1, 0, 0.5f))) << "skin tint times the renderer's colour";

  skeleton->SetEnabled(false);
  CollectCameraFrame(*cam, Renderer::Live(), frame);
  EXPECT_TRUE(frame.runs.empty()) << "no sprite and no live skeleton: nothing to draw";
}

// Rooms switch thousands of renderers on and off at once; the live list keeps the order of enabling
// through holes and compaction, and drops what was destroyed.
TEST_F(RenderComponentsTest, LiveRenderersKeepTheirEnableOrderThroughBurstsOfSwitching) {
  // Ref handles are kept here because one of the objects is destroyed along the way.
  std::vector<Ref<SpriteRenderer>> all;
  for (int i = 0; i < 300; ++i) all.emplace_back(Make<SpriteRenderer>("sprite " + std::to_string(i)));
  auto at = [&](int i) -> Renderer* { return all[static_cast<std::size_t>(i)].Get(); };
  for (int i = 0; i < 300; i += 2) all[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
  all[1]->SetEnabled(false);
  all[1]->SetEnabled(true);  // switched back on: now the newest
  Destroy(&all[3]->gameObject());
  Step();

  // Index 3 is gone, the even ones are off and 1 was enabled again last, so the order is 5, 7 and
  // so on to 299, then 1.
  std::vector<Renderer*> expected;
  for (int i = 5; i < 300; i += 2) expected.push_back(at(i));
  expected.push_back(at(1));
  EXPECT_EQ(Renderer::Live(), expected);

  for (int i = 0; i < 300; i += 2) all[static_cast<std::size_t>(i)]->gameObject().SetActive(true);
  // Reactivated renderers join at the end in the order they were switched on, not at their old
  // places.
  for (int i = 0; i < 300; i += 2) expected.push_back(at(i));
  EXPECT_EQ(Renderer::Live(), expected);
}
