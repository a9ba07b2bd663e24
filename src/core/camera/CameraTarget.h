#pragma once
// Follows the hero's camera point, so the camera rig can follow this object whether or not the hero has
// been placed yet (in the level scene it is switched off while the floor is made).
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class CameraTarget : public Component {
 public:
  Ref<Transform> cameraTarget;

  void Awake() override { myTransform = &transform(); }
  void Start() override { UpdateCameraTarget(); }
  void Update() override;

  /// The hero's camera point, found in the scene (switched-off heroes included) when not known yet.
  Transform* UpdateCameraTarget();

  static void Describe(Fields<CameraTarget>&) {}

 private:
  Ref<Transform> myTransform;
};
