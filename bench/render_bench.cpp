// Frame rate of the window backend at 1280x720: 2,000 sprites and 200 meshes moving every frame; and a lit
// room in play: 40 characters walking (each with its shadow, a world-space life bar and two animated
// sprites), 200 props, the scene's light and the dark around the room. Needs a display (run under `xvfb-run -a -s "-screen 0 1280x720x24"`); skips without one.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/animation/AnimationSubsystem.h"
#include "platform/animation/Animator.h"
#include "platform/content/Assets.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DarkSurround.h"
#include "platform/render/Light.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSubsystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRasteriser.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// What Build hands to the benchmark. The runtime is owned here; render and the sprite transforms
// are plain pointers into the running engine, so they may be used only until the runtime is reset.
struct Scene {
  std::unique_ptr<Runtime> runtime;
  RenderSystem* render = nullptr;
  std::vector<Transform*> sprites;
};

// Returns false when the window can't be opened, before any object is made, and the scene then has
// no runtime. On success it holds the camera, the sprites and the walls, with only the sprites
// listed for moving.
bool Build(Scene& s, int spriteCount, int meshCount) {
  Log::SetEcho(false);
  try {
    RenderSettings settings;
    settings.window = true;
    // With vsync on, the frame rate would stop at the display's refresh rate and say nothing about
    // the cost of a frame.
    settings.vsync = false;
    Engine engine = EngineBuilder().Only({EngineSlot::Render}).Render(settings).Build();
    s.render = engine.render;
    // The engine is local to this block, so the runtime has to be moved out or it would be
    // destroyed at the closing brace.
    s.runtime = std::move(engine.runtime);
  } catch (const WindowError&) {
    return false;
  }
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().SetPosition({0, 22, -6});
  camera->transform().SetEulerAngles({70, 0, 0});
  camera->AddComponent<Camera>();

  std::vector<std::shared_ptr<const Sprite>> pictures;
  const char* colors[] = {"#e04040", "#40e040", "#4040e0", "#e0e040", "#e040e0", "#40e0e0", "#e08020", "#ffffff"};
  const char* shapes[] = {"circle", "roundedRect", "triangle", "capsule"};
  // Colours are all different while shapes repeat after four: pictures 0 and 4 are both circles,
  // one red and one magenta.
  for (int i = 0; i < 8; ++i) {
    auto image = std::make_shared<Image>(RasteriseShape(
        {{"shape", shapes[i % 4]}, {"size", {48, 48}}, {"color", colors[i]}, {"outline", "#000000"}, {"outlineWidth", 2}}));
    pictures.push_back(Sprite::Create(image, 96));
  }
  for (int i = 0; i < spriteCount; ++i) {
    GameObject* go = GameObject::Create("sprite");
    // Rows of 50, by integer division: 2,000 sprites make 40 rows, x from -20 to 19.2 and z from
    // -12 to 11.4. Five slightly different heights keep overlapping neighbours out of one plane.
    go->transform().SetPosition({static_cast<float>(i % 50) * 0.8f - 20, 0.05f + 0.01f * static_cast<float>(i % 5),
                                 static_cast<float>(i / 50) * 0.6f - 12});
    auto* r = go->AddComponent<SpriteRenderer>();
    // 7 and 8 share no factor, so the picture runs 0, 7, 6, 5, 4, 3, 2, 1 and repeats. Two sprites
    // made one after the other never show the same picture.
    r->sprite = pictures[static_cast<std::size_t>(i * 7 % 8)];
    s.sprites.push_back(&go->transform());
  }
  const auto cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
  // All walls share one mesh and these four materials, so 200 renderers need no more than four
  // different mesh and material pairs.
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 4; ++i) {
    materials.push_back(std::make_shared<Material>("wall", Color(0.3f + 0.15f * static_cast<float>(i), 0.4f, 0.5f)));
  }
  for (int i = 0; i < meshCount; ++i) {
    GameObject* go = GameObject::Create("wall");
    // Rows of 20: 200 walls make 10 rows, x from -21 to 18.9 and z from -13 to 10.4. The scale
    // below gives heights of 1, 1.5 and 2 in turn.
    go->transform().SetPosition({static_cast<float>(i % 20) * 2.1f - 21, 0.5f, static_cast<float>(i / 20) * 2.6f - 13});
    go->transform().SetLocalScale({1, 1 + static_cast<float>(i % 3) * 0.5f, 1});
    go->AddComponent<MeshFilter>()->mesh = cube;
    go->AddComponent<MeshRenderer>()->SetMaterial(materials[static_cast<std::size_t>(i % 4)]);
  }
  return true;
}

