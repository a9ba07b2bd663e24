/*
 * Picks one picture for the bullet's whole life in Awake, then turns it a little in each
 * LateUpdate.
 */
#include "enemies/angrybrain/AngryBrainBullet.h"

#include "enemies/RequiredFields.h"
#include "platform/content/TypeRegistry.h"
#include "platform/services/Random.h"

REGISTER_COMPONENT(AngryBrainBullet, "AngryBrainBullet");

void AngryBrainBullet::Describe(Fields<AngryBrainBullet>& f) {
  f.Inherit<EnemyBullet>();
  f("spriteRenderer", &AngryBrainBullet::spriteRenderer);
  f("rotationSpeed", &AngryBrainBullet::rotationSpeed);
  f("sprites", &AngryBrainBullet::sprites);
  f.Check([](AngryBrainBullet& b, const ReadContext& cx) {
    if (b.sprites.empty()) cx.Sub("sprites").Fail("the bullet needs at least one sprite to draw from");
    RequireSet(cx, {{"spriteRenderer", bool(b.spriteRenderer)}});
  });
}

void AngryBrainBullet::Awake() {
  EnemyBullet::Awake();
  // The index relies on Range leaving out its upper bound: three sprites give 0, 1 or 2. An empty
  // list would have no valid index, so the content check refuses it.
  spriteRenderer->sprite = sprites[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
  sprite = Ref<Transform>(&spriteRenderer->transform());
  eulers = Vector3(0, 0, -rotationSpeed);
}

void AngryBrainBullet::LateUpdate() {
  // The turn is added to the current rotation, so at 10 degrees a full circle takes 36 frames.
  if (sprite) sprite->SetLocalRotation(sprite->localRotation() * Quaternion::Euler(eulers));
}
