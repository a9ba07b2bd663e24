// Small effects: damage numbers when every slot is showing, the timed switch-off across a disable, and a
// hit flash asked for again while it runs.
#include "core/effects/CharacterHit.h"
#include "core/effects/DamageHit.h"
#include "core/effects/Deactivators.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Text.h"
#include "support/Headless.h"

// Plays each small effect on hand-built objects and steps time to just before and just after the
// moments when it should change. Where an effect reads its setup on waking, the object is built
// switched off and enabled afterwards. Disabling matters as much as running: it must cancel the
// timer and restore the flashed colour.
class EffectsTest : public HeadlessTest {};

TEST_F(EffectsTest, DamageNumbersGoToFreeSlotsAndANumberWithNoneFreeIsLoggedAndDropped) {
  GameObject* root = GameObject::Create("Numbers");
  // Kept off until both slots are listed, so that waking can hide them all.
  root->SetActive(false);
  auto* hits = root->AddComponent<DamageHit>();
  std::vector<DamageHitAnim*> slots;
  for (int i = 0; i < 2; ++i) {
    GameObject* slot = GameObject::Create("Number", &root->transform());
    auto* anim = slot->AddComponent<DamageHitAnim>();
    anim->value = slot->AddComponent<Text>();
    hits->values.emplace_back(anim);
    slots.push_back(anim);
  }
  root->SetActive(true);
  ASSERT_FALSE(slots[0]->gameObject().activeSelf()) << "all slots start hidden";

  hits->Play(7);
  hits->Play(12);
  EXPECT_EQ(slots[0]->value->text, "7");
  EXPECT_EQ(slots[1]->value->text, "12");
  EXPECT_TRUE(log.errors().empty());
  hits->Play(30);
  // Comparing the whole list proves exactly one error; the dropped 30 must not overwrite a number
  // still showing.
  EXPECT_EQ(log.errors(), std::vector<std::string>{"Не хватило свободных показателей урона."});
  EXPECT_EQ(slots[0]->value->text, "7");
  EXPECT_EQ(slots[1]->value->text, "12");

  StepSeconds(0.9f);  // each hides itself after 0.8 s
  EXPECT_FALSE(slots[0]->gameObject().activeSelf());
  hits->Play(30);
  EXPECT_EQ(slots[0]->value->text, "30");
}

TEST_F(EffectsTest, ASwitchOffTimerDisabledBeforeItsTimeDoesNothingAndStartsAfreshWhenEnabled) {
  GameObject* go = GameObject::Create("Smoke");
  go->SetActive(false);
  auto* timer = go->AddComponent<DeactivateAfterTime>();
  timer->time = 1;
  go->SetActive(true);
  StepSeconds(0.6f);
  go->SetActive(false);
  StepSeconds(1);
  go->SetActive(true);
  // The 0.6 s run before the disable do not count. Had they been kept, the object would have gone
  // off 0.4 s after being enabled.
  StepSeconds(0.9f);
  EXPECT_TRUE(go->activeSelf()) << "a full second anew";
  StepSeconds(0.2f);
  EXPECT_FALSE(go->activeSelf());

  timer->destroy = true;
  // A Ref turns false once its object is destroyed, which tells destroying from merely switching
  // off.
  Ref<GameObject> ref = go;
  go->SetActive(true);
  StepSeconds(1.1f);
  EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, ASecondFlashRestartsFromWhite) {
  GameObject* go = GameObject::Create("Body");
  auto* flash = go->AddComponent<CharacterHit>();
  flash->material = std::make_shared<Material>("Body");
  auto colour = [&] { return flash->material->GetColor("_Color"); };
  flash->Flick();
  StepSeconds(0.4f);  // most of the way to red
  EXPECT_GT(colour().r, 0.99f);
  EXPECT_LT(colour().g, 0.4f);
  flash->Flick();
  EXPECT_EQ(colour(), Color::white());
  Step();
  // One step from white leaves green near 1; carrying on from the earlier blend would keep it
  // below 0.4.
  EXPECT_GT(colour().g, 0.9f) << "blending from white again";
  StepSeconds(1.1f);
  EXPECT_EQ(colour(), Color::white());

  flash->Flick();
  StepSeconds(0.3f);
  // Disabling ends the flash before it can finish, so the colour has to be put back at that
  // moment.
  go->SetActive(false);
  EXPECT_EQ(colour(), Color::white()) << "switched off mid-flash";
}
