#include "core/bullets/Chance.h"

#include "platform/services/Random.h"

namespace TarrowickGD {

bool Chance::IsEventTriggered() { return IsEventTriggered(Random::Range(0.0f, 100.0f)); }

bool Chance::IsEventTriggered(float draw) {
  if (draw < currentChance) {
    Reset();
    return true;
  }
  // The first miss adds the whole default; later ones ever smaller shares of it.
  const int misses = eventTime++;
  currentChance += misses == 0 ? defaultChance : defaultChance / (2.0f * static_cast<float>(misses));
  return false;
}

}  // namespace TarrowickGD
