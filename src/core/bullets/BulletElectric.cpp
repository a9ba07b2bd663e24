/*
 * Adds one electric effect to a hit, tried from the strongest rank down. At rank 2 the second
 * ability rolls first, at ranks 1 and 2 the first ability rolls next, and each success ends the
 * hit there. Otherwise the chain may roll, whatever the rank, and damages the enemies near the one
 * hit.
 */
#include "core/bullets/BulletElectric.h"

#include "core/bullets/BulletElectricLightningFromTheSky.h"
#include "core/bullets/BulletElectricLightnings.h"
#include "enemies/Enemy.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace Brimvault {

void BulletElectric::Properties::Describe(Fields<Properties>& f) {
  f("lightningsPref", &Properties::lightningsPref);
  f("chanceToLightningChain", &Properties::chanceToLightningChain);
  f("chanceToLightningFromTheSky", &Properties::chanceToLightningFromTheSky);
  f("chanceToElectrochokLarge", &Properties::chanceToElectrochokLarge);
  f("maxElectricRadius", &Properties::maxElectricRadius);
}

void BulletElectric::Initialize() {
  Bullet::Initialize();
  chanceToChain.emplace(electricProperties.chanceToLightningChain);
  chanceForLightningFromTheSky.emplace(electricProperties.chanceToLightningFromTheSky);
  chanceToElectrochokLarge.emplace(electricProperties.chanceToElectrochokLarge);
  myTransform = &transform();
  // A repeated Initialize rolls with fresh chances but keeps the bolt object it already made.
  if (!lightnings_ && electricProperties.lightningsPref) {
    lightnings_ = Instantiate(*electricProperties.lightningsPref);
    lightningsFromTheSky_ = lightnings_->GetComponent<BulletElectricLightningFromTheSky>();
  }
}

void BulletElectric::OnDestroy() {
  Bullet::OnDestroy();
  // The bolt object was made without a parent, so it would outlive the bullet if it were not
  // destroyed here.
  if (lightnings_) Destroy(&lightnings_->gameObject());
}

void BulletElectric::EnemyHitted(Enemy& enemy) {
  Bullet::EnemyHitted(enemy);
  const int rank = GetRank();
  if (rank == 2 && ability2 && chanceToElectrochokLarge && chanceToElectrochokLarge->IsEventTriggered()) {
    ability2->Play(&enemy);
    return;
  }
  if ((rank == 1 || rank == 2) && ability1 && chanceForLightningFromTheSky &&
      chanceForLightningFromTheSky->IsEventTriggered()) {
    ability1->Play(&enemy);
    return;
  }
  ChainLightningTwoNearestEnemies(enemy);
}

void BulletElectric::ChainLightningTwoNearestEnemies(Enemy& enemy) {
  if (!chanceToChain || !chanceToChain->IsEventTriggered()) return;
  std::vector<Enemy*> targets;
  for (const EnemyInfo& info : Enemy::GetTwoNearestEnemies(enemy, electricProperties.maxElectricRadius)) {
    // Never the enemy hit itself, nor a collider with no enemy.
    Enemy* e = info.GetEnemy();
    if (e && e != &enemy) targets.push_back(e);
  }
  if (targets.empty()) return;
  // The bolts are tied to the targets before the damage, while the targets still exist.
  if (lightnings_) lightnings_->Play(enemy.transform(), targets);
  // Indexed by place in the filtered list, which must hold no more than two: if the nearest was
  // dropped, the next one takes the half damage.
  const int damages[] = {GetDamageForFirstNearEnemy(), GetDamageForSecontNearEnemy()};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    Ref<Enemy> target = targets[i];
    target->HitPlain(damages[i]);
    // The hit may have destroyed the target, so the reference is tested again before its position
    // is read.
    if (target) fxHit.Play(target->transform().position());
  }
}

int BulletElectric::GetDamageForFirstNearEnemy() const {
  // Damage 7 gives 3.5 and so 4, while damage 5 gives 2.5 and so 2.
  return Mathf::RoundToInt(static_cast<float>(GetDamage()) * 0.5f);
}

int BulletElectric::GetDamageForSecontNearEnemy() const {
  return Mathf::RoundToInt(static_cast<float>(GetDamage()) * 0.3f);
}

}  // namespace Brimvault

REGISTER_COMPONENT(Brimvault::BulletElectric, "BulletElectric");
