#pragma once
// The player's reusable bullet. The bullet manager keeps two of the selected kind; a shot activates one at
// the muzzle, it flies each physics step (see BulletBehavior), hurts every enemy it passes, stops when its
// range is spent and lies until the hero walks over it.
//
// Templates are called without being instantiated (rank, damage, stock, texts), so nothing here may assume
// that Initialize has run.
#include <memory>
#include <string>

#include "core/bullets/Ammo.h"
#include "core/bullets/BulletAbility.h"
#include "core/bullets/BulletType.h"
#include "core/effects/FX.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Image.h"

class Collider;
class Rigidbody;
class Enemy;
class Door;
class BulletSkinRotator;

namespace Brimvault {
namespace Enemies {
class EnemyNew;
}

class Damage;
class BulletAnimator;
class BulletBehavior;

class Bullet : public Component {
 public:
  struct BulletProperties {
    /// Units per second in flight.
    float speed = 1;
    /// Range in units.
    float distanceMax = 0;
    int defaultDamage = 1;
    std::shared_ptr<const Image> icon;
    std::string titleCode;
    std::string descCode;

    static void Describe(Fields<BulletProperties>& f) {
      f("speed", &BulletProperties::speed);
      f("distanceMax", &BulletProperties::distanceMax);
      f("defaultDamage", &BulletProperties::defaultDamage);
      f("icon", &BulletProperties::icon);
      f("titleCode", &BulletProperties::titleCode);
      f("descCode", &BulletProperties::descCode);
    }
  };

  Bullet();
  ~Bullet() override;

  /// The bullet created last.
  static inline Ref<Bullet> currentSetup;
  static constexpr int BASE_DAMAGE = 100;
  static constexpr float STOP_FORCE_POWER = 0.1f;

  BulletType type = BulletType::Base;
  BulletProperties properties;
  FX fxRicochet, fxHit, fxShot;
  AmmoProperties ammoProperties;
  BulletAbilityType abilityFirst = BulletAbilityType::None;
  BulletAbilityType abilitySecond = BulletAbilityType::None;
  /// In flight.
  bool isShooting = false;
  /// Rigid-body constraints in flight (vertical position and rotations frozen) and while lying (rotations).
  int flyRigidbodyConstraints = 116;
  int fallRigidbodyConstraints = 112;

  // Made by Initialize.
  std::unique_ptr<BulletBehavior> behavior;
  Ref<BulletAnimator> animator;
  std::unique_ptr<Ammo> ammo;
  std::unique_ptr<Damage> damage;
  std::unique_ptr<BulletAbility> ability1, ability2;

  Event<> OnBulletStopped;
  static inline Event<Bullet*, Enemy*> OnEnemyHitted;
  static inline Event<Bullet*, Enemies::EnemyNew*> OnEnemyHittedNew;

  // Lifecycle.
  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual void Initialize();
  /// Flies along the direction from where the bullet is now.
  virtual void Shot(Vector3 direction);
  virtual void EnemyHitted(Enemy& enemy);
  virtual void EnemyHitted(Enemies::EnemyNew& enemy);
  virtual void NotifyAboutHittedEnemy(Enemy& enemy);
  virtual void NotifyAboutHittedEnemy(Enemies::EnemyNew& enemy);
  /// The rank of this kind's stored stock; -1 when not owned.
  virtual int GetRank();

  /// Ends the flight: the bullet drops, slides and lies, and the magnet may pull it.
  void Stop();
  /// Hides the bullet: it is available to the gun again.
  void Deactivate();
  void Activate();
  bool isActive() const;

  int GetDamage() const;
  int GetSecondaryDamage() const;
  /// Adds to the stored stock of this kind; nothing for 0 or less.
  void AddAmmo(int count) const;
  /// The stored stock, freshly loaded.
  std::unique_ptr<Ammo> GetAmmo() const;
  bool IsPurchased() { return GetRank() >= 0; }
  std::string GetTitle() const;
  std::shared_ptr<const Image> GetIcon() const { return properties.icon; }
  /// Rank 0 or less: the bullet's own text; ranks 1 and 2: the text of that rank's ability.
  std::string GetDescription(int rank);
  static Color transparentIconColor() { return Color(1, 1, 1, 0.25f); }

  BulletSkinRotator* GetSkinRotator() const;
  Rigidbody* GetRigidbody() const;
  /// The layers "MainWall" and "RicochetElement".
  static int GetWallMask();

  static void Describe(Fields<Bullet>& f);

 private:
  void OnTunnelEnter(Door* door);
  void ReallyLose();
};

}  // namespace Brimvault
