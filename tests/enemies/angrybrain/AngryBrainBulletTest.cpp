// The angry brain's bullet: a picture drawn from its set, spinning a fixed angle each rendered frame.
#include <set>

#include "enemies/ShooterRoom.h"
#include "enemies/angrybrain/AngryBrainBullet.h"
#include "platform/math/Mathf.h"
#include "platform/services/Random.h"

namespace {

using AngryBrainBulletTest = ShooterRoomTest;

TEST_F(AngryBrainBulletTest, DrawsItsPictureFromTheSetAndSpinsByFrameNotByTime) {
  std::set<const Sprite*> drawn;
  for (int pick = 0; pick < 3; ++pick) {
    // The scripted draw is the index of the picture: 0, 1, then 2.
    Random::Script({static_cast<float>(pick)});
    auto* b = Make("angrybrain-bullet", {0, 3, 0})->GetComponent<AngryBrainBullet>();
    EXPECT_EQ(b->spriteRenderer->sprite, b->sprites[static_cast<std::size_t>(pick)]);
    drawn.insert(b->spriteRenderer->sprite.get());
    ::Destroy(&b->gameObject());
  }
  // The set drops duplicates, so a count of 3 means three different pictures.
  EXPECT_EQ(drawn.size(), 3u);

  auto* b = Make("angrybrain-bullet", {0, 3, 0})->GetComponent<AngryBrainBullet>();
  // Stops the flight, leaving only the spin to measure.
  b->speed = 0;
  const float start = b->sprite->localEulerAngles().z;
  Step(1, 0.01f);
  Step(1, 0.05f);
  Step(1, 0.02f);
  // Frames of 0.01, 0.05 and 0.02 seconds must each turn it by the same angle. DeltaAngle keeps
  // the difference right when the turn crosses 0.
  EXPECT_NEAR(Mathf::DeltaAngle(start, b->sprite->localEulerAngles().z), -3 * b->rotationSpeed, 0.01f);
}

}  // namespace
