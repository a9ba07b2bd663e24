#pragma once
// A boss: a life counter with an icon that binds the boss life panel to itself while it is enabled.
// The bosses' own fights come with their classes.
#include <memory>

#include "enemies/EnemyNew.h"
#include "platform/content/Fields.h"
#include "platform/render/Image.h"

namespace Brimvault::Enemies {

class Boss : public EnemyNew {
 public:
  std::shared_ptr<const Image> spriteIcon;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(Fields<Boss>& f) {
    f.Inherit<EnemyNew>();
    f("spriteIcon", &Boss::spriteIcon);
  }
};

}  // namespace Brimvault::Enemies
