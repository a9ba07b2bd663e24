#pragma once
// The persistent owner of the player's bullets: one template per kind, the two live bullets of the
// selected kind (made anew after every scene load and every change of kind), the stored selection, and
// the ammunition picked up during the run, kept apart from the stored stock until the run is saved.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/bullets/Bullet.h"
#include "core/bullets/BulletType.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"

class Door;
class Scene;

namespace Brimvault {

class BulletManager : public Component {
 public:
  /// The run ammunition of one kind.
  class AmmoInfoSession {
   public:
    explicit AmmoInfoSession(BulletType type) : bulletType(type) {}
    BulletType bulletType;
    int count = 0;
    void Add(int ammoCount);
    /// Never below 0.
    void Substract(int ammoCount);
    void Reset() { count = 0; }
  };

  static constexpr const char* PREF_KEY_BULLET_TYPE = "BULLET_TYPE";
  static inline SingleInstance<BulletManager, InstancePolicy::KeepFirst> instance;
  using BulletChanged = Event<BulletType>;
  static inline BulletChanged OnBulletChanged;

  /// One template per kind; the first match wins.
  std::vector<Ref<Bullet>> bulletPrefs;
  std::shared_ptr<const AudioClip> sfxBulletChose;
  BulletType currentBulletType = BulletType::Base;

  void OnEnable() override;
  void Start() override { SetUp(); }
  void OnDisable() override;
  void OnDestroy() override;

  // ---- live bullets ----
  /// The first live bullet that is hidden, or none.
  Bullet* GetAvailable() const;
  int GetAvailableCount() const;
  void DeactivateBullets();
  /// Switches the live bullets to an owned kind; false (and nothing changed) for a kind not owned.
  bool UpdateBulletsToNew(BulletType newBulletType, bool withSFX);
  /// With `secretly` only the stored selection changes.
  void UpdateBulletsToNew(BulletType newBulletType, bool secretly, bool withSFX);
  /// Throws "Can not find bullet in bullet manager: <type>" when there is no template of the kind.
  Bullet* FindBulletOfType(BulletType type) const;
  /// Falls back to the base template (with an error logged) when there is none of the kind.
  Bullet* GetBulletPrefByType(BulletType type) const;
  bool CanCreateNewBullets(BulletType type) const;
  int GetBulletDamage(BulletType type) const { return GetBulletPrefByType(type)->GetDamage(); }
  int GetBulletSecondaryDamage(BulletType type) const { return GetBulletPrefByType(type)->GetSecondaryDamage(); }
  const std::array<Ref<Bullet>, 2>& currentBullets() const { return currentBullets_; }

  // ---- stored stock ----
  void AddAmmo(BulletType type, int count) const;
  /// Some kind has free (not invested) items.
  bool AnyAmmoAvailable() const;

  // ---- run ammunition ----
  void AddAmmoSession(BulletType type, int count, bool testMode);
  bool CanAddAmmo(BulletType type, bool testMode) const;
  void SubstructAmmoSession(BulletType type, int count);
  int GetAmmoSessionCount(BulletType type) const;
  /// Moves all run ammunition into the stored stock.
  void SaveSession();

  static void Describe(Fields<BulletManager>& f);

 private:
  void SetUp();
  void Load();
  void OnSceneLoaded(Scene& scene);
  void OnTunnelExit(Door* door);
  AmmoInfoSession* Entry(BulletType type);
  const AmmoInfoSession* Entry(BulletType type) const;

  std::array<Ref<Bullet>, 2> currentBullets_;
  std::vector<AmmoInfoSession> ammoInfoSession_;
  Ref<Transform> bulletParent_;
  bool isInitialized_ = false;
  bool listensToScenes_ = false;
};

}  // namespace Brimvault
