#pragma once
// A game runtime over the shipped content folder, with physics, for the dungeon's tests.
#include <optional>

#include "core/GameTest.h"
#include "platform/content/ContentLoader.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

class ShippedContentTest : public GameTest {
 protected:
  ShippedContentTest() {
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime->AddSubsystem<PhysicsWorld>();
    content.emplace(BRIMVAULT_CONTENT_DIR);
    content->Install(*runtime);
  }
  std::optional<ContentLoader> content;
};
