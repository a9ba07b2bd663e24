/*
 * Blends the material's _Color there and back in a routine. Flick, Stop and OnDisable each paint
 * defColor, so an interrupted flash leaves no tint behind.
 */
#include "core/effects/CharacterHit.h"

#include "platform/content/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"

REGISTER_COMPONENT(CharacterHit, "CharacterHit");

void CharacterHit::OnDisable() { Paint(defColor); }

void CharacterHit::Flick() {
  Stop();
  StartRoutine("FlickAsync", FlickAsync());
}

void CharacterHit::Stop() {
  StopRoutine("FlickAsync");
  Paint(defColor);
}

void CharacterHit::Paint(const Color& color) {
  if (material) material->SetColor("_Color", color);
}

Routine CharacterHit::FlickAsync() {
  const float half = flickDuration * 0.5f;
  // One pass per half: with flickDuration 1, each takes 0.5 s, and 0.25 s into the first t is 0.5,
  // midway between the colours.
  for (const auto& [from, to] : {std::pair{defColor, redColor}, std::pair{redColor, defColor}}) {
    for (float t = 0; t < 1; t += Time::deltaTime() / half) {
      Paint(Color::Lerp(from, to, t));
      co_await NextFrame{};
    }
  }
  Paint(defColor);
}