void BM_FrameWithSpritesAndMeshes(benchmark::State& state) {
  Scene scene;
  if (!Build(scene, 2000, 200)) {
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
    // SkipWithError only marks the run and doesn't leave the function; going on would use a null
    // runtime.
    return;
  }
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    for (std::size_t i = 0; i < scene.sprites.size(); ++i) {
      Vector3 p = scene.sprites[i]->position();
      // The index shifts the phase, so sprites move differently. The sine is added to the last
      // position; at 60 steps per unit of t the sum swings by about 0.6 either way and stays
      // within roughly 1.2 of the start, so the grid never drifts off.
      p.x += 0.01f * std::sin(t + static_cast<float>(i));
      scene.sprites[i]->SetPosition(p);
    }
    scene.runtime->Frame(1.0f / 60);
  }
  // A copy of the last frame's counts, not a sum over the run. It has to be taken while the
  // runtime still exists.
  const RenderStats stats = scene.render->lastFrameStats();
  // The rate counter divides iterations by the measured time: 900 frames in 3 seconds show as 300.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["quads"] = stats.quads;
  scene.runtime.reset();
}
// Real time also counts waiting for the graphics driver, which CPU time would leave out. The fps
// counter uses the same clock.
BENCHMARK(BM_FrameWithSpritesAndMeshes)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

