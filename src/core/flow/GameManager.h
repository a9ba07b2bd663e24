#pragma once
// The per-scene game object: the first-play grant, pause turned into the time scale, the level start,
// the floor restart, the progress reset, the scene tests, and placing the hero once the floor is ready.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "progression/SkinTypes.h"

class Door;
class Room;

class GameManager : public Component {
 public:
  static constexpr const char* HOME_SCENE_NAME = "04 HOME";
  static constexpr const char* GAME_SCENE_NAME = "game";
  static constexpr const char* MENU_SCENE_NAME = "menu";
  static constexpr const char* TUTORIAL_SCENE_NAME = "Tutorial";
  static constexpr const char* PREF_KEY_FIRST_PLAY = "FIRST_PLAY";

  static inline SingleInstance<GameManager, InstancePolicy::KeepFirst> instance;

  /// Main currency granted on the very first play.
  int startMoneyBoost = 10000;
  /// The hero's root object in this scene.
  Ref<GameObject> player;
  /// The room the hero is in.
  Ref<Room> currentRoom;
  /// Debug switch: god mode, ammunition and money for trying things out.
  bool testMode = false;

  static bool isInitialized() { return static_cast<bool>(instance); }
  static bool isItHome();
  static bool isItTutorial();
  static bool isItGameScene();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  /// A level run begins (the level map, just before it loads the level scene).
  void LevelStarted();
  /// Plays the floor again from the start (the defeat and pause popups).
  void RestartFloor();
  /// The settings screen's reset.
  void ResetEverything();
  bool ItIsHomeScene() const { return isItHome(); }
  /// Grants the weapon skin as if bought; nothing when the catalogue has no such product.
  void ForceBuyGun(WeaponSkinType weaponSkin);

  static void Describe(Fields<GameManager>& f);

 private:
  void LateInitialization();
  void GrantFirstPlay();
  void onPauseChangeState(bool state);
  void onPlayerDoneTunnel(Door* toDoor);
  void onFinishedLevelGen();
};
