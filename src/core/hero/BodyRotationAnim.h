#pragma once
// The hero's upper body: scrubs its rotation animation by the aim angle (0 aiming down the screen, 1 up),
// faces left or right by the aim and the legs' facing, and plays the shot and hit reactions.
#include <string>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

class Animator;

class BodyRotationAnim : public Component {
 public:
  Ref<Animator> animator;
  /// The legs, whose facing decides which way the body faces.
  Ref<Transform> pelvis;
  std::string stateName = "Rotate";
  /// The last normalised time of the scrubbed state.
  float value = 0;
  /// The two local facings, as Euler angles.
  Vector3 left{0, 0, 0};
  Vector3 right{0, 180, 0};

  void Awake() override { body = &transform(); }

  void SetRotation(const Vector3& localDir, const Vector3& verticalDown);
  void Shot();
  void Hit();

  static void Describe(Fields<BodyRotationAnim>& f);

 private:
  void Face(const Vector3& facing);
  bool Reacting() const;
  Ref<Transform> body;
};
