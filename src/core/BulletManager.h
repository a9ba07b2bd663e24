#pragma once
// The persistent owner of the player's bullets. So far it keeps the ammunition collected during the run
// and moves it into the stock when the run is saved; the bullets themselves are still to come.
#include <vector>

#include "core/BulletType.h"
#include "platform/core/Component.h"

namespace Brimvault {

class BulletManager : public Component {
 public:
  class AmmoInfoSession {
   public:
    explicit AmmoInfoSession(BulletType type) : bulletType(type) {}
    BulletType bulletType;
    int count = 0;
    void Add(int ammoCount);
    void Substract(int ammoCount);
  };

  static inline Ref<BulletManager> instance;

  void Awake() override;

  void AddAmmoSession(BulletType type, int count, bool testMode);
  void SubstructAmmoSession(BulletType type, int count);
  int GetAmmoSessionCount(BulletType type) const;
  void SaveSession();

 private:
  AmmoInfoSession* Entry(BulletType type);
  std::vector<AmmoInfoSession> ammoInfoSession;
};

}  // namespace Brimvault
