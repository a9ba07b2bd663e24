/*
 * Chooses the head's sprite from the two yaws late in the frame, and mirrors it by the legs' yaw
 * alone.
 */
#include "core/hero/HeadTracer.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

void HeadTracer::Describe(Fields<HeadTracer>& f) {
  f("body", &HeadTracer::body);
  f("pelvis", &HeadTracer::pelvis);
  f("headSpriteRenderer", &HeadTracer::headSpriteRenderer);
  f("lookRightSprite", &HeadTracer::lookRightSprite);
  f("lookLeftSprite", &HeadTracer::lookLeftSprite);
  f("isActive", &HeadTracer::isActive);
}

void HeadTracer::LateUpdate() {
  if (!isActive || !body || !pelvis || !headSpriteRenderer) return;
  const float bodyYaw = body->localEulerAngles().y;
  const float legYaw = pelvis->localEulerAngles().y;
  Log::Info("BodyLook: {},   PelvisLook: {}", bodyYaw, legYaw);
  // The body hangs under the legs, so the yaws add up: 0 + 180 or 180 + 0 looks right, 0 + 0 or
  // 180 + 180 looks left. The comparison with 180 and 0 is exact; a leg yaw of 90 gives the left
  // sprite.
  const bool looksRight = (bodyYaw == 0 && legYaw == 180) || (bodyYaw != 0 && legYaw == 0);
  headSpriteRenderer->sprite = looksRight ? lookRightSprite : lookLeftSprite;
  headSpriteRenderer->flipX = legYaw == 180;
}

REGISTER_COMPONENT(HeadTracer, "HeadTracer");
