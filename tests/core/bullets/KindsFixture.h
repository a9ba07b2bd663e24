#pragma once
// The shipped bullet kinds, fragments and bolt pools on a headless level with physics: live bullets are
// made from the shipped templates with a chosen invested stock, and test enemies stand where asked.
#include <optional>
#include <string>

#include "core/bullets/BulletAbility.h"
#include "core/gun/GunFixture.h"
#include "enemies/TestEnemy.h"
#include "platform/content/ContentLoader.h"
#include "platform/services/Prefs.h"

/// Counts its plays and answers as told.
class SpyAbility : public Brimvault::BulletAbility {
 public:
  SpyAbility(Brimvault::Bullet& b, bool result) : BulletAbility(b), result(result) {}
  bool Play(Enemy*) override {
    ++plays;
    return result;
  }
  bool result;
  int plays = 0;
};

class KindsTest : public GunTest {
 protected:
  KindsTest() {
    content.emplace(BRIMVAULT_CONTENT_DIR);
    content->Install(*runtime);
  }

  /// A live bullet of the shipped template ("bullet-electric") with `invested` items in its stock.
  template <class T = Brimvault::Bullet>
  T* LiveBullet(const std::string& name, int invested, const Vector3& at = {0, 0.5f, 0}) {
    auto* proto = content->Template(name)->GetComponent<Brimvault::Bullet>();
    const std::string key = proto->GetAmmo()->GetPrefKey();
    Prefs::SetInt(key, invested);
    Prefs::SetInt(key + "_USED", invested);
    auto* b = dynamic_cast<T*>(Instantiate(*proto, at, Quaternion::identity()));
    b->transform().SetForward(Vector3::right());
    return b;
  }

  /// A test enemy with one trigger collider on "Enemy" (and a body, so it can be pushed).
  TestEnemy* Dummy(const Vector3& at, int lifes = 1000) {
    GameObject* go = GameObject::Create("Dummy");
    go->SetActive(false);  // wakes with the lives set below
    go->tag = "Enemy";
    go->layer = LayerMask::NameToLayer("Enemy");
    go->transform().SetPosition(at);
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.6f, 1.6f, 0.6f});
    auto* e = go->AddComponent<TestEnemy>();
    e->lifes = lifes;
    go->SetActive(true);
    return e;
  }
  static int Lost(const Enemy& e) { return e.lifes - e.curLifes; }

  std::optional<ContentLoader> content;
};
