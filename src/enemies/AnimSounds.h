#pragma once
// Sound relays that an enemy's clip events call on its animator's object: footsteps, and a clip's own
// sounds by index. Both play through the enemy's sound source.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class Enemy;

class MoveSFX : public Component {
 public:
  std::shared_ptr<const AudioClip> moveSFX, moveSFX2;
  Ref<Enemy> baseEnemy;

  void Step();
  void Step2();

  static void Describe(Fields<MoveSFX>& f);
};

class AnimSFX : public Component {
 public:
  std::vector<std::shared_ptr<const AudioClip>> sounds;
  Ref<Enemy> baseEnemy;

  /// An index outside `sounds` logs "Index out of range!" and plays nothing.
  void PlaySFX(int index);

  static void Describe(Fields<AnimSFX>& f);
};
