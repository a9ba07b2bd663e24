#pragma once
// The carbon bullet: at rank 2 a crit chance decides between its second ability and its first.
#include <optional>

#include "core/bullets/Bullet.h"
#include "core/bullets/Chance.h"

namespace Brimvault {

class BulletCarbon : public Bullet {
 public:
  struct Properties {
    float chanceToCrit = 25;
    static void Describe(Fields<Properties>& f) { f("chanceToCrit", &Properties::chanceToCrit); }
  };

  Properties carbonProperties;
  std::optional<TarrowickGD::Chance> chanceToCrit;

  void Initialize() override;
  using Bullet::EnemyHitted;
  void EnemyHitted(Enemy& enemy) override;

  static void Describe(Fields<BulletCarbon>& f) {
    f.Inherit<Bullet>();
    f("carbonProperties", &BulletCarbon::carbonProperties);
  }
};

}  // namespace Brimvault
