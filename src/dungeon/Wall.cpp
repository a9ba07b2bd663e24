/*
 * Tests for walls by raycast, and gives a wall piece its look in two steps. Awake picks one block
 * and hides the others; init then puts a material of the setting on that block, so it relies on
 * Awake having drawn blockChosen first.
 */
#include "dungeon/Wall.h"

#include "dungeon/VisualSetting.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/services/Random.h"

REGISTER_COMPONENT(Wall, "Wall");

// Normalising keeps maxDistance in world units whatever the length of the direction.
bool Wall::IsThereWall(const Vector3& origin, const Vector3& direction, float maxDistance) {
  return Physics::Raycast(origin, direction.normalized(), maxDistance, maskValue());
}

void Wall::Awake() {
  RoomObj::Awake();
  if (possibleBlocks.empty()) {
    Log::Error("Wall ({}) has no blocks to show", gameObject().name);
    return;
  }
  // The upper bound is excluded, so three blocks give 0, 1 or 2.
  blockChosen = Random::Range(0, static_cast<int>(possibleBlocks.size()));
  for (std::size_t i = 0; i < possibleBlocks.size(); ++i) {
    if (possibleBlocks[i]) possibleBlocks[i]->SetActive(static_cast<int>(i) == blockChosen);
  }
}

void Wall::init(Room* owner, LevelSetting setting) {
  RoomObj::init(owner, setting);
  VisualSetting* visuals = VisualSetting::instance.Get();
  // Without a VisualSetting or blocks the wall keeps its own material; Awake has already logged
  // the missing blocks.
  if (!visuals || possibleBlocks.empty()) return;
  const auto& materials =
      innerWall ? visuals->getInnerWallMaterialsForSetting(setting) : visuals->getWallMaterialsForSetting(setting);
  if (materials.empty()) {
    Log::Error("No {}wall materials for the setting {}", innerWall ? "inner " : "", EnumToString(setting));
    return;
  }
  const int index = forceFirstMaterial ? 0 : Random::Range(0, static_cast<int>(materials.size()));
  GameObject* block = possibleBlocks[static_cast<std::size_t>(blockChosen)].Get();
  // An unset block or one without a renderer is skipped. Passing true includes inactive children
  // in the search.
  if (auto* renderer = block ? block->GetComponentInChildren<MeshRenderer>(true) : nullptr) {
    renderer->SetSharedMaterial(materials[static_cast<std::size_t>(index)]);
  }
}

void Wall::Describe(Fields<Wall>& f) {
  f.Inherit<RoomObj>();
  f("possibleBlocks", &Wall::possibleBlocks);
  f("forceFirstMaterial", &Wall::forceFirstMaterial);
  f("innerWall", &Wall::innerWall);
  f("faceDir", &Wall::faceDir);
}
