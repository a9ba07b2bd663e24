// Cameras, renderers and their assets as content: a template with every drawing component loads with its
// fields, copies refer into themselves and keep per-renderer materials apart, and faults name the file
// and the field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/content/Assets.h"
#include "platform/content/ContentLoader.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorParsing.h"
#include "platform/render/DarkSurround.h"
#include "platform/render/Palette.h"
#include "platform/render/LightningBoltRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SaturationEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ContentFolder.h"

namespace fs = std::filesystem;

namespace {
// One template that uses each drawing component, with the values the tests below compare against.
// It names the material steel, the sprite dot and the render texture minimap, which the fixture
// writes, and also holds a material written inline. Particle ranges appear both as [min, max] and
// as a single number. Object references are paths that begin with the root's own name, such as
// Turret/Muzzle, so renaming an object means changing these too.
constexpr const char* kTurret = R"({
  "name": "Turret",
  "components": [{"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "material": "steel"}],
  "children": [
    {"name": "Eye", "tag": "MainCamera", "components": [
      {"type": "Camera", "projection": "Orthographic", "orthographicSize": 4, "nearClipPlane": 1, "farClipPlane": 50,
       "clearFlags": "Depth", "backgroundColor": "#ff0000", "depth": 2, "cullingMask": ["Default", "Enemy"],
       "rect": [0.5, 0, 0.5, 1], "targetTexture": "minimap"},
      {"type": "SaturationEffect", "saturation": 0.25}]},
    {"name": "Target", "components": [
      {"type": "SpriteRenderer", "sprite": "dot", "color": "#00ff0080", "flipX": true, "alignment": "Billboard",
       "sortingOrder": 3}]},
    {"name": "Muzzle", "components": [
      {"type": "ParticleSystem", "sortingOrder": -1,
       "main": {"duration": 2, "looping": false, "startLifetime": [1, 2], "startSpeed": 0, "startSize": 0.5,
                "startColor": "#0000ff", "gravityModifier": 1, "simulationSpace": "Local", "playOnAwake": false,
                "maxParticles": 50, "useUnscaledTime": true},
       "emission": {"enabled": true, "rateOverTime": 0, "bursts": [{"time": 0, "count": 7}, {"time": 1, "count": 2}]},
       "shape": {"shape": "Hemisphere", "radius": 0.5, "angle": 10},
       "colorOverLifetime": {"enabled": true, "end": "#00000000"},
       "sizeOverLifetime": {"enabled": true, "start": 1, "end": 0}},
      {"type": "LightningBoltRenderer", "startObject": "Turret/Muzzle", "endObject": "Turret/Target",
       "endPosition": [0, 1, 0], "generations": 3, "chaosFactor": 0.2, "duration": 0.1, "width": 0.2,
       "color": "#ffff00", "manualMode": true}]},
    {"name": "Trail", "components": [
      {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 0, 0], [1, 0, 1]], "startWidth": 0.3, "endWidth": 0.1,
       "startColor": "#ffffff", "endColor": "#000000", "useWorldSpace": false, "loop": true,
       "material": {"color": "#ff000080", "texture": "dot", "offset": [0.5, 0], "scale": [2, 1], "wrap": "Clamp",
                    "blend": "Additive", "lit": false, "doubleSided": true, "colors": {"_EmissionColor": "#00ff00"},
                    "floats": {"_Glossiness": 0.75}}}]}
  ]
})";

// Sets up a content folder holding the turret template and the assets it names. Tests add files of
// their own with Write before they call Load or look an asset up.
class RenderContentTest : public ContentFolderTest {
 protected:
  RenderContentTest() {
    // Layer names such as Enemy come from the physics settings, so these have to be loaded before
    // a template with a cullingMask is read.
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    Write("templates/turret.json", kTurret);
    Write("materials/steel.json", R"({"color": "#8090a0"})");
    // 20 by 10 pixels at 10 pixels per unit make a sprite of 2 by 1 units, with its pivot in the
    // middle of the bottom edge.
    Write("sprites/dot.json", R"({"shape": "circle", "size": [20, 10], "color": "#ffffff", "pixelsPerUnit": 10,
                                  "pivot": [0.5, 0]})");
    Write("renderTextures/minimap.json", R"({"width": 64, "height": 32})");
  }
  // Finds a component on a named child and returns it by reference, so tests can read fields
  // directly. The child must exist, as the result of Find is used at once; the child's name is
  // printed if the component is absent.
  template <class T>
  static T& Part(GameObject& root, const char* child) {
    T* c = root.transform().Find(child)->gameObject().GetComponent<T>();
    EXPECT_NE(c, nullptr) << child;
    return *c;
  }
};
}  // namespace

