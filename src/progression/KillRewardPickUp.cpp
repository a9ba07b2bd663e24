/*
 * Carries a dropped reward from its creation to its payment. Awake picks the kind and shows its
 * model, or removes a skin reward that has nothing to offer. Setup stores a target, FixedUpdate
 * moves the body towards it, and OnTriggerStay pays when something tagged "Player" touches the
 * reward, then ends it through Collect. Payment does not depend on the target, so walking into a
 * reward that lies still also collects it.
 */
#include "progression/KillRewardPickUp.h"

#include "core/hero/Control.h"
#include "dungeon/Room.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/services/Random.h"
#include "progression/Bank.h"
#include "progression/LegacyShopBase.h"
#include "progression/LevelConfigMan.h"
#include "progression/SkinRentManager.h"
#include "services/SFXManager.h"

REGISTER_COMPONENT(RewardBullet, "RewardBullet");
REGISTER_COMPONENT(RewardClothes, "RewardClothes");
REGISTER_COMPONENT(RewardWeapon, "RewardWeapon");
REGISTER_COMPONENT(KillRewardPickUp, "KillRewardPickUp");

// The key "rewardType" fills the field `type`. The target and the three chosen kinds are not
// listed, since they are set while the game runs.
void KillRewardPickUp::Describe(Fields<KillRewardPickUp>& f) {
  f("rewardType", &KillRewardPickUp::type);
  f("speed", &KillRewardPickUp::speed);
  f("isTutorial", &KillRewardPickUp::isTutorial);
  f("minKMF", &KillRewardPickUp::minKMF);
  f("maxKMF", &KillRewardPickUp::maxKMF);
  f("NK", &KillRewardPickUp::NK);
  f("armorCount", &KillRewardPickUp::armorCount);
  f("fromBoss", &KillRewardPickUp::fromBoss);
  f("lifeCount", &KillRewardPickUp::lifeCount);
  f("rewardBulletPrefs", &KillRewardPickUp::rewardBulletPrefs);
  f("rewardClothesPrefs", &KillRewardPickUp::rewardClothesPrefs);
  f("rewardWeaponsPrefs", &KillRewardPickUp::rewardWeaponsPrefs);
  f("pickUpSFX", &KillRewardPickUp::pickUpSFX);
}

// `field` is a pointer to the member that holds a model's kind, which lets one search serve all
// three lists. Empty entries are skipped, and the first match is created under this object.
template <class Model, class Kind>
bool KillRewardPickUp::ShowModel(const std::vector<Ref<Model>>& models, Kind Model::*field, Kind kind) {
  for (const Ref<Model>& model : models) {
    if (model && (*model).*field == kind) {
      Instantiate(model->gameObject(), &transform());
      return true;
    }
  }
  return false;
}

void KillRewardPickUp::Awake() {
  rb = GetComponent<Rigidbody>();
  switch (type) {
    case KillRewardType::Bullet:
      bulletType = isTutorial ? BulletType::Grenade : BulletType::Base;
      // A missing bullet model is only logged and the reward stays, unlike the skin kinds below,
      // which remove the reward.
      if (!ShowModel(rewardBulletPrefs, &RewardBullet::type, bulletType)) {
        Log::Error("Can not fine bullet reward with type: {}", EnumToString(bulletType));
      }
      break;
    case KillRewardType::WeaponSkin:
      weaponType = ShopBase::GetRandomWeapon_NotBought();
      // The default kind means there is nothing to give, so it is tested before ShowModel can
      // create a model. The return also skips the parenting at the end, as the object is going
      // away.
      if (weaponType == WeaponSkinType::DefaultDoubleBarrel || !ShowModel(rewardWeaponsPrefs, &RewardWeapon::weaponType, weaponType)) {
        Destroy(&gameObject());
        return;
      }
      break;
    case KillRewardType::ClothesSkin:
      clothesType = ShopBase::GetRandomClothes_NotBought();
      if (clothesType == CharacterSkinType::Default || !ShowModel(rewardClothesPrefs, &RewardClothes::clothesType, clothesType)) {
        Destroy(&gameObject());
        return;
      }
      break;
    default: break;
  }
  // Only under a room that still exists: the tutorial has a level manager but no floor of rooms.
  if (LevelConfigMan::isInitialized() && Room::currentRoom) transform().SetParent(&Room::currentRoom->transform());
}

void KillRewardPickUp::Setup(Transform* newTarget) {
  // The first target wins and later calls change nothing. A life reward turned away below keeps
  // its target empty, so a later call can still send it flying.
  if (target || !newTarget) return;
  if (type == KillRewardType::Life && Control::instance && Control::instance->MaximumLifes()) {
    TellLivesFull();
    return;
  }
  target = newTarget;
}

void KillRewardPickUp::FixedUpdate() {
  if (!target || !rb) return;
  const Vector3 at = rb->position();
  // Normalising keeps the speed constant at any distance: speed 10 with a step of 0.02 s moves the
  // body 0.2 units.
  rb->MovePosition(at + (target->position() - at).normalized() * speed * Time::fixedDeltaTime());
}

void KillRewardPickUp::OnTriggerStay(Collider& other) {
  // One payment, however many of the hero's colliders touch the reward in one step.
  if (collected_ || !other.CompareTag("Player")) return;
  switch (type) {
    case KillRewardType::ClothesSkin:
      if (SkinRentManager::instance) SkinRentManager::instance->Rent(clothesType, TimePeriodTime::_12Hours);
      break;
    case KillRewardType::Life:
      if (!Control::instance || Control::instance->MaximumLifes()) {
        TellLivesFull();
        // Returns instead of breaking, so Collect is not reached and a later touch can still pay
        // once a life is missing.
        return;
      }
      Control::instance->RepairLife(lifeCount);
      Log::Info("Reward: lives +{}", lifeCount);
      break;
    case KillRewardType::KMF: {
      // The upper bound of the integer range is excluded, hence the + 1: 3 and 5 become Range(3,
      // 6), which gives 3, 4 or 5.
      const int coins = Random::Range(minKMF, maxKMF + 1);
      TarrowickGD::Bank::AddMainCurrencySession(coins);
      Log::Info("Reward: run money +{}", coins);
      break;
    }
    default: break;
  }
  Collect();
}

void KillRewardPickUp::TellLivesFull() {
  // OnTriggerStay repeats for as long as the touch lasts, so without the flag this line would be
  // logged again each time.
  if (!toldLivesFull_) Log::Info("Life reward stays: the hero's lives are full");
  toldLivesFull_ = true;
}

void KillRewardPickUp::Collect() {
  collected_ = true;
  Destroy(&gameObject());
  if (pickUpSFX) SFXManager::PlaySFX(pickUpSFX);
}
