#pragma once
// Base of every regular enemy of a room. It owns what all kinds share: lives and body damage, the hit
// box and the solid collider, the life bar, the poison status, the enemy's own sound source, the clamp
// that keeps it inside its room, the delayed reaction to the hero, the death sequence with its rewards,
// drop and kill count, and rebirth; and the nearest-enemy queries of the electric bullet.
//
// A kind copies `lifes` into `curLifes` when it is created (in its Awake), not the base: until then the
// enemy counts as dead, which is what keeps an inert chest "dead" from the start.
#include <memory>
#include <vector>

#include "core/bullets/BulletType.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsTypes.h"

class Collider;
class Control;
class EnemySFX;
class MobLifeBar;
class PoisonController;
class Rigidbody;
class Room;

class Enemy;

/// One collider found by a nearest-enemy query, with its distance from the enemy asked about.
struct EnemyInfo {
  RaycastHit hit;
  float distance = 0;
  /// The enemy among the parents of the hit collider, or nullptr.
  Enemy* GetEnemy() const;
};

class Enemy : public Component {
 public:
  /// What a delayed hit carries to its routine.
  struct HitDelayStruct {
    int damage = 0;
    float delay = 0;
    BulletType type = BulletType::Base;
  };
  using DeathHandler = Event<Enemy*>;

  /// Units per second; read by the kinds.
  float speed = 1;
  /// Full lives.
  int lifes = 2;
  /// What touching the hit box costs the hero.
  int bodyDamage = 1;
  /// The trigger that bullets and the hero touch, and the enemy's physical collider.
  Ref<Collider> hitBoxCollider;
  Ref<Collider> solidCollider;
  /// Made where the enemy is reborn (may be empty).
  Ref<GameObject> rebirthFX;
  Ref<MobLifeBar> lifeBar;
  Ref<PoisonController> poisonController;
  Ref<Transform> aimHighlighterPoint;

  /// What the enemy fights: the hero's transform once noticed, empty again after death.
  Ref<Transform> target;
  int curLifes = 0;
  /// The room recorded one second after enabling, and the clamp rectangle on the ground it gives.
  Ref<Room> curRoom;
  Vector3 bottomLeftBorder, topRightBorder;
  /// The body the room clamp moves; set one second after enabling when there is a room, so it doubles
  /// as "the clamp is on". Kinds keep their own body handles under their own names.
  Ref<Rigidbody> clampBody;
  /// The enemy's sound source, looked up among its children each time it is enabled.
  Ref<EnemySFX> sfx;
  /// Raised once per death, with the dying enemy.
  DeathHandler OnDeath;

  bool isDead() const { return curLifes <= 0; }
  bool isAlive() const { return curLifes > 0; }
  /// The mask of the layer "Enemy".
  static int mask();

  // ---- hooks (kinds that override one run the base first) ----
  /// Turns the enemy to face world forward, undoing the turn its spawner tile gave it.
  void Start() override;
  void OnEnable() override;
  /// Stops the targeting routines and cancels every delayed call, a pending room look-up included.
  void OnDisable() override;
  /// The room clamp.
  void LateUpdate() override;

  // ---- the kinds' operations ----
  /// A bullet of this kind hits the enemy. Nothing in the base; kinds check `isDead` first.
  virtual void Hit(int damage, BulletType type);
  /// The typed hit `delay` seconds from now, and poison for as long.
  virtual void HitDelay(int damage, float delay, BulletType type);
  /// Takes the target 0 to 0.8 s from now.
  virtual void SetTarget(Transform* newTarget);
  virtual void SetTargetImmediately(Transform* newTarget);
  virtual void StartWork() {}
  virtual void Attack() {}
  virtual void Move() {}
  /// The hit box touched a ricochet element.
  virtual void StartCollisionObstacles() {}
  /// The hit box touched the hero.
  virtual void HitPlayer(Control& hero);
  /// The death sequence; an override runs it first.
  virtual void Death();
  /// Full lives again; an override runs it first, then asks its radar for the hero.
  virtual void Rebirth();
  virtual Transform* GetHighlighterPoint() { return aimHighlighterPoint.Get(); }

  /// Lives lost without a bullet kind (the electric chain): a dead enemy loses nothing more, the last life
  /// lost runs the death, any other loss shows the bar. Its own name, so overriding the typed hit
  /// cannot hide it.
  void HitPlain(int damage);
  void ShowLifes();
  void Poison(float duration);
  /// A one-shot through the enemy's own source, when it has one.
  void PlaySFX(const std::shared_ptr<const AudioClip>& clip);
  void SetActiveColliders(bool state);
  int GetFullLifes() const { return lifes; }
  int GetCurrentLifes() const { return curLifes; }
  /// Destroys the enemy's whole object at the end of the frame.
  void DestroyEnemy();

  /// The enemy of every "Enemy"-layer collider within maxRadius of fromEnemy, once per collider, in cast
  /// order, with the first collider of fromEnemy itself left out. Entries can be null (a collider on the
  /// layer with no enemy above it) or fromEnemy again (a second collider of its own): callers skip both.
  static std::vector<Enemy*> GetNearestEnemies(Enemy& fromEnemy, float maxRadius);
  /// The nearest and the next nearest of the same colliders (none, one or two entries).
  static std::vector<EnemyInfo> GetTwoNearestEnemies(Enemy& fromEnemy, float maxRadius);

  static void Describe(Fields<Enemy>& f);

 protected:
  /// The look-up made each time the enemy is enabled: its sound source and its bar.
  void Initialize();
  /// One second after enabling: the room the hero is in and its clamp rectangle.
  void InitDelay();
  /// Takes the lives and runs the death when none are left; returns whether the enemy still lives. The
  /// callers check first that it is alive, and show the hit after a true.
  bool LoseLifes(int damage);
  /// A kind's typed hit up to its own show: nothing on a dead enemy, else the base's hit and the lives
  /// taken. True when the enemy still lives, so the kind plays its hit clip and sound and shows its bar.
  bool TakeHit(int damage, BulletType type);

 private:
  Routine HitDelayAsync(HitDelayStruct hit);
  Routine SetTargetDelay(Ref<Transform> newTarget);
  static std::vector<RaycastHit> GetHitsWithoutMainEnemy(Enemy& enemy, float maxRadius);
};
