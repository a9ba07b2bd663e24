#pragma once
// The gun that fires: puts the first hidden bullet at the muzzle and sends it off, unless a wall is right
// in front of the muzzle; both bullets out gives the dry-shot sound.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

class BodyRotationAnim;

class DoubleBarrel : public Component {
 public:
  static inline SingleInstance<DoubleBarrel, InstancePolicy::NewestWins> instance;
  static inline bool isInitialized = false;

  /// Where bullets leave: the muzzle the HandGun turns.
  Ref<Transform> muzzle;
  Ref<BodyRotationAnim> bodyAnim;
  /// No shot when a wall is this close in front of the muzzle.
  float minDistanceToWall = 1.3f;
  std::shared_ptr<const AudioClip> dryShotSFX;

  void Awake() override;
  void OnDestroy() override;

  /// The player's shot along the muzzle.
  void Shot();
  /// The last chance's shot along `direction`, silent when no bullet is free. True when a bullet left.
  bool Shot(const Vector3& direction);
  /// A wall within minDistanceToWall in front of the muzzle.
  bool CheckWall() const;

  static void Describe(Fields<DoubleBarrel>& f);

 private:
  bool HasMuzzle() const;
};
