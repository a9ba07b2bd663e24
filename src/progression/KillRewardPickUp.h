#pragma once
// A dropped reward: it lies where it landed until the hero's magnet sphere hands it a target, then flies
// there and applies itself when the hero's body touches it (coins to the run money, a life, a skin rent).
// A life reward waits while the hero's lives are full. Skin rewards remove themselves at once in this
// game, because the older catalogue answers the default skin to every "not bought yet" question.
#include <memory>
#include <vector>

#include "core/bullets/BulletType.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/EnumNames.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "progression/SkinTypes.h"

enum class KillRewardType { None = 0, KMF = 1, NK = 2, Life = 3, Bullet = 4, WeaponSkin = 5, ClothesSkin = 6 };
ENUM_NAMES(KillRewardType, {KillRewardType::None, "None"}, {KillRewardType::KMF, "KMF"}, {KillRewardType::NK, "NK"},
           {KillRewardType::Life, "Life"}, {KillRewardType::Bullet, "Bullet"},
           {KillRewardType::WeaponSkin, "WeaponSkin"}, {KillRewardType::ClothesSkin, "ClothesSkin"});

/// The model of a bullet reward, found by its kind.
class RewardBullet : public Component {
 public:
  BulletType type = BulletType::Base;
  static void Describe(Fields<RewardBullet>& f) { f("bulletType", &RewardBullet::type); }
};

/// The model of a character-skin reward.
class RewardClothes : public Component {
 public:
  CharacterSkinType clothesType = CharacterSkinType::Default;
  static void Describe(Fields<RewardClothes>& f) { f("clothesType", &RewardClothes::clothesType); }
};

/// The model of a weapon-skin reward.
class RewardWeapon : public Component {
 public:
  WeaponSkinType weaponType = WeaponSkinType::DefaultDoubleBarrel;
  static void Describe(Fields<RewardWeapon>& f) { f("weaponType", &RewardWeapon::weaponType); }
};

class KillRewardPickUp : public Component {
 public:
  KillRewardType type = KillRewardType::None;
  /// Homing speed, units per second.
  float speed = 10;
  /// Shows the tutorial's bullet model.
  bool isTutorial = false;
  int minKMF = 0, maxKMF = 0;  // both ends included
  int NK = 0, armorCount = 0;
  bool fromBoss = false;
  int lifeCount = 1;
  std::vector<Ref<RewardBullet>> rewardBulletPrefs;
  std::vector<Ref<RewardClothes>> rewardClothesPrefs;
  std::vector<Ref<RewardWeapon>> rewardWeaponsPrefs;
  std::shared_ptr<const AudioClip> pickUpSFX;

  Ref<Transform> target;
  BulletType bulletType = BulletType::Base;
  CharacterSkinType clothesType = CharacterSkinType::Default;
  WeaponSkinType weaponType = WeaponSkinType::DefaultDoubleBarrel;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerStay(Collider& other) override;

  /// The magnet found this reward: home on `newTarget` from now on (a life reward only while lives are short).
  void Setup(Transform* newTarget);
  bool isCollected() const { return collected_; }

  static void Describe(Fields<KillRewardPickUp>& f);

 private:
  void ShowBulletModel();
  /// Shows the model of `kind` from `models`; false when none matches.
  template <class Model, class Kind> bool ShowModel(const std::vector<Ref<Model>>& models, Kind Model::*field, Kind kind);
  void Collect();
  /// Logged once per reward.
  void TellLivesFull();

  Ref<Rigidbody> rb;
  bool collected_ = false;
  bool toldLivesFull_ = false;
};
