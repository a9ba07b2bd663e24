#pragma once
// The slug attacks nothing: it crawls left and right, backs away from the hero when it comes near, and
// revives its fallen fellows. When a corpse lies within its sense sphere it crawls to it, stands beside it
// and casts; the cast's event brings back every corpse within `rebirthRadius`, and the next cast waits for
// `rebirtCooldown` seconds of standing beside a corpse. It hurts the hero only by touch.
#include <memory>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/PlayerRadar.h"
#include "platform/physics/Rigidbody.h"

class SadSlugAnimControl;

class SadSlug : public Enemy {
 public:
  /// Nearer than this the slug backs away from the hero.
  float minPlayerDistance = 3;
  /// Corpses within this distance of the slug are revived by a cast.
  float rebirthRadius = 3;
  /// Seconds of standing beside a corpse between two casts.
  float rebirtCooldown = 3;
  /// Length of a back-off walk in seconds.
  float rWalkTimer = 2;
  float minWalkDistance = 5;
  float maxWalkDistance = 10;
  /// The slug stops this close to a corpse.
  float stopCorpDistance = 1;
  Ref<PlayerRadar> playerRadar;
  Ref<SadSlugAnimControl> anim;
  std::shared_ptr<const AudioClip> rebirthSFX;
  std::shared_ptr<const AudioClip> deathSFX;
  std::shared_ptr<const AudioClip> hitSFX;

  // Run-time state.
  float timer = 0;  // time spent backing off
  float distance = 0;
  float walkDistance = 0;
  float curWalkDistance = 0;
  float deltaTime = 0;
  /// Cooldown left; 0 at first, so the first cast comes as soon as the slug stands beside a corpse.
  float rebirthTimer = 0;
  bool isWalkingFromPlayer = false;
  bool isWalkingRandom = false;
  bool isCasting = false;
  Ref<Rigidbody> rb;
  /// The enemies inside the sense sphere, dead or alive.
  std::vector<Ref<Enemy>> enemies;
  Vector3 direction;
  Ref<Transform> corpsTarget;

  void Awake() override;
  void Update() override;

  /// The sense sphere met an enemy; one listed already is not listed twice.
  void AddEnemy(Enemy* enemy);
  /// Takes out the first entry of that enemy.
  void RemoveEnemy(Enemy* enemy);
  /// The cast's event: revives the corpses within reach.
  void RebirthSkill();
  void CastIsOver() { isCasting = false; }

  void Hit(int damage, BulletType type) override;
  void Death() override;
  void Rebirth() override;

  /// Whether the enemy lies dead and may be revived. A chest counts as dead from the start, yet it is no
  /// corpse: revived, it would turn into an enemy that never dies and keep its room from clearing.
  static bool IsCorpse(const Enemy& enemy);

  static void Describe(Fields<SadSlug>& f);

 private:
  void Init();
  Vector3 BodyPosition() const;
  /// The first corpse in the list, replaced by a later one that is as near or nearer and in clear sight.
  void ChooseCorpse();
  void WalkToCorpse();
  void StartRandomWalk();
  void RandomWalkStep();
  void StartWalkFromPlayer();
  void WalkFromPlayerStep();
  void Walk();
};