/// A character as the game builds them: a sorting group with a shadow, walking legs and a body (two
/// animated sprites), and a life bar on a world canvas above it.
Transform* MakeCharacter(Vector3 at, const std::shared_ptr<const AnimatorController>& walk,
                         const std::shared_ptr<const AnimatorController>& flash) {
  GameObject* root = GameObject::Create("Character");
  root->transform().SetPosition(at);
  root->AddComponent<SortingGroup>();
  root->AddComponent<BlobShadow>()->radius = 0.6f;
  // Adds one upright sprite under the given parent. The order counts within the character's
  // sorting group: the body (1) is drawn over the legs (0). The tilt of 66.8 degrees equals that
  // of the camera in the lit room.
  auto part = [&](const char* name, Transform* parent, const char* sprite, Vector3 pos, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalEulerAngles({66.8f, 0, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = FindSprite(sprite);
    r->alignment = SpriteAlignment::Upright;
    r->sortingOrder = order;
    return go;
  };
  // The walk animator sits on this parent node and its picture on the child, while the body
  // carries animator and picture on one object.
  GameObject* legs = GameObject::Create("Legs", &root->transform());
  part("Look", &legs->transform(), "hero-legs#0", {0, 0.05f, 0}, 0);
  legs->AddComponent<Animator>()->SetController(walk);
  GameObject* body = part("Body", &root->transform(), "hero-body", {0, 0.327f, 0.647f}, 1);
  body->AddComponent<Animator>()->SetController(flash);
  GameObject* canvas = GameObject::CreateWith<RectTransform>("Life", &root->transform());
  canvas->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  // The cast is unchecked; it holds because the object was created with a RectTransform.
  auto& rt = static_cast<RectTransform&>(canvas->transform());
  rt.SetSizeDelta({120, 18});
  rt.SetLocalPosition({0, 1.25f, 2.45f});
  // Canvas units become world units here: 120 by 18 at 0.01 is a bar 1.2 wide and 0.18 high.
  rt.SetLocalScale({0.01f, 0.01f, 0.01f});
  for (const char* name : {"Back", "Fill"}) {
    GameObject* bar = GameObject::CreateWith<RectTransform>(name, &canvas->transform());
    auto& b = static_cast<RectTransform&>(bar->transform());
    // With no size of its own, each bar fills exactly the area between its anchors: the back the
    // whole canvas, the fill the left 70 %, which is 84 of 120 units.
    b.SetAnchors({0, 0}, {name[0] == 'F' ? 0.7f : 1.0f, 1});
    b.SetSizeDelta({0, 0});
    bar->AddComponent<UiImage>()->color = name[0] == 'F' ? Color(0.25f, 0.9f, 0.4f) : Color(0.05f, 0.05f, 0.08f);
  }
  return &root->transform();
}

void BM_LitRoomWithCharacters(benchmark::State& state) {
  Log::SetEcho(false);
  // Must come before the sprites and the walk controller are looked up by name further down.
  Assets::SetRoot(BRIMVAULT_CONTENT_DIR);
  // Declared outside the try block because the runtime has to outlive it and serve the whole
  // benchmark.
  Engine engine;
  RenderSystem* render = nullptr;
  try {
    RenderSettings settings;
    settings.window = true;
    settings.vsync = false;
    engine = EngineBuilder().Only({EngineSlot::Ui, EngineSlot::Animation, EngineSlot::Render}).Render(settings).Build();
    render = engine.render;
  } catch (const WindowError&) {
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
    return;
  }
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().SetPosition({0, 14, -6});
  camera->transform().SetEulerAngles({66.8f, 0, 0});
  camera->AddComponent<Camera>()->backgroundColor = Color(0.02f, 0.02f, 0.03f, 1);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({60, -30, 0});
  sun->AddComponent<DirectionalLight>();
  GameObject::Create("Ambient")->AddComponent<AmbientLight>();

  GameObject* room = GameObject::Create("Room");
  room->AddComponent<DarkSurround>()->size = {24, 14};
  const auto cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
  auto addMesh = [&](Vector3 pos, Vector3 scale, std::shared_ptr<Material> m) {
    GameObject* go = GameObject::Create("Prop", &room->transform());
    go->transform().SetPosition(pos);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->mesh = cube;
    go->AddComponent<MeshRenderer>()->SetMaterial(std::move(m));
  };
  // The floor covers the same 24 by 14 as the dark surround. Centred at -0.1 and 0.2 thick, it has
  // its top at 0, where the characters and props stand.
  addMesh({0, -0.1f, 0}, {24, 0.2f, 14}, std::make_shared<Material>("floor", Color(0.3f, 0.34f, 0.4f)));
  // Props share their setting's few materials, as content materials are shared.
  std::vector<std::shared_ptr<Material>> propMaterials;
  for (int k = 0; k < 5; ++k) propMaterials.push_back(std::make_shared<Material>("prop", Color(0.5f + 0.05f * static_cast<float>(k), 0.4f, 0.3f)));
  for (int i = 0; i < 200; ++i) {
    // 20 by 10 props, x from -11.4 to 11.4 and z from -6 to 5.7, all on the floor. Since 20 is a
    // multiple of 5, each column keeps one material.
    addMesh({static_cast<float>(i % 20) * 1.2f - 11.4f, 0.3f, static_cast<float>(i / 20) * 1.3f - 6},
            {0.4f, 0.6f, 0.4f}, propMaterials[static_cast<std::size_t>(i % 5)]);
  }
  const auto walk = Assets::Get<AnimatorController>("look-walk");
  // The first and last keys are both white, so the half-second loop restarts without a jump. All
  // 40 characters share this controller and the walk one.
  const auto flash = AnimatorController::FromJson(std::string_view(R"({"clips": {"flash": {"length": 0.5, "loop": true,
      "tracks": [{"property": "tint", "keys": [[0, "#ffffff"], [0.25, "#ffc0c0"], [0.5, "#ffffff"]]}]}},
      "states": [{"name": "Flash", "clip": "flash"}]})"), "flash.json");
  std::vector<Transform*> characters;
  for (int i = 0; i < 40; ++i) {
    // Four rows of ten, x from -10 to 9.8 and z from -5 to 4.
    characters.push_back(MakeCharacter({static_cast<float>(i % 10) * 2.2f - 10, 0, static_cast<float>(i / 10) * 3 - 5},
                                       walk, flash));
  }
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    for (std::size_t i = 0; i < characters.size(); ++i) {
      Vector3 p = characters[i]->position();
      p.x += 0.02f * std::sin(t + static_cast<float>(i));
      // Moving the root is enough: shadow, sprites and life bar are on it or below it and follow.
      characters[i]->SetPosition(p);
    }
    engine.runtime->Frame(1.0f / 60);
  }
  const RenderStats stats = render->lastFrameStats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["quads"] = stats.quads;
  // Order matters: the runtime and its objects go first, then the caches of the assets they were
  // using. The render pointer is dead from here on.
  engine = Engine{};
  Assets::ClearCaches();
}
BENCHMARK(BM_LitRoomWithCharacters)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
