#pragma once
// The boss life bar: hidden until a boss binds it, then it shows the boss's icon and share of lives and
// follows its hits until the boss dies or is switched off.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace Brimvault::Enemies {
class Boss;
class EnemyNew;
}  // namespace Brimvault::Enemies

namespace Brimvault::UI {

class BossLifesPanel : public Component {
 public:
  static inline SingleInstance<BossLifesPanel, InstancePolicy::NewestWins> instance;

  Ref<Slider> bossLifesBar;
  Ref<UiImage> imgIcon;
  Ref<Enemies::Boss> boss;

  void Awake() override;
  void Activate(Enemies::Boss* shown);
  void Deactivate();

  static void Describe(Fields<BossLifesPanel>& f) {
    f("bossLifesBar", &BossLifesPanel::bossLifesBar);
    f("imgIcon", &BossLifesPanel::imgIcon);
  }

 private:
  void UpdateValue();
  void OnBossHitted(Enemies::EnemyNew* hit, int damage);
  void OnBossDead(Enemies::EnemyNew* dead);
};

}  // namespace Brimvault::UI
