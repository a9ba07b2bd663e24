#pragma once
// A game runtime over the shipped content folder, with physics and an effect player that outlives the
// scenes (doors sound as they open and close), for the dungeon's tests.
#include <optional>

#include "core/GameTest.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "services/SFXManager.h"

class ShippedContentTest : public GameTest {
 protected:
  ShippedContentTest() {
    PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
    runtime->AddSubsystem<PhysicsWorld>();
    content.emplace(BRIMVAULT_CONTENT_DIR);
    content->Install(*runtime);
    runtime->AddSubsystem<AudioSubsystem>();
    GameObject* effects = GameObject::Create("Effects");
    effects->AddComponent<AudioSource>()->playOnAwake = false;
    effects->AddComponent<SFXManager>();
    DontDestroyOnLoad(effects);
  }
  std::optional<ContentLoader> content;
};
