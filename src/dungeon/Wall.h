#pragma once
// A wall piece of a room. It shows one of its looks and dresses it in a material of the run's setting.
// Its statics are the wall test shared by the gun, the enemies and the rewards.
#include <vector>

#include "dungeon/RoomObj.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

class Wall : public RoomObj {
 public:
  /// Alternative looks; one is shown.
  std::vector<Ref<GameObject>> possibleBlocks;
  bool forceFirstMaterial = false;
  /// Takes the inner-wall materials.
  bool innerWall = false;
  WallFace faceDir = WallFace::none;
  int blockChosen = 0;

  WallFace FaceDir() const { return faceDir; }

  /// The layers "MainWall" and "RicochetElement".
  static LayerMask mask() { return LayerMask(LayerMask::GetMask("MainWall", "RicochetElement")); }
  static int maskValue() { return mask().value; }
  /// Whether a ray from the origin along the direction meets a wall within maxDistance.
  static bool IsThereWall(const Vector3& origin, const Vector3& direction, float maxDistance);

  void Awake() override;
  void init(Room* owner, LevelSetting setting) override;
  void initWall(WallFace face) { faceDir = face; }

  static void Describe(Fields<Wall>& f);
};
