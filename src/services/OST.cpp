/*
 * Keeps one music root and gives it a player made from the template that fits the active scene.
 * Awake claims the instance and subscribes to scene loads, Start makes the first player, and later
 * loads replace it where ShouldRebuild allows. CreatePlayer comes before PlayMusic, which does
 * nothing without a player.
 */
#include "services/OST.h"

#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticResets.h"
#include "platform/core/Transform.h"
#include "progression/LevelConfigMan.h"

REGISTER_COMPONENT(OST, "OST");
REGISTER_COMPONENT(OSTManager, "OSTManager");

RESET_STATICS(OST) { OST::lastScene = 0; }

const Ref<MusicPlayer>& OSTConstructor::Choose(int buildIndex) const {
  if (buildIndex < GAME_SCENE) return mainMenuPlayer;
  // isInitialized is tested before the instance is used; without a level configuration the level
  // scene gets basePlayer.
  const bool boss = buildIndex == GAME_SCENE && LevelConfigMan::isInitialized() && LevelConfigMan::instance->isBossRoom();
  return boss ? bossPlayer : basePlayer;
}

void OST::Awake() {
  // The policy is NewestWins, so this early return is what keeps the first root in charge: a later
  // one neither claims nor subscribes.
  if (instance && !instance.Is(*this)) {
    Transform* parent = transform().parent();
    Destroy(parent ? &parent->gameObject() : &gameObject());
    return;
  }
  instance.Claim(*this);
  SceneManager::sceneLoaded.Add(this, &OST::OnSceneLoaded);
}

void OST::Start() {
  if (!instance.Is(*this)) return;
  CreatePlayer();
  if (playOnAwake) PlayMusic();
}

// Going from 1 to 0 keeps the music, while 1 to 2 and 2 to 2 rebuild it.
bool OST::ShouldRebuild(int last, int active) {
  if (last == MAIN_MENU_INDEX) return false;
  if (last == HOME_INDEX) return active != MAIN_MENU_INDEX;
  return true;
}

void OST::OnSceneLoaded(Scene&) {
  const int active = SceneManager::activeSceneBuildIndex();
  if (ShouldRebuild(lastScene, active)) {
    if (player) Destroy(&player->gameObject());
    CreatePlayer();
    PlayMusic();
  }
  // Updated even when the player is kept, so the next load compares with the scene just left.
  lastScene = active;
}

void OST::CreatePlayer() {
  // Cleared first, so that a missing template leaves no reference to the destroyed player.
  player = nullptr;
  const Ref<MusicPlayer>& chosen = constructor.Choose(SceneManager::activeSceneBuildIndex());
  if (!chosen) {
    Log::Error("Music: {} has no player for scene '{}'", gameObject().name, SceneManager::activeSceneName());
    return;
  }
  player = Instantiate(*chosen, &transform());
  player->templateName = chosen->gameObject().name;
  player->currentTrackIndex = 0;
  player->source = source;
  player->SetTrackList();
}

void OST::PlayMusic() {
  if (player) player->PlayNext();
}

