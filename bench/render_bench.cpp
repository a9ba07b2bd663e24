// Frame rate of the window backend: 2,000 sprites and 200 meshes at 1280x720, moving every frame.
// Needs a display (run under `xvfb-run -a -s "-screen 0 1280x720x24"`); skips without one.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/engine/EngineBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRasteriser.h"
#include "platform/render/SpriteRenderer.h"

namespace {

struct Scene {
  std::unique_ptr<Runtime> runtime;
  RenderSystem* render = nullptr;
  std::vector<Transform*> sprites;
};

bool Build(Scene& s, int spriteCount, int meshCount) {
  Log::SetEcho(false);
  try {
    RenderSettings settings;
    settings.window = true;
    settings.vsync = false;
    Engine engine = EngineBuilder().Only({EngineSlot::Render}).Render(settings).Build();
    s.render = engine.render;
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
  for (int i = 0; i < 8; ++i) {
    auto image = std::make_shared<Image>(RasteriseShape(
        {{"shape", shapes[i % 4]}, {"size", {48, 48}}, {"color", colors[i]}, {"outline", "#000000"}, {"outlineWidth", 2}}));
    pictures.push_back(Sprite::Create(image, 96));
  }
  for (int i = 0; i < spriteCount; ++i) {
    GameObject* go = GameObject::Create("sprite");
    go->transform().SetPosition({static_cast<float>(i % 50) * 0.8f - 20, 0.05f + 0.01f * static_cast<float>(i % 5),
                                 static_cast<float>(i / 50) * 0.6f - 12});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = pictures[static_cast<std::size_t>(i * 7 % 8)];
    s.sprites.push_back(&go->transform());
  }
  const auto cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < 4; ++i) {
    materials.push_back(std::make_shared<Material>("wall", Color(0.3f + 0.15f * static_cast<float>(i), 0.4f, 0.5f)));
  }
  for (int i = 0; i < meshCount; ++i) {
    GameObject* go = GameObject::Create("wall");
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
    return;
  }
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    for (std::size_t i = 0; i < scene.sprites.size(); ++i) {
      Vector3 p = scene.sprites[i]->position();
      p.x += 0.01f * std::sin(t + static_cast<float>(i));
      scene.sprites[i]->SetPosition(p);
    }
    scene.runtime->Frame(1.0f / 60);
  }
  const RenderStats stats = scene.render->lastFrameStats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["quads"] = stats.quads;
  scene.runtime.reset();
}
BENCHMARK(BM_FrameWithSpritesAndMeshes)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