TEST_F(RenderContentTest, TemplateWithEveryDrawingComponentLoadsAndInstantiates) {
  // Template returns the prototype, and Instantiate makes the copy under test. The checks read the
  // copy, so they cover both the loading of fields and the copying of them.
  GameObject* proto = Load().Template("turret");
  GameObject* turret = Instantiate(*proto);
  Step();

  const MeshFilter& filter = *turret->GetComponent<MeshFilter>();
  ASSERT_TRUE(filter.mesh);
  // Compared with a freshly made cube and not a fixed number, so a change to the primitive's
  // layout doesn't break the test.
  EXPECT_EQ(filter.mesh->vertexCount(), Mesh::CreatePrimitive(PrimitiveType::Cube)->vertexCount());
  const MeshRenderer& body = *turret->GetComponent<MeshRenderer>();
  // Pointer equality: a material given by name is the one cached asset, not a copy for each
  // renderer.
  EXPECT_EQ(body.sharedMaterial(), Assets::Get<Material>("steel"));
  // The last pair of #8090a0 is a0, which is 160 of 255.
  EXPECT_NEAR(body.sharedMaterial()->color.b, 160.0f / 255.0f, 1e-6f);
  EXPECT_TRUE(body.sharedMaterial()->lit);  // fields left out keep their defaults

  const Camera& eye = Part<Camera>(*turret, "Eye");
  EXPECT_EQ(Camera::main(), &eye);  // the object's tag makes it the main camera
  EXPECT_TRUE(eye.orthographic);
  EXPECT_EQ(eye.orthographicSize, 4.0f);
  EXPECT_EQ(eye.nearClipPlane, 1.0f);
  EXPECT_EQ(eye.farClipPlane, 50.0f);
  EXPECT_EQ(eye.clearFlags, CameraClearFlags::Depth);
  EXPECT_EQ(eye.backgroundColor, Color(1, 0, 0, 1));
  EXPECT_EQ(eye.depth, 2.0f);
  // Default is bit 0, while Enemy's bit is looked up because its number comes from the settings.
  EXPECT_EQ(eye.cullingMask, (1u << 0) | (1u << LayerMask::NameToLayer("Enemy")));
  EXPECT_EQ(eye.rect, Rect(0.5f, 0, 0.5f, 1));
  ASSERT_TRUE(eye.targetTexture);
  EXPECT_EQ(eye.targetTexture, Assets::Get<RenderTexture>("minimap"));
  EXPECT_EQ(eye.targetTexture->width(), 64);
  // The pixel size follows the target texture and the rect: the full height of 1 times 32 gives
  // 32.
  EXPECT_EQ(eye.pixelHeight(), 32);
  EXPECT_EQ(Part<SaturationEffect>(*turret, "Eye").saturation, 0.25f);

  // The picture file serves the world (placed by its pixels per unit and pivot) and the UI alike.
  const SpriteRenderer& target = Part<SpriteRenderer>(*turret, "Target");
  ASSERT_TRUE(target.sprite && target.sprite->texture);
  // Size is in world units, pixels divided by pixels per unit: 20 / 10 and 10 / 10.
  EXPECT_EQ(target.sprite->size(), Vector2(2, 1));
  EXPECT_EQ(target.sprite->pivot, Vector2(0.5f, 0));
  EXPECT_EQ(target.sprite->texture->width, 20);
  EXPECT_EQ(Assets::Get<Image>("dot")->width, 20);
  // The fourth pair of #00ff0080 is alpha, and 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(target.color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_TRUE(target.flipX);
  EXPECT_FALSE(target.flipY);
  EXPECT_EQ(target.alignment, SpriteAlignment::Billboard);
  EXPECT_EQ(target.sortingOrder, 3);

  ParticleSystem& muzzle = Part<ParticleSystem>(*turret, "Muzzle");
  EXPECT_EQ(muzzle.sortingOrder, -1);
  EXPECT_EQ(muzzle.main.startLifetime.min, 1.0f);
  EXPECT_EQ(muzzle.main.startLifetime.max, 2.0f);
  // A single number in the content fills both ends of the range.
  EXPECT_EQ(muzzle.main.startSize.min, 0.5f);
  EXPECT_EQ(muzzle.main.startSize.max, 0.5f);
  EXPECT_EQ(muzzle.main.simulationSpace, ParticleSpace::Local);
  EXPECT_EQ(muzzle.main.maxParticles, 50);
  EXPECT_TRUE(muzzle.main.useUnscaledTime);
  EXPECT_EQ(muzzle.main.gravityModifier, 1.0f);
  EXPECT_EQ(muzzle.shape.shape, ParticleShape::Hemisphere);
  EXPECT_EQ(muzzle.shape.radius, 0.5f);
  EXPECT_TRUE(muzzle.colorOverLifetime.enabled);
  EXPECT_EQ(muzzle.colorOverLifetime.end, Color(0, 0, 0, 0));
  EXPECT_EQ(muzzle.sizeOverLifetime.end, 0.0f);
  ASSERT_EQ(muzzle.emission.bursts.size(), 2u);
  EXPECT_EQ(muzzle.emission.bursts[1].time, 1.0f);
  EXPECT_FALSE(muzzle.isPlaying());  // not on awake
  // No step is needed before counting: the burst at time 0 goes off inside Play. The rate is 0 and
  // the second burst waits until 1 s, so exactly 7 particles exist.
  muzzle.Play();
  EXPECT_EQ(muzzle.particleCount(), 7);
  EXPECT_EQ(muzzle.particles()[0].startColor, Color(0, 0, 1, 1));

  const LightningBoltRenderer& bolt = Part<LightningBoltRenderer>(*turret, "Muzzle");
  // The paths in the template must lead to objects inside this copy, not to those of the
  // prototype.
  EXPECT_EQ(bolt.startObject.Get(), turret->transform().Find("Muzzle"));
  EXPECT_EQ(bolt.endObject.Get(), turret->transform().Find("Target"));
  EXPECT_EQ(bolt.endPosition, Vector3(0, 1, 0));
  EXPECT_EQ(bolt.generations, 3);
  EXPECT_TRUE(bolt.manualMode);
  EXPECT_FALSE(bolt.visible());

  const LineRenderer& trail = Part<LineRenderer>(*turret, "Trail");
  EXPECT_EQ(trail.positions, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}));
  EXPECT_EQ(trail.startWidth, 0.3f);
  EXPECT_EQ(trail.endColor, Color(0, 0, 0, 1));
  EXPECT_FALSE(trail.useWorldSpace);
  EXPECT_TRUE(trail.loop);
  // This material was written inline in the component, yet it is reached through sharedMaterial
  // like a named one. Its texture is still a name and resolves to the same cached picture.
  const Material& glow = *trail.sharedMaterial();
  EXPECT_NEAR(glow.color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(glow.mainTexture, Assets::Get<Image>("dot"));
  EXPECT_EQ(glow.mainTextureOffset, Vector2(0.5f, 0));
  EXPECT_EQ(glow.mainTextureScale, Vector2(2, 1));
  EXPECT_EQ(glow.wrapMode, TextureWrap::Clamp);
  EXPECT_EQ(glow.blendMode, BlendMode::Additive);
  EXPECT_FALSE(glow.lit);
  EXPECT_TRUE(glow.doubleSided);
  // A colour written without an alpha pair is fully opaque.
  EXPECT_EQ(glow.GetColor("_EmissionColor"), Color(0, 1, 0, 1));
  EXPECT_EQ(glow.GetFloat("_Glossiness"), 0.75f);
  // The message after the check is only evaluated on failure, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(RenderContentTest, CopiesReferToThemselvesAndKeepTheirOwnMaterials) {
  GameObject* proto = Load().Template("turret");
  GameObject* first = Instantiate(*proto);
  Step();
  // The first copy's body gets its own material, tinted; its trail keeps the shared one.
  MeshRenderer& firstBody = *first->GetComponent<MeshRenderer>();
  // Calling material() is what gives the first copy its private material; writing through
  // sharedMaterial() would tint steel for every user of it.
  firstBody.material()->color = Color(1, 0, 0, 1);
  // Gives the source a visible bolt, without which the check that copies start with none would
  // prove nothing.
  Part<LightningBoltRenderer>(*first, "Muzzle").Trigger();
  // Copied from the changed first copy and not from the prototype, so the private material and the
  // running bolt are part of what gets copied.
  GameObject* second = Instantiate(*first);
  Step();

  MeshRenderer& secondBody = *second->GetComponent<MeshRenderer>();
  EXPECT_TRUE(secondBody.hasOwnMaterial());
  // The second copy gets a private material with the same tint but a separate object, so
  // recolouring it green below leaves the first red.
  EXPECT_NE(secondBody.sharedMaterial(), firstBody.sharedMaterial());
  EXPECT_EQ(secondBody.sharedMaterial()->color, Color(1, 0, 0, 1));
  secondBody.material()->color = Color(0, 1, 0, 1);  // already its own: no further copy
  EXPECT_EQ(firstBody.sharedMaterial()->color, Color(1, 0, 0, 1));
  // The cached asset keeps its red of 80, 128 of 255, and the prototype still has no private
  // material.
  EXPECT_NEAR(Assets::Get<Material>("steel")->color.r, 128.0f / 255.0f, 1e-6f);
  EXPECT_FALSE(proto->GetComponent<MeshRenderer>()->hasOwnMaterial());
  // A material nobody asked to change stays shared between copies, which avoids needless
  // duplicates.
  EXPECT_EQ(Part<LineRenderer>(*second, "Trail").sharedMaterial(), Part<LineRenderer>(*first, "Trail").sharedMaterial());
  EXPECT_FALSE(Part<LineRenderer>(*second, "Trail").hasOwnMaterial());
  EXPECT_EQ(second->GetComponent<MeshFilter>()->mesh, first->GetComponent<MeshFilter>()->mesh);  // meshes are shared

  // Both must hold: second was made from first, so a reference copied as it stood would point into
  // first.
  for (GameObject* copy : {first, second}) {
    const LightningBoltRenderer& bolt = Part<LightningBoltRenderer>(*copy, "Muzzle");
    EXPECT_EQ(bolt.startObject.Get(), copy->transform().Find("Muzzle")) << copy->name;
    EXPECT_EQ(bolt.endObject.Get(), copy->transform().Find("Target")) << copy->name;
  }
  // A copy starts its own life: no bolt shape carried over.
  EXPECT_FALSE(Part<LightningBoltRenderer>(*second, "Muzzle").visible());
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(RenderContentTest, FaultsNameTheFileAndTheField) {
  // Each of these files has one fault, except sheets/walk.json, which is valid and has frames 0
  // and 1. A fault in an asset only shows when a component asks for it, so each is reached through
  // a template below.
  Write("materials/bad.json", R"({"blend": "Screen"})");
  Write("sprites/flat.json", R"({"shape": "rect", "size": [2, 2], "pixelsPerUnit": 0})");
  Write("renderTextures/huge.json", R"({"width": 100000, "height": 4})");
  Write("sheets/walk.json", R"({"size": [4, 4], "frames": [{"shape": "rect"}, {"shape": "circle"}]})");
  Write("sheets/uneven.json", R"({"size": [4, 4], "frames": [{"shape": "rect"}, {"shape": "rect", "size": [5, 4]}]})");
  // The name also becomes the template's file name, so it must be unique among the cases. Every
  // fragment has to appear in the error, in no set order.
  struct Case {
    std::string name;
    std::string component;  // on an object "Bad" under "Root"
    std::vector<std::string> fragments;
  };
  // Where the fault lies in another file, the fragments ask for the whole trail: the component's
  // field, the asset file and the field within it. List positions count from 0, so cullingMask[1]
  // is the second layer and walk#2 is one past the last of two frames.
  const std::vector<Case> cases = {
      {"projection", R"({"type": "Camera", "projection": "Fisheye"})", {"Camera.projection", "Orthographic"}},
      {"clearFlags", R"({"type": "Camera", "clearFlags": "Skybox"})", {"Camera.clearFlags", "'Skybox' is not one of"}},
      {"layers", R"({"type": "Camera", "cullingMask": ["Default", "Nowhere"]})", {"Camera.cullingMask[1]", "'Nowhere'"}},
      {"texture", R"({"type": "Camera", "targetTexture": "huge"})",
       {"Camera.targetTexture", "renderTextures/huge.json", "width"}},
      {"primitive", R"({"type": "MeshFilter", "mesh": "teapot"})", {"MeshFilter.mesh", "'teapot' is not a primitive"}},
      {"material", R"({"type": "MeshRenderer", "material": "missing"})", {"MeshRenderer.material", "materials/missing.json"}},
      {"blend", R"({"type": "MeshRenderer", "material": "bad"})",
       {"MeshRenderer.material", "materials/bad.json", "blend", "'Screen'"}},
      {"inline", R"({"type": "MeshRenderer", "material": {"colour": "#ffffff"}})",
       {"MeshRenderer.material", "colour", "unknown field"}},
      {"picture", R"({"type": "MeshRenderer", "material": {"texture": {"shape": "blob", "size": [2, 2]}}})",
       {"MeshRenderer.material", "texture", "unknown shape 'blob'"}},
      {"sprite", R"({"type": "SpriteRenderer", "sprite": "missing"})", {"SpriteRenderer.sprite", "sprites/missing.json"}},
      {"ppu", R"({"type": "SpriteRenderer", "sprite": "flat"})", {"SpriteRenderer.sprite", "sprites/flat.json", "pixelsPerUnit"}},
      {"pivot", R"({"type": "SpriteRenderer", "sprite": {"shape": "rect", "size": [2, 2], "pivot": 3}})",
       {"SpriteRenderer.sprite", "pivot", "expected [x, y]"}},
      {"alignment", R"({"type": "SpriteRenderer", "alignment": "Sideways"})", {"SpriteRenderer.alignment"}},
      {"range", R"({"type": "ParticleSystem", "main": {"startSize": "big"}})",
       {"ParticleSystem.main.startSize", "expected a number or [min, max]"}},
      {"burst", R"({"type": "ParticleSystem", "emission": {"bursts": [{"time": 0, "count": 1.5}]}})",
       {"ParticleSystem.emission.bursts[0].count", "whole number"}},
      {"shape", R"({"type": "ParticleSystem", "shape": {"shape": "Donut"}})", {"ParticleSystem.shape.shape"}},
      {"module", R"({"type": "ParticleSystem", "main": {"lifetime": 2}})", {"ParticleSystem.main.lifetime", "unknown field"}},
      {"bolt", R"({"type": "LightningBoltRenderer", "startObject": "Root/Nowhere"})",
       {"LightningBoltRenderer.startObject", "Root/Nowhere"}},
      {"line", R"({"type": "LineRenderer", "positions": [[1, 2, 3], [1]]})", {"LineRenderer.positions[1]"}},
      {"saturation", R"({"type": "SaturationEffect", "saturation": "full"})", {"SaturationEffect.saturation"}},
      {"frame", R"({"type": "SpriteRenderer", "sprite": "walk#2"})", {"SpriteRenderer.sprite", "'walk#2'", "frames 0 to 1"}},
      {"sheet", R"({"type": "SpriteRenderer", "sprite": "uneven#0"})",
       {"SpriteRenderer.sprite", "sheets/uneven.json", "frames[1].size: every frame must have the size of the first"}},
      {"shadow", R"({"type": "BlobShadow", "radius": "wide"})", {"BlobShadow.radius"}},
  };
  for (const Case& c : cases) {
    // Wraps the component in a child object, so the fault sits below the root and has to be
    // reported from there.
    Write("templates/" + c.name + ".json",
          R"({"name": "Root", "children": [{"name": "Bad", "components": [)" + c.component + "]}]}");
    const std::string error = TemplateError(c.name);
    // The template's own file must be named even when the fault is in an asset it refers to.
    EXPECT_NE(error.find("templates/" + c.name + ".json"), std::string::npos) << c.name << ": " << error;
    for (const std::string& f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(RenderContentTest, SheetFramesLieSideBySideOnOnePictureAndAreNamedByIndex) {
  // Three frames of 8 by 6 pixels, all sharing the sheet's pixels per unit and pivot. The last one
  // states its size, which is allowed because it equals the sheet's.
  Write("sheets/walk.json", R"({"size": [8, 6], "pixelsPerUnit": 4, "pivot": [0.5, 0],
      "frames": [{"shape": "rect", "color": "#ff0000"}, {"shape": "rect", "color": "#00ff00"},
                 {"shape": "rect", "color": "#0000ff", "size": [8, 6]}]})");
  Write("templates/walker.json", R"({"name": "Walker", "components": [{"type": "SpriteRenderer", "sprite": "walk#1"}]})");
  Load();
  const auto first = FindSprite("walk#0"), second = FindSprite("walk#1"), third = FindSprite("walk#2");
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->texture, third->texture) << "one picture, so the frames batch";
  // Frames are laid out left to right: 3 * 8 = 24 pixels wide, with the second starting at x 8.
  EXPECT_EQ(first->texture->width, 24);
  EXPECT_EQ(second->rect, Rect(8, 0, 8, 6));
  // Reads the pixel at x 8 + 2 = 10, inside the second frame, and its green channel at index 1.
  EXPECT_EQ(second->texture->At(static_cast<int>(second->rect.x) + 2, 2)[1], 255) << "the second frame is green";
  // 8 pixels at 4 per unit are 2 units; the picture's full width of 24 must not count.
  EXPECT_FLOAT_EQ(third->size().x, 2);
  EXPECT_FLOAT_EQ(third->pivot.y, 0);
  EXPECT_EQ(second->name, "walk#1");
  GameObject* walker = Instantiate(*Load().Template("walker"));
  // The component must hold the very sprite that FindSprite returned, not an equal one.
  EXPECT_EQ(walker->GetComponent<SpriteRenderer>()->sprite, second);
  // One past the end, no number, a negative number and a number with a letter after it: each must
  // throw, so a mistyped name can't pick some other frame.
  for (const char* bad : {"walk#3", "walk#", "walk#-1", "walk#1x"}) EXPECT_THROW(FindSprite(bad), std::exception) << bad;
}

TEST_F(RenderContentTest, PaletteRolesColourSpritesMeshesTheDarkAndMaterials) {
  // Only four roles are given colours here. The file writes its keys in lower case, while
  // components and materials name the roles with a capital.
  Write("palettes/swamp.json", R"({"floor": "#102030", "props": "#ff0000", "dark": "#000010", "walls": "#00ff00"})");
  Write("materials/mossy.json", R"({"palette": ["swamp", "Walls"], "lit": false})");
  // Covers the ways a palette colour arrives: a PaletteColor beside a sprite, a mesh or the dark,
  // and a material that names palette and role itself.
  Write("templates/room.json", R"({"name": "Room", "children": [
    {"name": "Crate", "components": [{"type": "SpriteRenderer"}, {"type": "PaletteColor", "palette": "swamp", "role": "Props"}]},
    {"name": "Floor", "components": [{"type": "MeshRenderer"}, {"type": "PaletteColor", "palette": "swamp", "role": "Floor"}]},
    {"name": "Dark", "components": [{"type": "DarkSurround"}, {"type": "PaletteColor", "palette": "swamp", "role": "Dark"}]},
    {"name": "Wall", "components": [{"type": "MeshRenderer", "material": "mossy"}]}]})");
  GameObject* room = Instantiate(*Load().Template("room"));
  EXPECT_EQ(Part<SpriteRenderer>(*room, "Crate").color, Color(1, 0, 0, 1));
  // The floor's renderer was given no material, so the colour has to go into one made for it.
  EXPECT_EQ(Part<MeshRenderer>(*room, "Floor").sharedMaterial()->color, ParseColor("#102030"));
  EXPECT_EQ(Part<DarkSurround>(*room, "Dark").color, ParseColor("#000010"));
  // The wall has no PaletteColor; its green comes through the mossy material.
  EXPECT_EQ(Part<MeshRenderer>(*room, "Wall").sharedMaterial()->color, Color(0, 1, 0, 1));
  EXPECT_EQ(Part<MeshRenderer>(*room, "Floor").sharedMaterial()->name.find("Instance") != std::string::npos, true)
      << "a palette colours the renderer's own material, never a shared one";

  // A role that doesn't exist has to fail at loading with its name in the message.
  Write("materials/odd.json", R"({"palette": ["swamp", "Ceiling"]})");
  Write("templates/odd.json", R"({"name": "Odd", "components": [{"type": "MeshRenderer", "material": "odd"}]})");
  EXPECT_NE(TemplateError("odd").find("'Ceiling' is not a palette role"), std::string::npos) << TemplateError("odd");
}

// Runs on the real content folder instead of one written by a fixture, so it has to set the asset
// root itself.
TEST(ShippedPalettes, EverySettingHasItsOwnColours) {
  Assets::SetRoot(BRIMVAULT_CONTENT_DIR);
  std::vector<Color> floors;
  for (const char* s : {"laboratory", "sewerage", "library", "cyber"}) {
    const auto p = Assets::Get<Palette>(s);
    // Each floor is compared with all those before it, which covers every pair. The comparison is
    // exact, so floors that differ only slightly still pass.
    for (const Color& seen : floors) EXPECT_FALSE(seen == p->floor) << s << " shares a floor colour";
    floors.push_back(p->floor);
    // The three channels are added up: #101010 gives 48 / 255, about 0.19, and passes, while
    // #121212 gives about 0.21 and fails.
    EXPECT_LT(p->dark.r + p->dark.g + p->dark.b, 0.2f) << s << ": the dark is dark";
  }
  // The cache is shared by the whole process, so the palettes loaded here are dropped before
  // another test can find them.
  Assets::ClearCaches();
}
