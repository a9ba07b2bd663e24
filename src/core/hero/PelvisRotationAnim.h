#pragma once
// The hero's legs: the walk animation, and which way they face (the body above turns with them).
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

class Animator;

class PelvisRotationAnim : public Component {
 public:
  Ref<Animator> anim;
  Ref<Transform> body;

  void Awake() override;

  void Walk();
  void Stop();
  void SetRotation(bool toLeft);

  static void Describe(Fields<PelvisRotationAnim>& f);

 private:
  Ref<Transform> pelvis;
  Vector3 left, right;
};
