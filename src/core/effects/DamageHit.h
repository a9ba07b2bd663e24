#pragma once
// Floating damage numbers. Each DamageHitAnim is one number on screen: it shows its text, plays "play"
// and hides itself after its time. DamageHit (and the older DamageHit_Pool) hand a new number to the
// first one not showing; Pool makes such sets from a template.
#include <string>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Animator;
class Text;

class DamageHitAnim : public Component {
 public:
  Ref<Text> value;
  float deactivateTime = 0.8f;
  Ref<Animator> animator;

  void OnDisable() override;
  void Play(const std::string& textValue);
  void Deactivate();

  static void Describe(Fields<DamageHitAnim>& f);
};

class DamageHit : public Component {
 public:
  static constexpr const char* kNoFreeNumber = "Не хватило свободных показателей урона.";

  std::vector<Ref<DamageHitAnim>> values;

  void Awake() override;
  /// Shows the damage in the first free number; with none free it logs and shows nothing.
  void Play(int damage);
  /// The first number not showing, or none.
  DamageHitAnim* GetAvailable() const;
  void DeactivateAll();

  static void Describe(Fields<DamageHit>& f) {
    f("values", &DamageHit::values);
    f.Bind("Play", &DamageHit::Play);
  }
};

class DamageHit_Pool : public Component {
 public:
  float deactivateTime = 0;
  std::vector<Ref<DamageHitAnim>> values;

  void Awake() override;
  DamageHitAnim* GetAvailable() const;

  static void Describe(Fields<DamageHit_Pool>& f) {
    f("deactivateTime", &DamageHit_Pool::deactivateTime);
    f("values", &DamageHit_Pool::values);
  }
};

class Pool : public Component {
 public:
  /// poolCount copies of the template under parent, each switched off.
  static std::vector<GameObject*> CreatePool(const GameObject& pref, int poolCount, Transform* parent);
  static std::vector<DamageHit*> CreatePool(const DamageHit& pref, int poolCount, Transform* parent);

  static void Describe(Fields<Pool>&) {}
};
