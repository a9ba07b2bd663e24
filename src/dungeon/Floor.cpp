/*
 * Prepares a room's floor in one init call: the collider, switched off since Awake, takes the
 * room's size, then a four-vertex mesh goes to the filter, and last a material goes to the
 * renderer. Collider, filter and renderer are each optional; an unset one skips its own step.
 */
#include "dungeon/Floor.h"

#include "dungeon/VisualSetting.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/services/Random.h"

REGISTER_COMPONENT(Floor, "Floor");
REGISTER_COMPONENT(FadedCeiling, "FadedCeiling");

void Floor::Awake() {
  if (col) col->SetEnabled(false);
}

void Floor::init(const Vector3& size, LevelSetting setting) {
  const float w = size.x, d = size.z;
  if (col) {
    // The box keeps its authored thickness so that it holds the hero up.
    col->SetSize({w, col->size().y, d});
    col->SetEnabled(true);
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Floor";
  mesh->SetVertices({{-w / 2, 0, -d / 2}, {w / 2, 0, -d / 2}, {-w / 2, 0, d / 2}, {w / 2, 0, d / 2}});
  // Both triangles wind the same way, so their faces point up like the normals.
  mesh->SetTriangles({0, 2, 1, 2, 3, 1});
  mesh->SetNormals({Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()});
  // One texture repeat spans 16 units: with w = 8 and m = 4, u runs from 0.25 to 0.75.
  const float m = static_cast<float>(Mathf::RoundToInt(Random::Range(0.0f, 16.0f)));
  const float n = static_cast<float>(Mathf::RoundToInt(Random::Range(0.0f, 16.0f)));
  mesh->SetUV({{m / 16, n / 16}, {(m + w) / 16, n / 16}, {m / 16, (n + d) / 16}, {(m + w) / 16, (n + d) / 16}});
  if (mf) mf->mesh = mesh;

  // The authored material stays when there is no VisualSetting or its list for the setting is
  // empty.
  std::shared_ptr<Material> chosen = mat;
  if (VisualSetting* visuals = VisualSetting::instance.Get()) {
    const auto& materials = visuals->getFloorMaterialsForSetting(setting);
    if (!materials.empty()) chosen = materials[static_cast<std::size_t>(Random::Range(0, static_cast<int>(materials.size())))];
  }
  if (mr && chosen) mr->SetSharedMaterial(chosen);
}

void Floor::Describe(Fields<Floor>& f) {
  f("col", &Floor::col);
  f("mf", &Floor::mf);
  f("mr", &Floor::mr);
  f("mat", &Floor::mat);
}
