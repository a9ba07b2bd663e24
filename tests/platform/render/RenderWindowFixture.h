/*
 * Gives render tests a runtime that draws into a real window, with helpers that build cameras,
 * meshes and sprites and read colours back out of a frame. SetUp adds the render system or skips
 * the test; the test then builds its scene, steps the runtime, reads a frame and samples it
 * through ColorAt or PixelAt. World points pass through the camera to screen pixels, which are
 * flipped to image rows at the last step.
 */
#pragma once
// A runtime with a real window (Xvfb when there is no display) for tests that check the picture by
// colour at the points the camera says things are.
#include <gtest/gtest.h>
#include <filesystem>
#include "VirtualDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/LightningBoltRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SaturationEffect.h"
#include "platform/render/ShapeRasteriser.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Headless.h"


struct Rgb {
  int r, g, b;
};

inline OverlayQuad Quad(Rect where, std::shared_ptr<const Image> image, Color color) {
  OverlayQuad q;
  q.screenRect = where;
  q.image = std::move(image);
  q.color = color;
  return q;
}

class RenderWindowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    VirtualDisplay& display = VirtualDisplay::Get();
    // After a skip the test body does not run but TearDown still does, so TearDown must not use
    // render, which is then null.
    if (!display.available()) GTEST_SKIP() << "no display for a window: " << display.reason();
    try {
      RenderSettings settings;
      settings.window = true;
      settings.vsync = false;
      render = &runtime->AddSubsystem<RenderSystem>(settings);
    } catch (const WindowError& e) {
      GTEST_SKIP() << "cannot open a window: " << e.what();
    }
  }
  void TearDown() override {
    // The overlay is a fixture member registered by address, so it has to leave the layer list
    // before the fixture is destroyed.
    OverlayLayers::Unregister(&overlay);
    // Screen holds its size statically; a test that resized the window would otherwise hand that
    // size on to the next test.
    Screen::SetSize(1280, 720);
  }

  // Looks straight down from 20 units up, so +x is right and +z is up in the picture.
  Camera* MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition({0, 20, 0});
    go->transform().SetEulerAngles({90, 0, 0});
    Camera* cam = go->AddComponent<Camera>();
    cam->backgroundColor = Color(0.1f, 0.1f, 0.3f, 1);
    return cam;
  }

  // Unlit by default, so the colour reaches the frame without shading: 0.4 arrives as 0.4 * 255 =
  // 102.
  static std::shared_ptr<Material> Plain(Color c, bool lit = false) {
    auto m = std::make_shared<Material>("plain", c);
    m->lit = lit;
    return m;
  }

  MeshRenderer* MakeMesh(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                         const Vector3& position, const Vector3& scale = Vector3::one()) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    MeshRenderer* r = go->AddComponent<MeshRenderer>();
    r->SetMaterial(std::move(m));
    return r;
  }

  SpriteRenderer* MakeSprite(const std::string& name, const char* shapeJson, const Vector3& position, int order = 0) {
    auto image = std::make_shared<Image>(RasteriseShape(nlohmann::json::parse(shapeJson)));
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    SpriteRenderer* s = go->AddComponent<SpriteRenderer>();
    s->sprite = Sprite::Create(image, 32);  // 64 pixels: 2 units
    s->sortingOrder = order;
    return s;
  }

  /// The frame's colour where the camera shows a world point.
  Rgb ColorAt(const Image& frame, const Camera& cam, const Vector3& world) {
    const Vector3 s = cam.WorldToScreenPoint(world);
    return PixelAt(frame, static_cast<int>(s.x), static_cast<int>(s.y));
  }
  /// Screen pixels count from the bottom; the frame's rows from the top.
  static Rgb PixelAt(const Image& frame, int x, int y) {
    // In a frame of 720 rows, y = 45 reads row 674. The point must lie inside the frame.
    const std::uint8_t* p = frame.At(x, frame.height - 1 - y);
    return {p[0], p[1], p[2]};
  }

  RenderSystem* render = nullptr;
  OverlayDrawList overlay;
};

// Allows 24 steps of difference per channel. The actual value is copied once into a_, so the
// argument may be an expensive call.
#define EXPECT_RGB(actual, R, G, B, what)                                                                       \
  do {                                                                                                           \
    const Rgb a_ = (actual);                                                                                     \
    EXPECT_NEAR(a_.r, (R), 24) << what;                                                                          \
    EXPECT_NEAR(a_.g, (G), 24) << what;                                                                          \
    EXPECT_NEAR(a_.b, (B), 24) << what;                                                                          \
  } while (0)

inline std::shared_ptr<Mesh> FloorMesh(float w, float d) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Floor";
  mesh->SetVertices({{-w / 2, 0, -d / 2}, {w / 2, 0, -d / 2}, {-w / 2, 0, d / 2}, {w / 2, 0, d / 2}});
  mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  // Both triangles run clockwise seen from above (+x right, +z up). The normals are computed from
  // this order, so reversing it would turn the floor over.
  mesh->SetTriangles({0, 2, 1, 2, 3, 1});
  mesh->RecalculateNormals();
  return mesh;
}

