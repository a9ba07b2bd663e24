#pragma once
// The hero's upper-body pose: scrubs the rotation animation by the aim angle; plays the shot and hit
// reactions. The least the gun needs of it.
#include <string>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class Animator;

class BodyRotationAnim : public Component {
 public:
  Ref<Animator> animator;
  std::string stateName = "Rotate";
  /// The last normalised time of the scrubbed state.
  float value = 0;

  void SetRotation(const Vector3& localDir, const Vector3& verticalDown);
  void Shot();
  void Hit();

  static void Describe(Fields<BodyRotationAnim>& f);
};
